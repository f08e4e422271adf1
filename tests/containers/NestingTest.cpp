#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "platform/forms/ControlDrag.h"

#include <QElapsedTimer>

namespace {

class Nesting : public ContainerTest {
protected:
    Nesting() { ws.options().set(workspace::Option::CaptureContainers, true); }
    ~Nesting() override { forms::ControlDrag::instance().cancel(); }

    // A title drag of container i by (dx, dy), pressed at (100, 100) and not released.
    void dragTitle(int i, double dx, double dy)
    {
        TestAccess::lblName_MouseDown(c(), i, 1, 0, 100, 100);
        TestAccess::lblName_MouseMove(c(), i, 1, 0, 100 + dx, 100 + dy);
    }
    bool dragging(int i) { return forms::ControlDrag::instance().source() == &c().Group[i]; }
    // The platform ends the control drag, then the target under the pointer gets the drop.
    void dropOnContainer(int target, int i, double x, double y)
    {
        forms::ControlDrag::instance().cancel();
        ws.dragDrop().grpBorder_DragDrop(target, &c().Group[i], x, y);
    }
    void dropOnWorkspace(int i, double x, double y)
    {
        forms::ControlDrag::instance().cancel();
        ws.dragDrop().picBack_DragDrop(&c().Group[i], x, y);
    }
    void nest(int i, int parent, double left, double top)
    {
        c().moveContainerInto(i, c().innerArea(parent));
        c().placeContainer(i, left, top);
    }
    int holder(int i) { return c().parentContainer(i); }
    QPointF at(int i) { return {c().Group[i].Left(), c().Group[i].Top()}; }
};

TEST_F(Nesting, WithoutCaptureATitleDragNeverStartsAControlDrag)
{
    ws.options().set(workspace::Option::CaptureContainers, false);
    add(600, 200);
    const int b = add(5000, 200);
    dragTitle(b, -4000, 500);
    EXPECT_EQ(at(b), QPointF(1000, 700));
    EXPECT_FALSE(forms::ControlDrag::instance().active());
}

TEST_F(Nesting, AContainerDraggedIntoAnotherIsNestedWhereItIsDropped)
{
    const int a = add(600, 200), b = add(5000, 200);
    dragTitle(b, -1000, 500);
    EXPECT_FALSE(forms::ControlDrag::instance().active()); // corner at 4000, 700: not inside yet
    TestAccess::lblName_MouseMove(c(), b, 1, 0, 100 - 3000, 100); // 1000, 700: inside a
    EXPECT_TRUE(dragging(b));
    EXPECT_TRUE(TestAccess::gridRows(c())[0].Visible());
    dropOnContainer(a, b, 1500, 1200);
    EXPECT_EQ(holder(b), a);
    EXPECT_EQ(at(b), QPointF(1400, 1100));
    EXPECT_EQ(state.CurrentContainer, a);
    EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible());

    // Dragged until its corner leaves the parent's inner area, it goes back to the workspace.
    dragTitle(b, -1500, 0);
    EXPECT_TRUE(dragging(b));
    dropOnWorkspace(b, 9000, 6000);
    EXPECT_EQ(holder(b), -1);
    EXPECT_TRUE(c().onWorkspace(b));
    EXPECT_EQ(at(b), QPointF(8900, 5900));
    EXPECT_EQ(countingStore.log->size(), 0); // written by the next save
}

TEST_F(Nesting, AnRssContainerRefusesTheDrop)
{
    const int a = add(600, 200), b = add(5000, 200);
    ws.records().containers.edit(a)->IsRSS = true;
    dragTitle(b, -4000, 500);
    ASSERT_TRUE(dragging(b));
    dropOnContainer(a, b, 1500, 1200);
    EXPECT_TRUE(c().onWorkspace(b));
    EXPECT_EQ(at(b), QPointF(1000, 700));
}

TEST_F(Nesting, TheFirstContainerUnderTheCornerDecides)
{
    // k lies in p; t is another top-level container overlapping both.
    const int k = add(0, 0), p = add(8000, 8000), t = add(7000, 7000), d = add(15000, 2000);
    nest(k, p, 100, 400);
    // The corner on k (and p and t): k comes first and is nested, so nothing starts.
    dragTitle(d, 8500 - 15000, 8600 - 2000);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    // On t alone.
    TestAccess::lblName_MouseMove(c(), d, 1, 0, 100 - 1300, 100 - 1400); // 7200, 7200
    EXPECT_TRUE(dragging(d));
    (void)t;
}

