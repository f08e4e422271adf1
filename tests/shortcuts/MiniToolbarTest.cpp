/*
 * Tests the strip of buttons shown over selected shortcuts in a container. It covers where the
 * strip sits, the lock sign shown instead when the workspace is locked, dragging the strip by a
 * button, the sort buttons, and the changes that hide it. The fixture makes one container k, 3000
 * wide, and each test adds its shortcuts there. The strip and its swatch are reached through the
 * test access helpers.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/ControlsAccess.h"
#include "support/TestAccess.h"

class MiniToolbar : public ShortcutTest {
protected:
    MiniToolbar()
    {
        // The fixed width gives the table's right-edge row a known container edge.
        k = add(3000, 2000);
        c().grpBorder[k].setWidth(3000);
    }
    forms::Label &link(int i) { return s().Link[i]; }
    const forms::PictureBox &strip() { return TestAccess::toolbarStrip(s()); }
    forms::PictureBox &inner() { return c().grpBorder[k]; }
    int k = 0;
};

TEST_F(MiniToolbar, ItSitsAboveTheTopmostSelectedShortcut)
{
    // The strip's top is 370 above the shortcut's in every row (1000 gives 630). With room on both
    // sides, its left is 400 left of the shortcut's (1000 gives 600); near the left edge it stops
    // at 0.
    const struct {
        const char *what;
        double left, top;
        double stripLeft, stripTop;
    } table[] = {
        {"near the left edge", 200, 1000, 0, 630},
        {"near the right edge: its right edge meets the container's", 2500, 1000, 1440, 630},
        {"room on both sides", 1000, 1500, 600, 1130},
    };
    for (const auto &t : table) {
        const int top = addFile("/etc/hosts", &inner(), t.left, t.top);
        // Each row adds a fresh pair, and the lower shortcut is selected too, so the strip has to
        // pick the topmost one.
        const int lower = addFile("/etc/passwd", &inner(), 100, t.top + 600);
        s().UnselectAllLinks(true);
        s().SetSelection(link(lower), true);
        s().SetSelection(link(top), true);
        // The swatch is set to another colour before showing, so the check below proves that
        // showing resets it to ContainerLabel.
        state.ContainerLabel = 0x00AA00;
        ShortcutsTestAccess::colorSwatch(s()).setBackColor(0);
        s().ShowLinkToolbar(inner());
        EXPECT_TRUE(strip().Visible()) << t.what;
        EXPECT_EQ(strip().Container(), &inner()) << t.what;
        EXPECT_EQ(strip().Left(), t.stripLeft) << t.what;
        EXPECT_EQ(strip().Top(), t.stripTop) << t.what;
        EXPECT_EQ(TestAccess::colorSwatch(s()).BackColor(), 0x00AA00) << "the swatch starts afresh";
    }
    s().UnselectAllLinks(true);
    EXPECT_FALSE(strip().Visible());
    s().ShowLinkToolbar(inner());
    EXPECT_FALSE(strip().Visible()) << "nothing selected";
}

TEST_F(MiniToolbar, ALockedWorkspaceShowsTheLockSignInstead)
{
    const int i = addFile("/etc/hosts", &inner(), 600, 1000);
    ws.options().set(workspace::Option::Lock, true);
    // A Ctrl click still selects while the workspace is locked, but the lock sign shows in the
    // strip's place.
    TestAccess::Link_MouseDown(s(), i, 1, forms::vbCtrlMask, 5, 5);
    EXPECT_TRUE(s().GetSelection(link(i)));
    EXPECT_FALSE(strip().Visible());
    EXPECT_TRUE(main->ImgLock.Visible());
    EXPECT_EQ(main->ImgLock.Container(), &inner());

    // A click on the lock sign unlocks for a while and shows the strip.
    TestAccess::ImgLock_Click(*main);
    EXPECT_FALSE(main->mnuLock.Checked);
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
    EXPECT_TRUE(strip().Visible());
    EXPECT_FALSE(main->ImgLock.Visible());
    EXPECT_EQ(strip().Container(), &inner());
}

TEST_F(MiniToolbar, DraggingByAButtonMovesTheStripAndTheReleaseStillRunsIt)
{
    const int i = addFile("/etc/hosts", &inner(), 600, 1000);
    s().SetSelection(link(i), true);
    s().ShowLinkToolbar(inner());
    const double left = strip().Left(), top = strip().Top();

    // Button 0 is pressed at 100, 100 and dragged to 400, 250, which moves the strip by 300, 150.
    // The next move is read relative to the moved button, so 120, 90 adds 20 and -10, giving left
    // + 320 and top + 140 in all.
    TestAccess::picMiniToolbar_MouseDown(s(), 0, 1, 0, 100, 100);
    EXPECT_EQ(TestAccess::toolbarButtons(s())[0].BorderStyle(), forms::vbFixedSingle)
        << "drawn pressed";
    TestAccess::picMiniToolbar_MouseMove(s(), 0, 1, 0, 400, 250);
    TestAccess::picMiniToolbar_MouseMove(s(), 0, 1, 0, 120,
                                         90); // the button has moved with the strip
    EXPECT_EQ(strip().Left(), left + 300 + 20);
    EXPECT_EQ(strip().Top(), top + 150 - 10);
    // The release still runs button 0, which zooms the label from 10 to 12.
    TestAccess::picMiniToolbar_MouseUp(s(), 0, 1, 0, 120, 90);
    EXPECT_EQ(TestAccess::toolbarButtons(s())[0].BorderStyle(), forms::vbBSNone);
    EXPECT_EQ(link(i).FontSize(), 12) << "zoomed in";

    // The right button does not drag; its release runs the command all the same.
    const double l2 = strip().Left();
    TestAccess::picMiniToolbar_MouseDown(s(), 1, 2, 0, 100, 100);
    TestAccess::picMiniToolbar_MouseMove(s(), 1, 2, 0, 600, 600);
    EXPECT_EQ(strip().Left(), l2);
    TestAccess::picMiniToolbar_MouseUp(s(), 1, 2, 0, 600, 600);
    EXPECT_EQ(link(i).FontSize(), 10) << "zoomed out";
}

TEST_F(MiniToolbar, TheSortButtonsSortTheSelection)
{
    // b starts above a. Button 4 puts a above b, and button 5 puts b back above a.
    const int b = addFile("/etc/b", &inner(), 600, 500), a = addFile("/etc/a", &inner(), 700, 1500);
    s().SetSelection(link(a), true);
    s().SetSelection(link(b), true);
    TestAccess::picMiniToolbar_MouseUp(s(), 4, 1, 0, 1, 1);
    EXPECT_LT(link(a).Top(), link(b).Top());
    TestAccess::picMiniToolbar_MouseUp(s(), 5, 1, 0, 1, 1);
    EXPECT_LT(link(b).Top(), link(a).Top());
}

TEST_F(MiniToolbar, ItGoesWhenTheSelectionOrTheEditingChanges)
{
    const int i = addFile("/etc/hosts", &inner(), 600, 1000);
    const int other = add(9000, 2000);
    // containersUnselected tells whether the action also clears the selected container other,
    // whose title's bold font shows its selection.
    const struct {
        const char *what;
        std::function<void()> action;
        bool containersUnselected;
    } table[] = {
        {"unselect all shortcuts", [&] { s().UnselectAllLinks(true); }, false},
        {"invert the selection",
         [&] {
             TestAccess::gesture(ws).MenuForContainer = false;
             main->mnuLinkSelect.Click();
         },
         false},
        {"lock the workspace", [&] { TestAccess::LockWorkspace(*main); }, true},
        {"a plain drag of a container's title",
         [&] {
             TestAccess::lblName_MouseDown(c(), other, 1, 0, 100, 100);
             TestAccess::lblName_MouseMove(c(), other, 1, 0, 300, 300);
         },
         true},
        {"shrink a container", [&] { c().picShrink_MouseDown(k, 1, 0, 1, 1); }, false},
    };
    for (const auto &t : table) {
        // Each row starts unlocked and unshrunk, with the shortcut selected, the strip shown and
        // other selected, and ends by clearing other.
        TestAccess::UnlockWorkspace(*main);
        if (TestAccess::isShrunk(c(), k)) c().picShrink_MouseDown(k, 1, 0, 1, 1);
        s().SetSelection(link(i), true);
        s().ShowLinkToolbar(inner());
        c().SelectGroup(other);
        ASSERT_TRUE(strip().Visible()) << t.what;
        t.action();
        EXPECT_FALSE(strip().Visible()) << t.what;
        EXPECT_EQ(!c().lblName[other].FontBold(), t.containersUnselected) << t.what;
        c().UnselectGroup(other);
    }
}
