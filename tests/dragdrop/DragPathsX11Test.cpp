#include "dragdrop/LinkDragX11.h"

#include "platform/forms/Twips.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QTest>

// Containers moved by the X server's pointer and keys under a window manager: Ctrl held on the
// keyboard while a title is dragged, and Ctrl+Z afterwards.

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

class DragPathsX11 : public LinkDragX11 {
protected:
    QPointF at(int i) { return {c().Group[i].Left(), c().Group[i].Top()}; }
    bool selected(int i) { return c().lblName[i].FontBold(); }
    // Ctrl held while the title of container i is pressed 100 twips in and let go there.
    void ctrlClickTitle(int i)
    {
        ASSERT_TRUE(pointerTo(screenAt(c().lblName[i], 300, 100)));
        QTest::qWait(40);
        ASSERT_TRUE(xdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"}));
        QTest::qWait(100);
    }
};

} // namespace

// Two containers selected by Ctrl+clicks move together when one of them is dragged with Ctrl
// held; Ctrl+Z then puts the dragged one back where it was.
TEST_F(DragPathsX11, ACtrlDragMovesTheSelectionAndCtrlZPutsTheDraggedOneBack)
{
    ws.options().set(workspace::Option::Align, false);
    const int a = newContainer(600, 600), b = newContainer(5400, 600),
              other = newContainer(600, 5000);
    ctrlClickTitle(a);
    ctrlClickTitle(b);
    ASSERT_TRUE(selected(a));
    ASSERT_TRUE(selected(b));

    const QPoint press = screenAt(c().lblName[a], 300, 100);
    const QPoint shift(forms::twipsToPixelsX(900), forms::twipsToPixelsY(600));
    ASSERT_TRUE(pointerTo(press));
    QTest::qWait(40);
    ASSERT_TRUE(xdotool({"keydown", "ctrl", "mousedown", "1"}));
    glide(press, press + shift);
    ASSERT_TRUE(xdotool({"mouseup", "1", "keyup", "ctrl"}));
    EXPECT_TRUE(waitFor([&] { return at(a) == QPointF(1500, 1200); }, kLoadedMachineMs))
        << at(a).x() << ", " << at(a).y();
    EXPECT_EQ(at(b), QPointF(6300, 1200));
    EXPECT_EQ(at(other), QPointF(600, 5000));
    EXPECT_TRUE(selected(a));
    EXPECT_TRUE(selected(b));

    ASSERT_TRUE(testing_support::pointerTo(screenAt(main->picBack, 12000, 9000)));
    ASSERT_TRUE(xdotool({"key", "ctrl+z"}));
    EXPECT_TRUE(waitFor([&] { return at(a) == QPointF(600, 600); }, kLoadedMachineMs))
        << at(a).x() << ", " << at(a).y();
    EXPECT_EQ(at(b), QPointF(6300, 1200)) << "only the dragged one has a step to undo";
}
