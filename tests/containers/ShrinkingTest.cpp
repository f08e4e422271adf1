/*
 * Tests how a container shrinks to a small tile (its face) and expands back, on the ContainerTest
 * fixture. A press with the left button on the shrink button toggles between the two states. The
 * tests check the geometry on each side, the sounds, how an expand is kept inside its parent and
 * how the tile goes back to its place. They also cover the hover expand, the timers that hold
 * shrinking back, shrink-all, the two exclusive automatic menu options and choosing the face's
 * icon.
 */
#include "containers/Containers.h"
#include "support/ControlsAccess.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

namespace {

class Shrinking : public ContainerTest {
protected:
    // Both conditions are needed: the face is shown and the title label is hidden.
    bool shrunk(int i) { return c().shrunkFaces()[i].Visible() && !c().lblName[i].Visible(); }
    // Button 1 is the left button; the position within the button does not matter here.
    void press(int i) { c().picShrink_MouseDown(i, 1, 0, 1, 1); }
};

// The face keeps its icon when the window system asks for a repaint (another window was over
// it, say).
TEST_F(Shrinking, TheFaceSurvivesARepaint)
{
    // The window must be shown so that the face is really painted and can be grabbed.
    main->Show();
    const int n = add(1000, 2000);
    press(n);
    QWidget *face = ContainersTestAccess::shrunkFace(c(), n).widget();
    const QImage drawn = face->grab().toImage();
    face->repaint();
    EXPECT_EQ(face->grab().toImage(), drawn);
    // Two sample pixels differ, so something other than one flat fill was drawn.
    EXPECT_NE(drawn.pixel(16, 16), drawn.pixel(63, 63)) << "an icon, not a blank face";
}

TEST_F(Shrinking, AContainerShrinksToATileAtItsRestPositionAndExpandsBack)
{
    const int n = add(1000, 2000);
    // The body gets a size that differs from the default before the shrink, so the expand below
    // can prove that it returns to 4000 x 3500.
    c().setBodyGeometry(n, 1000, 2000, 4000, 3500);
    TestAccess::SetObjectRelativeSize(c(), n);
    press(n);
    EXPECT_TRUE(shrunk(n));
    EXPECT_FALSE(c().foldButtons()[n].Visible());
    EXPECT_FALSE(c().unfoldButtons()[n].Visible());
    // The tile is 700 x 950, and its inner border is 30 smaller each way (670 x 920); the same 30
    // gives 3970 after the expand.
    EXPECT_EQ(c().Group[n].Width(), 700);
    EXPECT_EQ(c().Group[n].Height(), 950);
    EXPECT_EQ(c().grpBorder[n].Width(), 670);
    EXPECT_EQ(c().grpBorder[n].Height(), 920);
    EXPECT_EQ(c().Group[n].Left(), 1000);
    EXPECT_EQ(c().Group[n].Top(), 2000);
    // The container shrunk by the click is remembered, which stops a hover from reopening it at
    // once.
    EXPECT_EQ(c().JustShrunkContainer, n);
    press(n);
    EXPECT_FALSE(shrunk(n));
    EXPECT_TRUE(c().foldButtons()[n].Visible());
    EXPECT_EQ(c().Group[n].Width(), 4000);
    EXPECT_EQ(c().Group[n].Height(), 3500);
    EXPECT_EQ(c().grpBorder[n].Width(), 3970);
    EXPECT_EQ(fakes.sound.played, (QStringList{"shrink.wav", "expand.wav"}));
    // Only the left button toggles.
    c().picShrink_MouseDown(n, 2, 0, 1, 1);
    EXPECT_FALSE(shrunk(n));
}

TEST_F(Shrinking, NoSoundsWhileLoading)
{
    const int n = add();
    // While loading, both a shrink and an expand play no sound.
    state.Loading = true;
    press(n);
    press(n);
    EXPECT_TRUE(fakes.sound.played.isEmpty());
}

TEST_F(Shrinking, AnExpandIsPushedInsideTheParentAndTheTileReturnsToItsPlace)
{
    // The parent is 6000 wide; opened at 4000, a 3000-wide container would end at 7000, so the
    // expand pushes it left to 2900, ending at 5900.
    main->picBack.Move(0, 0, 6000, 6000);
    const int n = add(4000, 100);
    press(n);
    EXPECT_EQ(c().Group[n].Left(), 4000);
    press(n);
    EXPECT_EQ(c().Group[n].Left(), 2900);
    // The flag and the old left let the next shrink put the tile back at 4000.
    EXPECT_TRUE(c().records()[n].MovedLeft);
    EXPECT_EQ(c().records()[n].OldLeft, 4000);
    press(n);
    EXPECT_EQ(c().Group[n].Left(), 4000);

    // Too small a parent: nothing keeps the open container inside it.
    main->picBack.setHeight(2000);
    const int m = add(0, 200);
    press(m);
    press(m);
    EXPECT_TRUE(c().records()[m].Flipped);
    EXPECT_EQ(c().Group[m].Top(), -1100);
    press(m);
    EXPECT_EQ(c().Group[m].Top(), 200);
}

TEST_F(Shrinking, ATileNeverRestsLeftOfItsParent)
{
    // A tile placed at a negative left is put at 0 when shrunk.
    const int n = add(-300, 100);
    press(n);
    EXPECT_EQ(c().Group[n].Left(), 0);
}

TEST_F(Shrinking, AFoldedContainerComesBackOpenAtFullHeight)
{
    const int n = add();
    // Folded first: the shrink also hides the unfold button, and the expand opens the container at
    // its full 3000 and shows the fold button again.
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    press(n);
    EXPECT_TRUE(shrunk(n));
    EXPECT_FALSE(c().unfoldButtons()[n].Visible());
    press(n);
    EXPECT_EQ(c().Group[n].Height(), 3000);
    EXPECT_TRUE(c().foldButtons()[n].Visible());
}

TEST_F(Shrinking, HoverExpandsAndMovingElsewhereShrinksBack)
{
    ASSERT_TRUE(main->mnuAutoExpand.Checked);
    const int n = add();
    press(n); // shrunk by a click: the hover does not reopen it at once
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 10, 10);
    EXPECT_TRUE(shrunk(n));

