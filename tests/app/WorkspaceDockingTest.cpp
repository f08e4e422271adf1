/*
 * Tests of the workspace window's edge docking. DockMe decides from the window's place whether to
 * dock, and whether to slide there or jump. The show, hide and slide timers reveal and collapse a
 * docked window as the pointer moves, and the dock menu and button place the window and save. The
 * fixture shows a 10065 by 5265 window at 3000,3000 with no front window, so each test starts
 * undocked and unfocused. Timers are driven by calling their tick handlers through TestAccess
 * rather than by waiting. The last test checks the topmost registry on its own, with no workspace.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "core/ui/DockingRules.h"
#include "ui/TopmostRegistry.h"

using ui::DockLeft;
using ui::DockRight;
using ui::DockTop;

class WorkspaceDocking : public WorkspaceTest {
protected:
    WorkspaceDocking()
    {
        // 10065 by 5265 is the size the tests' arithmetic relies on, as in 40 - 10065 for a window
        // collapsed to its strip.
        main->Move(3000, 3000, 10065, 5265);
        main->Show();
        fakes.windows.front = nullptr; // another program has the focus
    }
    // Far off every screen, so no window can be under the pointer.
    void pointerOutside() { fakes.cursor.position = QPoint(-5000, -5000); }
    // Puts the pointer at an offset from the top-left of the window's client widget in global
    // coordinates, so it follows wherever Move last put the window.
    void pointerOnWindow(QPoint offset = {5, 5})
    {
        fakes.cursor.position = main->widget()->mapToGlobal(QPoint(0, 0)) + offset;
    }
};

TEST_F(WorkspaceDocking, DockMeSlidesOrJumpsAndChangesOnTop)
{
    // One DockMe call: where the window starts and the animate argument, then what must follow:
    // the return value, whether the slide timer runs, the DockWhere left behind and whether the
    // window is on top.
    struct Case {
        double left, top;
        bool animate;
        bool result;
        bool slide;
        int dockWhere;
        bool onTop;
    };
    // SW() is the fixture's screen width, 1280 * 15.0.
    const double W = 10065, H = 5265, sw = SW();
    // A window at 0, or partly past the left or top edge, docks there, and one 300 past the right
    // edge docks right. At -100 with animate false it jumps, so no slide runs and DockWhere keeps
    // the 3 set before it. At sw - 40 the window already sits on the right strip, and at 3000,3000
    // it is far from every edge, so neither docks nor goes on top.
    const Case cases[] = {
        {0, 500, true, true, true, DockLeft, true},
        {-100, 500, false, true, false, 3, true},
        {500, -100, true, true, true, DockTop, true},
        {sw - W + 300, 500, true, true, true, DockRight, true},
        {sw - 40, 500, true, false, false, 3, false},
        {3000, 3000, true, false, false, 3, false},
    };
    for (const Case &c : cases) {
        // Reset before each case so a DockWhere or a running slide left by the previous case
        // cannot make this one pass.
        main->DockWhere = 3;
        main->TimerSlide.setEnabled(false);
        main->Move(c.left, c.top, W, H);
        EXPECT_EQ(main->DockMe(c.animate), c.result) << c.left << "," << c.top;
        EXPECT_EQ(main->TimerSlide.Enabled(), c.slide) << c.left << "," << c.top;
        EXPECT_EQ(main->DockWhere, c.dockWhere) << c.left << "," << c.top;
        EXPECT_EQ(main->AlwaysOnTop(), c.onTop) << c.left << "," << c.top;
        // The topmost registry must agree with the window's own flag.
        EXPECT_EQ(ui::isRegisteredOnTop(main), c.onTop);
    }
}

TEST_F(WorkspaceDocking, JumpTakesTheDockingColourAndUndockGivesItBack)
{
    // Move with two arguments keeps the fixture's size.
    main->Move(-100, 500);
    main->DockMe(false);
    // A jump leaves only 40 twips of the 10065-wide window on screen: 40 - 10065 = -10025.
    EXPECT_EQ(main->Left(), 40 - 10065);
    EXPECT_EQ(main->BackColor(), 0xFF0000);
    // Undock puts the window back at the -100 it had before docking, and returns true only when
    // there was a docking to undo, as the second call shows.
    EXPECT_TRUE(TestAccess::Undock(*main));
    EXPECT_EQ(main->Left(), -100);
    EXPECT_EQ(main->BackColor(), main->picBack.BackColor());
    EXPECT_FALSE(TestAccess::Undock(*main));
}

TEST_F(WorkspaceDocking, SlideEndsOnTheStripWithTheDockingColour)
{
    main->Move(-100, 500);
    main->DockMe(true);
    // Ticks the slide by hand, capped at 100 so a slide that never ends fails the test instead of
    // looping.
    for (int i = 0; i < 100 && main->TimerSlide.Enabled(); ++i)
        TestAccess::TimerSlide_Timer(*main);
    EXPECT_FALSE(main->TimerSlide.Enabled());
    EXPECT_EQ(main->Left(), 40 - 10065);
    EXPECT_EQ(main->BackColor(), 0xFF0000);
    EXPECT_TRUE(main->IsWindowDocked(*main));
}

TEST_F(WorkspaceDocking, MovingPointerOnTheStripNeverReveals)
{
    // Starts already collapsed on the left strip, with 40 twips showing.
    main->Move(40 - 10065, 500);
    pointerOnWindow({150, 5});
    // Pointer movement over the strip only starts the show timer; the reveal waits for a tick.
    main->Form_MouseMove(0, 0, 10000, 100);
    EXPECT_TRUE(main->TimerShow.Enabled());
    // The pointer moves 10 further down before each of five ticks; while it moves, the window
    // stays docked and the timer keeps running.
    for (int i = 0; i < 5; ++i) {
        fakes.cursor.position += QPoint(0, 10);
        TestAccess::TimerShow_Timer(*main);
        EXPECT_TRUE(main->IsWindowDocked(*main));
        EXPECT_TRUE(main->TimerShow.Enabled());
    }
    TestAccess::TimerShow_Timer(*main); // at rest for one tick
    EXPECT_FALSE(main->IsWindowDocked(*main));
    // Revealed to -100, the place a window docked on the left shows at.
    EXPECT_EQ(main->Left(), -100);
    EXPECT_FALSE(main->TimerShow.Enabled());
}

TEST_F(WorkspaceDocking, LeftButtonRevealsAtTheNextTick)
{
    main->Move(40 - 10065, 500);
    pointerOnWindow({150, 5});
    // With the left button held, the next tick reveals even though the pointer moved 40 since the
    // last one.
    main->Form_MouseMove(forms::vbLeftButton, 0, 10000, 100);
    fakes.cursor.position += QPoint(0, 40);
    TestAccess::TimerShow_Timer(*main);
    EXPECT_EQ(main->Left(), -100);
}

TEST_F(WorkspaceDocking, PointerGoneStopsTheShowTimer)
{
    main->Move(40 - 10065, 500);
    pointerOnWindow({150, 5});
    main->Form_MouseMove(0, 0, 10000, 100);
    // The pointer leaves before the first tick, so the timer stops and the window stays collapsed.
    pointerOutside();
    TestAccess::TimerShow_Timer(*main);
    EXPECT_FALSE(main->TimerShow.Enabled());
    EXPECT_TRUE(main->IsWindowDocked(*main));
}

TEST_F(WorkspaceDocking, AutoHideDocksOnlyAVisibleUnfocusedWindowThePointerLeft)
{
    // Partly past the left edge, so a hide tick that docks would dock left.
    main->Move(-100, 500);
    pointerOnWindow();
    TestAccess::TimerHide_Timer(*main);
    EXPECT_FALSE(main->TimerSlide.Enabled()); // pointer on the window

    pointerOutside();
    // Each blocking condition is tried alone: pointer on the window, the workspace as the front
    // window, the workspace hidden. Only when none holds does the tick start a slide.
    fakes.windows.front = main->widget();
    TestAccess::TimerHide_Timer(*main);
    EXPECT_FALSE(main->TimerSlide.Enabled()); // workspace in front

    fakes.windows.front = nullptr;
    main->Hide();
    TestAccess::TimerHide_Timer(*main);
    EXPECT_FALSE(main->TimerSlide.Enabled()); // hidden workspace

    main->Show();
    TestAccess::TimerHide_Timer(*main);
    EXPECT_TRUE(main->TimerSlide.Enabled());
    EXPECT_EQ(main->DockWhere, DockLeft);
}

TEST_F(WorkspaceDocking, BracketPausesAutoHide)
{
    // Off and on again; the timer follows each call.
    main->EnableDisableTimerHide(false);
    EXPECT_FALSE(main->TimerHide.Enabled());
    main->EnableDisableTimerHide(true);
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(WorkspaceDocking, DockMenuCommandsPlaceTheWindowAndSave)
{
    // Each dock command places the window 100 twips past its edge and writes the temporary
    // settings once, so the log grows by one "temp" per command.
    TestAccess::mnuDockLeft_Click(*main);
    EXPECT_EQ(main->Left(), -100);
    EXPECT_EQ(main->DockWhere, DockLeft);
    EXPECT_EQ(store.log, QStringList({"temp"}));
    TestAccess::mnuDockRight_Click(*main);
    // SW() - 10065 + 100 puts the right edge 100 past the screen's right edge.
    EXPECT_EQ(main->Left(), SW() - 10065 + 100);
    EXPECT_EQ(main->DockWhere, DockRight);
    EXPECT_EQ(store.log, QStringList({"temp", "temp"}));
    TestAccess::mnuDockTop_Click(*main);
    EXPECT_EQ(main->Top(), -100);
    EXPECT_EQ(main->DockWhere, DockTop);
    EXPECT_EQ(store.log, QStringList({"temp", "temp", "temp"}));
    EXPECT_EQ(store.lastSettings->y, -100) << "the window's new place is written";
    // The menu checks follow DockWhere only once UpdateDockMenuChecks runs.
    TestAccess::UpdateDockMenuChecks(*main);
    EXPECT_TRUE(main->mnuDockTop.Checked);
    EXPECT_FALSE(main->mnuDockLeft.Checked);
}

TEST_F(WorkspaceDocking, AnimationOffKeepsDockWhereForCollapseNow)
{
    // With AnimateDock off, DockMe(true) neither slides nor changes DockWhere, so the DockRight
    // set next survives even though the window lies past the left edge.
    ws.options().set(workspace::Option::AnimateDock, false);
    main->DockWhere = DockRight;
    main->Move(-100, 500);
    main->DockMe(true);
    EXPECT_EQ(main->DockWhere, DockRight);
    main->Move(3000, 3000);
    // Collapse now uses the kept DockRight: the window goes to SW() - 40, with 40 twips on the
    // right strip.
    TestAccess::mnuDockNow_Click(*main);
    EXPECT_EQ(main->Left(), SW() - 40);
}

TEST_F(WorkspaceDocking, DockButtonCollapsesOnLeftAndOffersTheMenuOtherwise)
{
    // DockTop makes the collapse show in Top: 40 - 5265 leaves 40 twips of the 5265-high window.
    main->DockWhere = DockTop;
    TestAccess::PicDock_MouseDown(*main, forms::vbLeftButton, 0, 10, 10);
    TestAccess::PicDock_MouseUp(*main, forms::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(main->Top(), 40 - 5265);
    // A right-button release does not collapse; it pops up the dock menu with Collapse now as its
    // default item.
    TestAccess::PicDock_MouseUp(*main, forms::vbRightButton, 0, 10, 10);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuDock");
    EXPECT_EQ(fakes.popupMenus.popups[0].defaultItem, "mnuDockNow");
}

// Bare forms with no workspace, so only the registry's own bookkeeping is at work.
TEST(TopmostRegistry, GivingUpTopmostReassertsTheOthersAndForgetsClosedWindows)
{
    forms::Form a("a"), b("b");
    a.Load();
    b.Load();
    ui::SetOnTop(&a, true, false, false);
    ui::SetOnTop(&b, true, false, false);
    EXPECT_EQ(ui::topmostCount(), 2);
    // b's flag is cleared without the registry knowing, so a giving up topmost must reassert b
    // instead of trusting b's flag.
    b.setAlwaysOnTop(false); // something else took it away
    ui::SetOnTop(&a, false, false, false);
    EXPECT_FALSE(a.AlwaysOnTop());
    EXPECT_TRUE(b.AlwaysOnTop());
    // With a no longer on top and b unloaded, nothing stays registered.
    b.Unload();
    EXPECT_EQ(ui::topmostCount(), 0);
    {
        // c registers and is then destroyed without Unload at the end of this block; the count
        // after the block must have dropped it.
        forms::Form c("c");
        c.Load();
        ui::SetOnTop(&c, true, false, false);
        EXPECT_EQ(ui::topmostCount(), 1);
    }
    EXPECT_EQ(ui::topmostCount(), 0); // destroyed: dropped, not dangling
}
