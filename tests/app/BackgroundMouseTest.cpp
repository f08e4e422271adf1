#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "feeds/Feeds.h"
#include "platform/forms/Events.h"
#include "support/ControlInput.h"

namespace {

constexpr int Shift = forms::vbShiftMask, Ctrl = forms::vbCtrlMask;

class BackgroundMouse : public ContainerTest {
protected:
    // A left drag on the background from `from` to `to` with these modifiers.
    void band(QPointF from, QPointF to, int shift = 0)
    {
        TestAccess::picBack_MouseDown(*main, 1, shift, from.x(), from.y());
        TestAccess::picBack_MouseMove(*main, 1, shift, from.x() + 1, from.y() + 1);
        TestAccess::picBack_MouseMove(*main, 1, shift, to.x(), to.y());
        TestAccess::picBack_MouseUp(*main, 1, shift, to.x(), to.y());
    }
    bool selected(int i) { return c().lblName[i].FontBold(); }
    QRectF bandRect()
    {
        const forms::RubberBand &b = main->SelectRect;
        return {b.Left(), b.Top(), b.Width(), b.Height()};
    }
};

TEST_F(BackgroundMouse, TheBandFollowsTheLeftButtonAndGoesAtTheRelease)
{
    TestAccess::picBack_MouseDown(*main, 1, 0, 5000.4, 4000.6);
    EXPECT_EQ(main->BandAnchorX, 5000);
    EXPECT_EQ(main->BandAnchorY, 4001);
    EXPECT_TRUE(ws.gesture().LastClickOnBackground);
    TestAccess::picBack_MouseMove(*main, 0, 0, 5100, 4100);
    EXPECT_FALSE(main->SelectRect.Visible()) << "no band without the button";
    TestAccess::picBack_MouseMove(*main, 1, 0, 5010, 4010);
    EXPECT_TRUE(main->SelectRect.Visible());
    EXPECT_EQ(main->SelectRect.BorderColor(), main->picBack.ForeColor());
    TestAccess::picBack_MouseMove(*main, 1, 0, 2000, 7000);
    EXPECT_EQ(bandRect(), QRectF(2000, 4010, 3000, 2990));
    // While the band is drawn a title drag does not move its container, and hovering over a
    // tile does not open it.
    const int n = add(9000, 9000), tile = add(14000, 9000);
    c().picShrink_MouseDown(tile, 1, 0, 1, 1);
    c().ShrinkBackContainer();
    TestAccess::lblName_MouseDown(c(), n, 1, 0, 100, 100);
    TestAccess::lblName_MouseMove(c(), n, 1, 0, 600, 600);
    EXPECT_EQ(c().Group[n].Left(), 9000);
    TestAccess::picShrink_MouseMove(c(), tile, 0, 0, 1, 1);
    EXPECT_TRUE(TestAccess::isShrunk(c(), tile));
    TestAccess::picBack_MouseUp(*main, 1, 0, 2000, 7000);
    EXPECT_FALSE(main->SelectRect.Visible());
}

// Containers lying wholly inside the band on the workspace are selected; a container only
// partly inside, a nested one and a hidden one are not.
TEST_F(BackgroundMouse, TheBandSelectsWholeContainersOnTheWorkspace)
{
    const int inside = add(1000, 1000), partly = add(6000, 1000), hidden = add(1000, 5000),
              outside = add(12000, 1000);
    c().setBodyGeometry(inside, 1000, 1000, 4000, 3500);
    TestAccess::SetObjectRelativeSize(c(), inside);
    const int nested = add(16000, 1000);
    c().moveContainerInto(nested, c().innerArea(inside));
    c().setBodyGeometry(nested, 100, 400, 1000, 1000);
    c().Group[hidden].setVisible(false);
    ws.records().containers.edit(hidden)->Deleted = true;
    TestAccess::groupName_LostFocus(c(), nested);

    band({500, 500}, {8000, 9000});
    EXPECT_TRUE(selected(inside));
    EXPECT_FALSE(selected(partly));
    EXPECT_FALSE(selected(nested));
    EXPECT_FALSE(selected(hidden));
    EXPECT_EQ(c().Group[inside].BackColor(), main->picBack.ForeColor());

    // Shift adds, a plain band replaces, Ctrl toggles.
    band({11000, 500}, {16000, 5000}, Shift);
    EXPECT_TRUE(selected(inside));
    EXPECT_TRUE(selected(outside));
    band({11000, 500}, {16000, 5000});
    EXPECT_FALSE(selected(inside));
    EXPECT_TRUE(selected(outside));
    band({500, 500}, {16000, 5000}, Ctrl);
    EXPECT_TRUE(selected(inside));
    EXPECT_FALSE(selected(outside));
    EXPECT_TRUE(selected(partly)) << "wholly inside this band";
}

TEST_F(BackgroundMouse, AContainerOnTheBandsEdgeIsNotTaken)
{
    const int n = add(1001, 1001);
    band({1000, 1000}, {5000, 5000}); // the band starts at the first move, 1001, 1001
    EXPECT_FALSE(selected(n));
    band({1000, 1000}, {5000, 5000}, Shift);
    EXPECT_FALSE(selected(n));
    c().placeContainer(n, 1002, 1002);
    band({1000, 1000}, {5000, 5000});
    EXPECT_TRUE(selected(n));
}

TEST_F(BackgroundMouse, ARightClickOpensTheWorkspaceMenuOrOnlyBeepsWhileAFeedDownloads)
{
    TestAccess::picBack_MouseDown(*main, 1, 0, 100, 100);
    TestAccess::picBack_MouseMove(*main, 1, 0, 900, 900);
    TestAccess::picBack_MouseDown(*main, 2, 0, 900, 900);
    EXPECT_FALSE(main->SelectRect.Visible());
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuMain");

    TestAccess::downloadStarted(ws.feeds());
    TestAccess::picBack_MouseDown(*main, 2, 0, 900, 900);
    EXPECT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.sound.beeps, 1);
}