    c().ShrinkBackContainer(); // the pointer went elsewhere
    EXPECT_EQ(c().JustShrunkContainer, -1);
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 10, 10);
    EXPECT_FALSE(shrunk(n));
    EXPECT_EQ(state.ExpandedContainer, n);

    // A press on a title holds the shrink back for 2 s.
    c().SuspendAutoShrink();
    EXPECT_TRUE(c().TimerSuspendShrink.Enabled());
    c().ShrinkBackContainer();
    EXPECT_FALSE(shrunk(n));
    // The timer's tick is fired by hand; it switches the timer off, so the next shrink back goes
    // ahead.
    c().TimerSuspendShrink.onTimer();
    EXPECT_FALSE(c().TimerSuspendShrink.Enabled());
    c().ShrinkBackContainer();
    EXPECT_TRUE(shrunk(n));
    EXPECT_EQ(state.ExpandedContainer, -1);
}

TEST_F(Shrinking, HoverDoesNothingWhileSuspendedOrSwitchedOff)
{
    const int n = add();
    press(n);
    c().ShrinkBackContainer();
    // While expanding is suspended, a hover leaves the tile shut; the tick of the suspend timer
    // clears the flag, and with the option switched off a hover still does nothing.
    c().setAutoExpandSuspended(true);
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 1, 1);
    EXPECT_TRUE(shrunk(n));
    c().TimerSuspendAutoExpand.setEnabled(true);
    c().TimerSuspendAutoExpand.onTimer();
    EXPECT_FALSE(ws.containers().autoExpandSuspended());
    ws.options().set(workspace::Option::AutoExpand, false);
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 1, 1);
    EXPECT_TRUE(shrunk(n));
}

TEST_F(Shrinking, ATileInsideTheOpenContainerOpensWithoutClosingItsHost)
{
    const int host = add(0, 0);
    // The host is made large enough to hold the inner container in its inner area.
    c().setBodyGeometry(host, 0, 0, 8000, 8000);
    TestAccess::SetObjectRelativeSize(c(), host);
    const int inner = add(500, 500);
    c().moveContainerInto(inner, c().innerArea(host));
    press(inner);
    press(host);
    // This clears the container just shrunk by the click, so that the hover below may open the
    // host.
    c().ShrinkBackContainer();
    TestAccess::picShrink_MouseMove(c(), host, 0, 0, 1, 1); // hover opens the host
    ASSERT_EQ(state.ExpandedContainer, host);
    // A container inside the open host counts as inside it; a new one at 9000 counts as outside.
    EXPECT_FALSE(TestAccess::IsOutsideExpandedContainer(c(), inner));
    EXPECT_TRUE(TestAccess::IsOutsideExpandedContainer(c(), add(9000, 0)));
    // Opening the inner tile keeps its host open and moves ExpandedContainer to the inner one.
    TestAccess::picShrink_MouseMove(c(), inner, 0, 0, 1, 1);
    EXPECT_FALSE(shrunk(host));
    EXPECT_FALSE(shrunk(inner));
    EXPECT_EQ(state.ExpandedContainer, inner);
}

