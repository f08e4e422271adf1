#include "support/ControlInput.h"

#include "platform/forms/ControlDrag.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Twips.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace forms;

namespace {

struct DragCall {
    Control *source;
    double x, y;
    int state; // -1 for a drop
};

class ControlDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overrideTwipsPerPixel(15);
        form.Move(1500, 1500, 6000, 4500);
        source.Move(150, 150, 1500, 300);
        target.Move(150, 1500, 1500, 300);
        target.events.DragOver = [this](Control *s, double x, double y, int st) {
            calls.push_back({s, x, y, st});
        };
        target.events.DragDrop = [this](Control *s, double x, double y) {
            calls.push_back({s, x, y, -1});
        };
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    void TearDown() override
    {
        ControlDrag::instance().cancel();
        overrideTwipsPerPixel(0);
    }
    // Moves the pointer, as seen by the grabbing source, to twips of a control.
    void pointerTo(Control &over, double x, double y, int type = QEvent::MouseMove)
    {
        const QPoint global = over.mapToGlobal(QPoint(twipsToPixelsX(x), twipsToPixelsY(y)));
        const bool release = type == QEvent::MouseButtonRelease;
        controlinput::sendMouse(source.surface(), type, source.surface()->mapFromGlobal(global),
                                release ? Qt::LeftButton : Qt::NoButton,
                                release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    }
    Form form{QStringLiteral("frmDrag")};
    Label source{form, QStringLiteral("lblSource")};
    Label target{form, QStringLiteral("lblTarget")};
    std::vector<DragCall> calls;
};

TEST_F(ControlDragTest, TargetsSeeEnterOverLeaveAndTheDropWithTheSource)
{
    source.Drag(1);
    ASSERT_EQ(ControlDrag::instance().source(), &source);

    pointerTo(source, 30, 30); // over the dragged control itself: nothing below it
    pointerTo(target, 30, 45);
    pointerTo(target, 60, 45);
    pointerTo(source, 30, 30);
    pointerTo(target, 90, 15);
    pointerTo(target, 105, 30, QEvent::MouseButtonRelease);

    ASSERT_EQ(calls.size(), 5u);
    const int states[] = {vbEnter, vbOver, vbLeave, vbEnter, -1};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].state, states[i]) << i;
        EXPECT_EQ(calls[i].source, &source) << i;
    }
    EXPECT_EQ(calls[0].x, 30);
    EXPECT_EQ(calls[0].y, 45);
    EXPECT_EQ(calls[1].x, 60);
    EXPECT_EQ(calls[4].x, 105);
    EXPECT_EQ(calls[4].y, 30);
    EXPECT_FALSE(ControlDrag::instance().active());
}

TEST_F(ControlDragTest, CancelLeavesTheTargetWithoutADrop)
{
    source.Drag(1);
    pointerTo(target, 30, 45);
    source.Drag(0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].state, vbLeave);
    EXPECT_FALSE(ControlDrag::instance().active());
}

} // namespace