// A nested container is found where it shows on the workspace, not where its position inside
// its parent would put it on the workspace.
TEST_F(Nesting, TheHitTestComparesPositionsOnTheWorkspace)
{
    const int k = add(0, 0), p = add(8000, 8000), t = add(200, 300), t2 = add(10500, 8000);
    const int d = add(15000, 2000);
    nest(k, p, 100, 400); // shows at 8130, 8430 up to p's inner edge at 11000
    auto cornerTo = [&](double x, double y) {
        forms::ControlDrag::instance().cancel();
        TestAccess::lblName_MouseMove(c(), d, 1, 0, 100 + x - c().Group[d].Left(),
                                      100 + y - c().Group[d].Top());
        return dragging(d);
    };
    TestAccess::lblName_MouseDown(c(), d, 1, 0, 100, 100);
    EXPECT_TRUE(cornerTo(600, 700)) << "t holds the corner; k does not";
    EXPECT_FALSE(cornerTo(10700, 8500)) << "k shows there, and it is nested";
    EXPECT_TRUE(cornerTo(11100, 8500)) << "k is cut off by its parent's inner area";
    // A hidden parent hides what it holds.
    c().Group[p].setVisible(false);
    ws.records().containers.edit(p)->Deleted = true;
    EXPECT_TRUE(cornerTo(10700, 8500));
    (void)t;
    (void)t2;
}

TEST_F(Nesting, AContainerIsNeverDroppedIntoItselfOrWhatItHolds)
{
    main->picBack.Move(0, 0, 20000, 15000);
    const int d = add(600, 200), e = add(0, 0), f = add(0, 0);
    c().setBodyGeometry(d, c().records()[d].Left, c().records()[d].Top, 9000, 8000);
    TestAccess::SetObjectRelativeSize(c(), d);
    nest(e, d, 300, 400);
    c().setBodyGeometry(e, c().records()[e].Left, c().records()[e].Top, 6000, 5000);
    TestAccess::SetObjectRelativeSize(c(), e);
    nest(f, e, 200, 500);
    TestAccess::lblName_MouseDown(c(), d, 1, 0, 100, 100);

    QElapsedTimer timer;
    timer.start();
    // Onto its own inner area: placed at the drop point in its own holder.
    dropOnContainer(d, d, 500, 600);
    EXPECT_TRUE(c().onWorkspace(d));
    EXPECT_EQ(at(d), QPointF(600 + 500 - 700 - 100, 200 + 600 - 100 - 100));
    // Onto a container it holds, two levels down: the same, measured from its own inner area.
    c().placeContainer(d, 600, 200);
    dropOnContainer(f, d, 500, 600);
    EXPECT_TRUE(c().onWorkspace(d));
    const double dx = 300 + 30 + 200 + 30, dy = 400 + 30 + 500 + 30;
    EXPECT_EQ(at(d), QPointF(600 + 500 + dx - 700 - 100, 200 + 600 + dy - 100 - 100));
    // The middle one into its own child.
    dropOnContainer(f, e, 10, 10);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(holder(e), d);
    EXPECT_EQ(holder(f), e);
}

TEST_F(Nesting, TurningCaptureOffLeavesEveryNestedContainerWhereItShows)
{
    const int d = add(600, 200), e = add(0, 0), f = add(0, 0), hidden = add(0, 0);
    c().setBodyGeometry(d, 600, 200, 9000, 8000);
    TestAccess::SetObjectRelativeSize(c(), d);
    nest(e, d, 300, 400);
    c().setBodyGeometry(e, 300, 400, 6000, 5000);
    TestAccess::SetObjectRelativeSize(c(), e);
    nest(f, e, 200, 500);
    nest(hidden, d, 50, 50);
    c().Group[hidden].setVisible(false);
    ws.records().containers.edit(hidden)->Deleted = true;

    main->mnuCaptureContainers.Click();
    EXPECT_FALSE(main->mnuCaptureContainers.Checked);
    EXPECT_TRUE(c().onWorkspace(e));
    EXPECT_TRUE(c().onWorkspace(f));
    EXPECT_EQ(at(e), QPointF(600 + 30 + 300, 200 + 30 + 400));
    EXPECT_EQ(at(f), QPointF(930 + 30 + 200, 630 + 30 + 500));
    EXPECT_EQ(holder(hidden), d);
    EXPECT_EQ(tempSaves, 1);

    // Turning it on nests nothing.
    main->mnuCaptureContainers.Click();
    EXPECT_TRUE(main->mnuCaptureContainers.Checked);
    EXPECT_TRUE(c().onWorkspace(f));
    EXPECT_EQ(tempSaves, 2);
}

