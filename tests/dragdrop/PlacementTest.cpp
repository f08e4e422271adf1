/*
 * Checks how DragDrop keeps controls inside their holders, snaps container bodies to a shown grid,
 * and aligns a dropped shortcut with a near neighbour in its own container. Each test builds
 * containers with the ContainerTest helpers add and placeContainer, calls one DragDrop method, and
 * reads the result back through at.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "platform/forms/Label.h"
#include "shortcuts/Shortcuts.h"

namespace {

class Placement : public ContainerTest {
protected:
    dragdrop::DragDrop &dd() { return ws.dragDrop(); }
    // Packs Left and Top into one QPointF so a single EXPECT_EQ checks both coordinates.
    QPointF at(const forms::Control &ctl) { return {ctl.Left(), ctl.Top()}; }
};

TEST_F(Placement, EveryKindOfControlIsKeptInsideItsOwnHolder)
{
    const int outer = add(600, 200);
    c().setBodyGeometry(outer, 600, 200, 6030, 5030);
    TestAccess::SetObjectRelativeSize(c(), outer); // inner area 6000 x 5000
    const int inner = add(0, 0);
    c().moveContainerInto(inner, c().innerArea(outer));
    // The inner container is 3000 wide, so left 5500 lies within 700 of the 6000-wide inner area's
    // right edge and is pulled to 6000 - 3000 - 100 = 2900; top -40 is above the holder and
    // becomes 0.
    c().placeContainer(inner, 5500, -40);
    dd().KeepInsideContainer(c().Group[inner]);
    EXPECT_EQ(at(c().Group[inner]), QPointF(6000 - 3000 - 100, 0));

    // A shortcut on the workspace stays below the move grip; inside a container at its top.
    main->picMoveMe.Move(0, 0, 9000, 255);
    // The move grip is 255 high, so a shortcut on the workspace background is held below it, while
    // the same top inside a container goes to 0.
    forms::Label onWorkspace(main->picBack, "Link");
    onWorkspace.Move(-300, -300, 1000, 300);
    dd().KeepInsideContainer(onWorkspace);
    EXPECT_EQ(at(onWorkspace), QPointF(100, 255));
    forms::Label inContainer(c().grpBorder[outer], "Link");
    inContainer.Move(200, -300, 1000, 300);
    dd().KeepInsideContainer(inContainer);
    EXPECT_EQ(at(inContainer), QPointF(200, 0));
}

TEST_F(Placement, AContainerShrunkWhileLoadingIsKeptInsideToo)
{
    // Loading is set so the shrink runs in the loading state, which must clamp as well.
    state.Loading = true;
    main->picBack.Move(0, 0, 8000, 6000);
    const int n = add(2000, 5800);
    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    // The shrunk body is 950 high; its top 5800 lies within 500 of the 6000 bottom, so it is
    // pulled to 6000 - 950 - 100.
    EXPECT_EQ(at(c().Group[n]), QPointF(2000, 6000 - 950 - 100));
}

TEST_F(Placement, SnappingNeedsTheAlignOptionAndAShownGrid)
{
    const int n = add(600, 200);
    c().placeContainer(n, 1834, 767);
    dd().SnapAlignControl(c().Group[n], 1834, 767);
    EXPECT_EQ(at(c().Group[n]), QPointF(1834, 767)) << "no grid shown";
    TestAccess::ShowGrid(c(), 250, 250, main->picBack);
    ws.options().set(workspace::Option::Align, false);
    dd().SnapAlignControl(c().Group[n], 1834, 767);
    EXPECT_EQ(at(c().Group[n]), QPointF(1834, 767));
    ws.options().set(workspace::Option::Align, true);
    dd().SnapAlignControl(c().Group[n], 1834, 767);
    // With a 250 grid, 1834 lies between 1750 and 2000 and snaps to 1750 + 20; 767 lies between
    // 750 and 1000 and snaps to 770.
    EXPECT_EQ(at(c().Group[n]), QPointF(1770, 770));
    // Only container bodies snap to the grid.
    forms::Label other(main->picBack, "Other");
    other.Move(1834, 767);
    dd().SnapAlignControl(other, 1834, 767);
    EXPECT_EQ(at(other), QPointF(1834, 767));
}

// A dropped shortcut takes the Left of the first shown shortcut of its own container lying
// less than 300 twips away; its Top stays.
TEST_F(Placement, ADroppedShortcutAlignsWithANearNeighbourOfItsContainer)
{
    const int k = add(600, 200), other = add(6000, 200);
    auto &s = ws.shortcuts();
    const auto shortcut = [&](forms::Holder &in, double left, double top) {
        QString path = "/etc/hosts";
        s.AddLink(path, in);
        // AddLink has just added the shortcut, so the last index names it.
        const int n = records.LinkCount - 1;
        s.placeLink(n, left, top);
        return n;
    };
    const int dropped = shortcut(c().grpBorder[k], 0, 2000);
    shortcut(c().grpBorder[other], 1050, 300); // another container
    const int hidden = shortcut(c().grpBorder[k], 1080, 600);
    s.Link[hidden].setVisible(false);
    shortcut(c().grpBorder[k], 1000, 900);
    shortcut(c().grpBorder[k], 1200, 1200); // later in index order
    shortcut(main->picBack, 1100, 300);     // on the workspace
    state.CurrentLink = dropped;
    const struct {
        double left;
        double snapped;
    } table[] = {{1250, 1000}, {751, 1000}, {1300, 1200}, {1499, 1200}, {1500, 1500}, {700, 700}};
    for (const auto &t : table) {
        // Each row first puts the shortcut back at its own left, so no row depends on the snap of
        // the one before.
        s.placeLink(dropped, t.left, s.links()[dropped].Top);
        dd().SnapAlignControl(s.Link[dropped], t.left, 2000);
        EXPECT_EQ(at(s.Link[dropped]), QPointF(t.snapped, 2000)) << t.left;
    }
    // With Align off, 1100 stays put although it lies within 300 of the neighbour at 1000.
    ws.options().set(workspace::Option::Align, false);
    s.placeLink(dropped, 1100, s.links()[dropped].Top);
    dd().SnapAlignControl(s.Link[dropped], 1100, 2000);
    EXPECT_EQ(s.Link[dropped].Left(), 1100);
}

} // namespace
