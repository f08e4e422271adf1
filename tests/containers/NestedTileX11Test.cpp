#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "platform/forms/Twips.h"
#include "support/Openbox.h"
#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace {

using testing_support::clickSeen;
using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

// The screen pixel at (x, y) twips of a holder's inner area.
QPoint screenAt(const forms::PictureBox &holder, double x, double y)
{
    return holder.clientWidget()->mapToGlobal(
        QPoint(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)));
}

class NestedTileX11 : public WorkspaceTest {
protected:
    // Shows the workspace with a 3000 x 2500 container shrunk to a tile at (1500, 1500) in the
    // inner area of another, which a real click on its fold button folds; the keyboard is the
    // workspace's.
    void foldParentOfTile()
    {
        containers::Containers &c = ws.containers();
        main->TimerHide.setEnabled(false);
        main->NoSave = true;
        main->Move(1500, 1500, 12000, 7500);
        main->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget(), kLoadedMachineMs));
        auto make = [&](double x, double y) {
            state.LastClickX = float(x);
            state.LastClickY = float(y);
            c.mnuNew_Click();
            const int n = records.ContainerCount - 1;
            TestAccess::groupName_LostFocus(c, n);
            return n;
        };
        parent = make(600, 600);
        tile = make(4000, 4000);
        c.setBodyGeometry(parent, 600, 600, 7000, 5000);
        TestAccess::SetObjectRelativeSize(c, parent);
        c.moveContainerInto(tile, c.innerArea(parent));
        c.setBodyGeometry(tile, 1500, 1500, 3000, 2500);
        TestAccess::SetObjectRelativeSize(c, tile);
        c.picShrink_MouseDown(tile, 1, 0, 1, 1);
        ASSERT_TRUE(TestAccess::isShrunk(c, tile));

        ASSERT_TRUE(
            clickSeen(screenAt(c.grpBorder[parent], c.foldButtons()[parent].Left() + 120, 150)));
        ASSERT_TRUE(waitFor([&] { return TestAccess::isFolded(c, parent); }, kLoadedMachineMs));
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main->widget(); },
                            kLoadedMachineMs));
    }

    int parent = -1, tile = -1;
};

} // namespace

// Under openbox: Ctrl+F1 twice opens and shrinks again a tile nested in a folded container. The
// tile stays below the parent's title row, so a right press on that title opens the parent's
// menu, not the tile's.
TEST_F(NestedTileX11, ATileOpenedAndShrunkInAFoldedParentStaysBelowItsTitle)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1270, 1010}));

    containers::Containers &c = ws.containers();
    ASSERT_NO_FATAL_FAILURE(foldParentOfTile());
    ASSERT_TRUE(xdotool({"key", "ctrl+F1"}));
    ASSERT_TRUE(waitFor([&] { return !TestAccess::isShrunk(c, tile); }, kLoadedMachineMs))
        << "Ctrl+F1 opens the tile";
    EXPECT_GE(c.Group[tile].Top(), containers::TitleRowHeight);
    ASSERT_TRUE(xdotool({"key", "ctrl+F1"}));
    ASSERT_TRUE(waitFor([&] { return TestAccess::isShrunk(c, tile); }, kLoadedMachineMs))
        << "and shrinks it again";
    EXPECT_GE(c.Group[tile].Top(), containers::TitleRowHeight);
    EXPECT_TRUE(TestAccess::isFolded(c, parent));

    // Over the parent's title, where the tile lay before it was opened.
    fakes.popupMenus.popups.clear();
    state.CurrentContainer = -1;
    ASSERT_TRUE(pointerTo(screenAt(c.grpBorder[parent], 1800, 150)));
    ASSERT_TRUE(xdotool({"click", "3"}));
    ASSERT_TRUE(waitFor([&] { return !fakes.popupMenus.popups.empty(); }, kLoadedMachineMs));
    EXPECT_EQ(state.CurrentContainer, parent) << "the menu of the container under the title";
    main->Unload();
}

// Ctrl+F1 twice gives a tile in a folded container back its place, as it does on the workspace:
// the parent opened again shows it where it was.
TEST_F(NestedTileX11, ATileOpenedAndShrunkInAFoldedParentComesBackToItsPlace)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1270, 1010}));

    containers::Containers &c = ws.containers();
    ASSERT_NO_FATAL_FAILURE(foldParentOfTile());
    ASSERT_TRUE(xdotool({"key", "ctrl+F1"}));
    ASSERT_TRUE(waitFor([&] { return !TestAccess::isShrunk(c, tile); }, kLoadedMachineMs));
    ASSERT_TRUE(xdotool({"key", "ctrl+F1"}));
    ASSERT_TRUE(waitFor([&] { return TestAccess::isShrunk(c, tile); }, kLoadedMachineMs));
    EXPECT_EQ(c.Group[tile].Left(), 1500);
    EXPECT_EQ(c.Group[tile].Top(), 1500);

    // Fold/Unfold All opens the parent and leaves the tile as it is.
    ASSERT_TRUE(xdotool({"key", "ctrl+F2"}));
    ASSERT_TRUE(waitFor([&] { return !TestAccess::isFolded(c, parent); }, kLoadedMachineMs));
    EXPECT_TRUE(TestAccess::isShrunk(c, tile));
    EXPECT_EQ(c.Group[tile].Left(), 1500);
    EXPECT_EQ(c.Group[tile].Top(), 1500) << "the opened parent shows the tile where it was";
    main->Unload();
}