TEST_F(Nesting, RestoringTheParentsReadFromFilesRefusesLoops)
{
    const int n = 8;
    for (int i = 0; i < n; ++i)
        add(500 + i, 300 + i);
    // 1 in 0 and 2 in 1; 3 names itself; 4 no container; 5 and 6 name each other; 7 is in 5.
    const int parents[n] = {-1, 0, 1, 3, 99, 6, 5, 5};
    for (int i = 0; i < n; ++i)
        if (parents[i] != -1) TestAccess::parentsFromFiles(c()).insert(i, parents[i]);
    QElapsedTimer timer;
    timer.start();
    c().RestoreNestedContainers();
    EXPECT_LT(timer.elapsed(), 1000);
    const int holders[n] = {-1, 0, 1, -1, -1, -1, -1, 5};
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(holder(i), holders[i]) << i;
        EXPECT_EQ(at(i), QPointF(500 + i, 300 + i)) << i;
    }
}

TEST_F(Nesting, TwoLevelsOfNestingSurviveASaveAndARestart)
{
    ws.setStore(store);
    const int a = add(600, 200), b = add(12000, 200), m = add(16000, 200);
    c().setBodyGeometry(a, 600, 200, 9000, 8000);
    TestAccess::SetObjectRelativeSize(c(), a);
    c().setBodyGeometry(b, 12000, 200, 6000, 5000);
    TestAccess::SetObjectRelativeSize(c(), b);
    dragTitle(b, 1000 - 12000, 500);
    ASSERT_TRUE(dragging(b));
    dropOnContainer(a, b, 400, 500);
    dragTitle(m, 900 - 16000, 400);
    ASSERT_TRUE(dragging(m));
    dropOnContainer(b, m, 250, 600); // into the nested container
    ASSERT_EQ(holder(b), a);
    ASSERT_EQ(holder(m), b);
    ASSERT_TRUE(main->SaveDesktop(false, false));

    app::Workspace restarted;
    restarted.state().DataPath = dataPath();
    restarted.main().Load();
    restarted.main().LoadSettings();
    containers::Containers &r = restarted.containers();
    ASSERT_EQ(restarted.records().ContainerCount, 3);
    EXPECT_EQ(r.parentContainer(0), -1);
    EXPECT_EQ(r.parentContainer(1), 0);
    EXPECT_EQ(r.parentContainer(2), 1);
    EXPECT_EQ(r.Group[1].Left(), 300);
    EXPECT_EQ(r.Group[1].Top(), 400);
    EXPECT_EQ(r.Group[2].Left(), 150);
    EXPECT_EQ(r.Group[2].Top(), 500);
    restarted.main().NoSave = true;
    restarted.main().Unload();
}

TEST_F(Nesting, RevealOpensAFoldedOrShrunkContainerAndFoldsTheOneOpenedBefore)
{
    const int folded = add(600, 200), other = add(5000, 200), shrunk = add(9000, 200);
    c().chkFold_MouseDown(folded, 1, 0, 1, 1);
    c().chkFold_MouseDown(other, 1, 0, 1, 1);
    c().picShrink_MouseDown(shrunk, 1, 0, 1, 1);

    c().RevealContainer(folded);
    EXPECT_EQ(c().Group[folded].Height(), 3000);
    EXPECT_EQ(ws.containers().AutoUnfolded, folded);
    c().RevealContainer(other);
    EXPECT_EQ(c().Group[folded].Height(), 350);
    EXPECT_EQ(c().Group[other].Height(), 3000);
    EXPECT_EQ(ws.containers().AutoUnfolded, other);
    c().RevealContainer(shrunk);
    EXPECT_EQ(c().Group[other].Height(), 350);
    EXPECT_FALSE(c().shrunkFaces()[shrunk].Visible());
    EXPECT_EQ(state.ExpandedContainer, shrunk);
}

} // namespace