TEST_F(Shrinking, ADragOverATileOpensItAndHoldsOffShrinkingBriefly)
{
    const int n = add();
    press(n);
    // A drag over the tile opens it and sets ShrinkDisabled; until the TimerDontShrink tick clears
    // it, even a press does not shrink.
    TestAccess::ExpandShrunkOnDragOver(c(), n);
    EXPECT_FALSE(shrunk(n));
    EXPECT_TRUE(c().ShrinkDisabled);
    press(n); // no shrinking at all meanwhile
    EXPECT_FALSE(shrunk(n));
    c().TimerDontShrink.onTimer();
    EXPECT_FALSE(c().ShrinkDisabled);
    c().ShrinkBackContainer();
    EXPECT_TRUE(shrunk(n));
}

TEST_F(Shrinking, ShrinkAllSkipsFoldedContainers)
{
    // The hidden container is both invisible and marked deleted, so shrink-all passes it over.
    const int open = add(), folded = add(), hidden = add();
    c().chkFold_MouseDown(folded, 1, 0, 1, 1);
    c().Group[hidden].setVisible(false);
    ws.records().containers.edit(hidden)->Deleted = true;
    main->mnuShrinkAll.Click();
    EXPECT_TRUE(shrunk(open));
    EXPECT_FALSE(shrunk(folded));
    EXPECT_TRUE(c().unfoldButtons()[folded].Visible());
    EXPECT_FALSE(shrunk(hidden));
    // Each shrink-all writes the temporary file once.
    EXPECT_EQ(tempSaves, 1);
    // The toolbar button does the same: open ones shrink, tiles expand.
    c().PicShrinkExpandAllToolbar_MouseDown(1, 0, 1, 1);
    c().PicShrinkExpandAllToolbar_MouseUp(1, 0, 1, 1);
    EXPECT_FALSE(shrunk(open));
    EXPECT_EQ(tempSaves, 2);
}

TEST_F(Shrinking, ClickToExpandButAutoShrinkRegistersTheClickedContainer)
{
    // Checking auto shrink unchecks auto expand; a container opened by clicks is still registered,
    // so the shrink back closes it again.
    main->mnuAutoShrink.Click();
    EXPECT_TRUE(main->mnuAutoShrink.Checked);
    EXPECT_FALSE(main->mnuAutoExpand.Checked);
    const int n = add();
    press(n);
    press(n);
    EXPECT_EQ(state.ExpandedContainer, n);
    c().ShrinkBackContainer();
    EXPECT_TRUE(shrunk(n));
}

TEST_F(Shrinking, TheTwoAutomaticOptionsAreNeverBothOn)
{
    struct Step {
        const char *click;
        bool expand, shrink;
    };
    // Auto expand starts checked. Clicking it unchecks it; auto shrink then turns on; auto expand
    // turning on turns auto shrink off; and a second click on auto shrink turns it off again. Each
    // click writes once.
    const Step steps[] = {
        {"mnuAutoExpand", false, false}, {"mnuAutoShrink", false, true},
        {"mnuAutoExpand", true, false},  {"mnuAutoShrink", false, true},
        {"mnuAutoShrink", false, false},
    };
    int saves = 0;
    for (const Step &s : steps) {
        main->menus.item(s.click).Click();
        EXPECT_EQ(main->mnuAutoExpand.Checked, s.expand) << s.click;
        EXPECT_EQ(main->mnuAutoShrink.Checked, s.shrink) << s.click;
        EXPECT_EQ(tempSaves, ++saves) << s.click;
    }
}

TEST_F(Shrinking, DoubleClickOnTheFaceChoosesItsIcon)
{
    const int n = add();
    press(n);
    // A press comes before the double click, as with a real mouse.
    TestAccess::ShrinkIcon_MouseDown(c(), n, 1, 0, 10, 10);
    fakes.dialogs.file = "/usr/share/applications/some.desktop";
    TestAccess::ShrinkIcon_DblClick(c(), n);
    EXPECT_EQ(fakes.dialogs.asked, QStringList{"open:Select Container Icon"});
    EXPECT_EQ(c().records()[n].Icon, "/usr/share/applications/some.desktop");
    // After an icon is chosen, TimerHide is started.
    EXPECT_TRUE(main->TimerHide.Enabled());
    // An empty answer from the dialog (a cancel) leaves the icon as it was.
    fakes.dialogs.file.clear();
    TestAccess::ShrinkIcon_DblClick(c(), n);
    EXPECT_EQ(c().records()[n].Icon, "/usr/share/applications/some.desktop");
}

} // namespace
