/*
 * Tests the control drag machinery. After a label calls Drag(1), the ControlDrag singleton tracks
 * it as the source. Pointer events sent to the source's surface become DragOver calls (enter,
 * over, leave) and a DragDrop on the control under the pointer. The fixture sets 15 twips per
 * pixel, so twip positions map to whole pixels, and it records each handler call. TearDown cancels
 * any drag left open and clears the override, so no state carries into the next test. A separate
 * test checks that a drop looks through the carried control and climbs to a holder that takes it.
 */
#include "support/ControlInput.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/ControlDrag.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// One recorded handler call: its source, the point in the target's own twips, and the DragOver
// state, with -1 marking a DragDrop.
struct DragCall {
    Control *source;
    double x, y;
    int state; // -1 for a drop
};

class ControlDragTest : public ::testing::Test {
protected:
    // At 15 twips per pixel the form sits at 100,100 px, the source at 10,10 px and the target at
    // 10,100 px, each 100 by 20 px, so the two labels never overlap.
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
        // mapToGlobal in pointerTo needs the window to be really placed on screen, so the test
        // waits until it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    }
    void TearDown() override
    {
        // The singleton outlives the test, so a drag still open here would reach the next test.
        ControlDrag::instance().cancel();
        overrideTwipsPerPixel(0);
    }
    // Moves the pointer, as seen by the grabbing source, to twips of a control.
    void pointerTo(Control &over, double x, double y, int type = QEvent::MouseMove)
    {
        // The source grabs the mouse, so every event goes to its surface. The twip point is turned
        // into pixels of `over`, then to global, then into the source's coordinates. For example,
        // 30,45 twips on the target becomes 2,3 px there.
        const QPoint global = over.mapToGlobal(QPoint(twipsToPixelsX(x), twipsToPixelsY(y)));
        const bool release = type == QEvent::MouseButtonRelease;
        // Moves carry the left button held. A release carries the left button as the changed one
        // with none held, which is what ends the drag.
        controlinput::sendMouse(source.surface(), type, source.surface()->mapFromGlobal(global),
                                release ? Qt::LeftButton : Qt::NoButton,
                                release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    }
    Form form{QStringLiteral("frmDrag")};
    Label source{form, QStringLiteral("lblSource")};
    Label target{form, QStringLiteral("lblTarget")};
    std::vector<DragCall> calls;
};

// Over the source nothing is called. Entering the target gives vbEnter and a further move gives
// vbOver. Going back over the source gives vbLeave, and re-entering gives vbEnter again. The
// release gives only the drop, with no vbOver for its point, so five calls in all.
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
    // Coordinates reach the handlers in the target's own twips, exactly as pointerTo placed them.
    EXPECT_EQ(calls[0].x, 30);
    EXPECT_EQ(calls[0].y, 45);
    EXPECT_EQ(calls[1].x, 60);
    EXPECT_EQ(calls[4].x, 105);
    EXPECT_EQ(calls[4].y, 30);
    EXPECT_FALSE(ControlDrag::instance().active());
}

// Drag(0) while over the target ends the drag with vbLeave after the vbEnter, and no drop follows.
TEST_F(ControlDragTest, CancelLeavesTheTargetWithoutADrop)
{
    source.Drag(1);
    pointerTo(target, 30, 45);
    source.Drag(0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].state, vbLeave);
    EXPECT_FALSE(ControlDrag::instance().active());
}

// The drop goes to the control under the pointer, looking through the carried control and what
// it holds; one that takes no drops (alone, or an element of a set without a handler) hands it
// on to its holder, at the same point.
TEST(ControlDropTaker, TheDropLooksThroughTheCarriedControlAndUpToATaker)
{
    // This test has no fixture, so it sets the twips override itself.
    overrideTwipsPerPixel(15);
    Form form(QStringLiteral("frmHolders"));
    form.Move(1500, 1500, 6000, 4500);
    PictureBox host(form, QStringLiteral("picHost"));
    host.setBorderStyle(vbBSNone);
    host.Move(150, 150, 3000, 3000);
    Label part(host, QStringLiteral("lblPart"));
    part.Move(150, 150, 1500, 300);
    ControlArray<Label> parts(host, QStringLiteral("lblParts"));
    parts[0].Move(150, 900, 1500, 300);
    // At 1650 twips wide from the form's left, the carried box overlaps the host from 1650 to
    // 3150, the host's right half.
    PictureBox carried(form, QStringLiteral("picCarried")); // above the host's right half
    carried.setBorderStyle(vbBSNone);
    carried.Move(1650, 150, 3000, 3000);
    Label carriedPart(carried, QStringLiteral("lblCarriedPart"));
    carriedPart.Move(0, 1800, 1500, 300);
    std::vector<QPointF> drops;
    host.events.DragDrop = [&](Control *s, double x, double y) {
        EXPECT_EQ(s, &carried);
        drops.emplace_back(x, y);
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));

    // Each case's inHost is traced through the holders. The part at 150,150 makes 30,45 into
    // 180,195. The carried box at 1650,150 on the form, with the borderless host at 150,150, makes
    // 30,45 into 1530,45. The carried part at 0,1800 makes 60,45 into 1560,1845.
    const struct {
        const char *what;
        Control *over;
        QPointF at;     // twips of `over`
        QPointF inHost; // where the host gets the drop
    } cases[] = {
        {"a part without a handler", &part, {30, 45}, {180, 195}},
        {"an element of a set without a handler", &parts[0], {30, 45}, {180, 945}},
        {"the carried control", &carried, {30, 45}, {1530, 45}},
        {"a part of the carried control", &carriedPart, {60, 45}, {1560, 1845}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        drops.clear();
        // Every drop ends the drag, so each case starts a new one.
        carried.Drag(1);
        const QPoint global =
            c.over->mapToGlobal(QPoint(twipsToPixelsX(c.at.x()), twipsToPixelsY(c.at.y())));
        // The carried control has the mouse: the release comes to it, wherever the pointer is.
        const QPointF at = carried.widget()->mapFromGlobal(QPointF(global));
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, QPointF(global), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // The release is sent straight to the carried widget, standing in for the mouse grab, with
        // the global point used to find the control below.
        QCoreApplication::sendEvent(carried.widget(), &release);
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0], c.inHost);
        EXPECT_FALSE(ControlDrag::instance().active());
    }
    overrideTwipsPerPixel(0);
}

} // namespace