// New items appear where the pointer last moved over the background, not where it last
// pressed.
TEST_F(BackgroundMouse, ANewContainerAppearsWhereThePointerLastMoved)
{
    main->Show();
    controlinput::click(main->picBack, 3000, 3000);
    controlinput::move(main->picBack, 4500, 2400);
    int key = 'C';
    main->Form_KeyDown(key, Ctrl);
    ASSERT_EQ(records.ContainerCount, 1);
    EXPECT_EQ(c().Group[0].Left(), 4500);
    EXPECT_EQ(c().Group[0].Top(), 2400);
    TestAccess::groupName_LostFocus(c(), 0);

    // A press in a container's area places the next one there, in that area.
    TestAccess::grpBorder_MouseDown(c(), 0, 1, 0, 700, 800);
    main->mnuNew.Click();
    EXPECT_EQ(c().Group[1].Left(), 700);
    EXPECT_EQ(c().Group[1].Top(), 800);
}

TEST_F(BackgroundMouse, MovingOverTheBackgroundClosesTheContainerThatHoveringOpened)
{
    const int n = add(1000, 1000);
    TestAccess::groupName_LostFocus(c(), n);
    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    c().ShrinkBackContainer();
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 1, 1);
    ASSERT_FALSE(TestAccess::isShrunk(c(), n));
    ws.feeds().setHoveredHeadline(4);
    TestAccess::picBack_MouseMove(*main, 0, 0, 9000, 9000);
    EXPECT_TRUE(TestAccess::isShrunk(c(), n));
    EXPECT_EQ(TestAccess::HoveredHeadline(ws.feeds()), -1);

    // A press lifts the hold that a press in the container put on the shrink-back.
    c().ShrinkBackContainer();
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 1, 1);
    TestAccess::grpBorder_MouseDown(c(), n, 1, 0, 10, 10);
    TestAccess::picBack_MouseMove(*main, 0, 0, 9000, 9000);
    ASSERT_FALSE(TestAccess::isShrunk(c(), n));
    TestAccess::picBack_MouseDown(*main, 1, 0, 9000, 9000);
    EXPECT_TRUE(TestAccess::isShrunk(c(), n));
    EXPECT_FALSE(ws.containers().shrinkBackSuspended());
}

// The plain click on the empty background first clears the selection; with nothing selected
// it is the floating toolbar's click, which fades a kept toolbar out and lets the workspace
// hide again.
TEST_F(BackgroundMouse, APlainClickClearsTheSelectionOrReleasesTheKeptToolbar)
{
    const int n = add(1000, 1000);
    state.ToolbarShown = true;
    c().SelectGroup(n);
    main->TimerHide.setEnabled(false);
    TestAccess::picBack_MouseDown(*main, 1, 0, 9000, 9000);
    TestAccess::picBack_MouseUp(*main, 1, 0, 9000, 9000);
    EXPECT_FALSE(selected(n));
    EXPECT_FALSE(main->TimerHide.Enabled()) << "the click only cleared the selection";

    TestAccess::picBack_MouseDown(*main, 1, Shift, 9000, 9000);
    TestAccess::picBack_MouseUp(*main, 1, Shift, 9000, 9000);
    EXPECT_FALSE(main->TimerHide.Enabled()) << "a Shift click is no plain click";

    TestAccess::picBack_MouseDown(*main, 1, 0, 9000, 9000);
    TestAccess::picBack_MouseUp(*main, 1, 0, 9000, 9000);
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_TRUE(state.ToolbarShown) << "its fade-out ends it";

    main->TimerHide.setEnabled(false);
    ws.options().set(workspace::Option::AddNewToolbar, false);
    TestAccess::picBack_MouseUp(*main, 1, 0, 9000, 9000);
    EXPECT_FALSE(main->TimerHide.Enabled());
}

} // namespace
