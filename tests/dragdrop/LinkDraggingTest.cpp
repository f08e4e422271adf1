/*
 * Drives shortcut labels and icons through their mouse handlers inside containers and checks what
 * each drag step and release does. The steps decide which shortcut is marked for a trade and show
 * the markers: the moving-icon frame, the filler over the marked icon and the trade line. Other
 * tests cover swapping places on release, keeping the label inside, launching on a click, refusals
 * under lock or the tag filter, and handing the label to the control drag when it leaves its
 * container. A step judges coverage from the places before it, so a test often needs a second move
 * before the effect shows.
 */
#include "dragdrop/LinkDragTest.h"
#include "support/ControlsAccess.h"
#include "support/TestAccess.h"

namespace {

// Left, top, width and height as one rectangle, so a marker can be compared with an icon in a
// single check.
QRectF geometry(const forms::Control &c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

class LinkDragging : public LinkDragTest {};

// Which shortcut a drag step marks for a trade, from the places before the step: the strip from
// the dragged icon to the end of its label must overlap the other's icon and label start, the
// icons must overlap in height, and the other must be a shortcut of the same container.
TEST_F(LinkDragging, TheMarkedShortcutIsTheOneWhoseIconTheDragCovers)
{
    // The second container holds a look-alike shortcut, proving that only shortcuts of the dragged
    // one's own container are considered.
    const int k = container(600, 200), other = container(4000, 200);
    const int dragged = addFile("/etc/hosts", &inner(k), 1000, 300);
    const int mate = addFile("/etc/passwd", &inner(k), 1000, 1500);
    // Same coordinates in another container, and a higher index: it would win if counted.
    const int elsewhere = addFile("/etc/group", &inner(other), 1000, 1500);
    // A cleared shortcut keeps its place in the list but is never marked, even when the drag
    // covers its spot.
    const int emptied = addFile("/etc/fstab", &inner(k), 2400, 1500);
    s().ClearLink(emptied);
    // The dragged label's width lets a row put the label's right end exactly on the mate's icon
    // left, 710.
    const double w = link(dragged).Width();
    // An icon sits 290 twips left of its label, the 240-twip icon plus a 50-twip gap, so the
    // mate's strip starts at 710 and its label at 1000.
    ASSERT_EQ(icon(mate).Left(), 1000 - 240 - 50);

    const struct {
        const char *what;
        double left, top;
        int marked;
    } table[] = {
        {"over the other one", 1000, 1500, mate},
        {"the icons overlap by a twip", 1000, 1500 - 239, mate},
        {"the icons only touch", 1000, 1500 - 240, -1},
        {"the dragged icon starts where the other label starts", 1000 + 290, 1500, -1},
        {"a twip further left", 1000 + 289, 1500, mate},
        {"the label ends where the other icon starts", 710 - w, 1500, -1},
        {"a twip further right", 711 - w, 1500, mate},
        {"over an emptied shortcut's icon only", 2400, 1500, -1},
    };
    for (const auto &t : table) {
        SCOPED_TRACE(t.what);
        // The previous row may have hidden a marked icon. Showing all icons first keeps the rows
        // independent.
        TestAccess::ShowLinkIcons(dd());
        s().placeLink(dragged, t.left, t.top);
        s().MoveLinkIcon(inner(k), dragged);
        press(dragged);
        // A one-twip move counts as a step, unlike a report at the press point, and it evaluates
        // the position just placed.
        moveBy(dragged, 1, 0);
        EXPECT_EQ(dd().ShapeIconFiller.Visible(), t.marked != -1);
        EXPECT_EQ(dd().LinkLine.Visible(), t.marked != -1);
        EXPECT_TRUE(dd().ShapeMovingIcon.Visible());
        EXPECT_TRUE(dd().ShapeMove.Visible());
        // The marked icon is hidden and the filler is drawn over its exact place instead.
        EXPECT_EQ(icon(mate).Visible(), t.marked != mate);
        EXPECT_TRUE(icon(elsewhere).Visible());
        if (t.marked != -1) {
            EXPECT_EQ(geometry(dd().ShapeIconFiller), geometry(icon(t.marked)));
        }
    }
}

TEST_F(LinkDragging, OfTwoCoveredIconsTheHigherIndexIsMarkedAndBothHideUntilLeft)
{
    const int k = container(600, 200);
    const int dragged = addFile("/etc/hosts", &inner(k), 1000, 300);
    const int lower = addFile("/etc/passwd", &inner(k), 1000, 1500);
    const int upper = addFile("/etc/group", &inner(k), 1000, 1620);
    // Two moves are needed because each step measures the places before it: the first only moves
    // the label, and the second tests it at 1560.
    press(dragged);
    moveBy(dragged, 0, 1260); // at 1560, still measured at 300
    moveBy(dragged, 0, 1);    // measured at 1560: both icons are covered
    // At 1560 the dragged icon spans 1560 to 1800, overlapping both 1500 to 1740 and 1620 to 1860.
    // The later-added shortcut, with the higher index, wins the filler, yet both icons stay
    // hidden.
    EXPECT_EQ(geometry(dd().ShapeIconFiller), geometry(icon(upper)));
    EXPECT_FALSE(icon(lower).Visible());
    EXPECT_FALSE(icon(upper).Visible());
    moveBy(dragged, 0, -1000);
    moveBy(dragged, 0, 1); // measured at 561: nothing covered any more
    EXPECT_TRUE(icon(lower).Visible());
    EXPECT_TRUE(icon(upper).Visible());
    EXPECT_FALSE(dd().ShapeIconFiller.Visible());
    EXPECT_FALSE(dd().LinkLine.Visible());
}

TEST_F(LinkDragging, ReleasingOnAMarkedShortcutTradesPlacesWithIt)
{
    const int k = container(600, 200);
    // The container's second colour becomes the border colour of the moving-icon frame and of the
    // trade line.
    c().setColors(k, c().records()[k].BackColor, 0x00AA00);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    const int b = addFile("/etc/passwd", &inner(k), 1000, 1500);
    const QRectF startIcon = geometry(icon(a));

    press(a);
    EXPECT_EQ(dd().ShapeMovingIcon.Container(), &inner(k));
    EXPECT_EQ(geometry(dd().ShapeMovingIcon), startIcon);
    EXPECT_EQ(dd().ShapeMovingIcon.BorderColor(), 0x00AA00);
    // The label moves to 1450, but this step still measures at 300, so nothing is marked yet.
    moveBy(a, 0, 1150);
    EXPECT_FALSE(dd().ShapeIconFiller.Visible());
    EXPECT_EQ(dd().ShapeMove.Container(), &icon(a)) << "the frame travels with the icon";
    // Measured at 1450, the dragged icon spans 1450 to 1690 and overlaps the mate's 1500 to 1740,
    // so the mate is marked.
    moveBy(a, 0, 10);
    ASSERT_TRUE(dd().ShapeIconFiller.Visible());
    // The two icons lie in one column: the line ends at the middle of the marked label.
    const forms::Line &line = dd().LinkLine;
    EXPECT_EQ(line.BorderColor(), 0x00AA00);
    EXPECT_EQ(line.X1(), startIcon.center().x());
    EXPECT_EQ(line.Y1(), startIcon.center().y());
    EXPECT_EQ(line.X2(), link(b).Left() + link(b).Width() / 2);
    EXPECT_EQ(line.Y2(), geometry(icon(b)).center().y());
    EXPECT_TRUE(fakes.sound.played.isEmpty());

    // The release swaps the two labels. The partner's icon takes the start place, and the dragged
    // icon lands at 1000 - 290 = 710 beside its new label.
    release(a);
    EXPECT_EQ(at(link(a)), QPointF(1000, 1500));
    EXPECT_EQ(at(link(b)), QPointF(1000, 300));
    EXPECT_EQ(geometry(icon(b)), startIcon);
    EXPECT_EQ(icon(a).Left(), 710);
    EXPECT_TRUE(icon(b).Visible());
    EXPECT_EQ(fakes.sound.played, QStringList{"container_mouseup.wav"});
    for (const forms::Control *marker : std::initializer_list<const forms::Control *>{
             &dd().ShapeMove, &dd().ShapeMovingIcon, &dd().ShapeIconFiller, &dd().LinkLine})
        EXPECT_FALSE(marker->Visible()) << qPrintable(marker->Name());
    EXPECT_EQ(ws.dragDrop().DraggedLink, -1);
    EXPECT_EQ(tempSaves, 0) << "the next save writes the trade";
}

TEST_F(LinkDragging, WithoutAMarkTheReleaseKeepsTheLabelInsideSilently)
{
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    // The release pulls the label in until its right and bottom edges lie 100 twips inside the
    // 3000-twip area. Its icon follows 290 twips to the left, and no sound plays without a trade.
    drag(a, 1500, 2300); // at 2500, 2600: near the right and bottom edges, still inside
    EXPECT_EQ(at(link(a)), QPointF(3000 - link(a).Width() - 100, 3000 - link(a).Height() - 100));
    EXPECT_EQ(icon(a).Left(), link(a).Left() - 290);
    EXPECT_TRUE(fakes.sound.played.isEmpty());
    EXPECT_TRUE(selected(a)) << "a dragged shortcut is selected";
}

TEST_F(LinkDragging, AClickStartsTheShortcutAndAPressThatMovedDoesNot)
{
    // With double-click mode off, a single click launches the shortcut.
    ws.options().set(workspace::Option::DblClick, false);
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    press(a);
    moveBy(a, 0, 0); // the pointer reported at the press point is no step
    release(a);
    EXPECT_EQ(fakes.launcher.opened, QStringList{"/etc/hosts"});

    // A press that moved even one twip is a drag: it launches nothing and leaves the label where
    // it went.
    press(a);
    moveBy(a, 1, 0);
    release(a);
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
    EXPECT_EQ(at(link(a)), QPointF(1001, 300));

    // Modifiers, or double-click mode, never start on the release.
    press(a, Shift);
    release(a, Shift);
    ws.options().set(workspace::Option::DblClick, true);
    press(a);
    release(a);
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
}

TEST_F(LinkDragging, WhileLockedTheLabelStaysAndTheReleaseDoesNothing)
{
    ws.options().set(workspace::Option::DblClick, false);
    ws.options().set(workspace::Option::Lock, true);
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    press(a);
    moveBy(a, 500, 500);
    EXPECT_EQ(at(link(a)), QPointF(1000, 300));
    EXPECT_TRUE(main->ImgLock.Visible());
    // Running the lock timer clears the warning, so the check after the release shows that the
    // release raised it again.
    TestAccess::TimeLock_Timer(*main);
    release(a);
    EXPECT_TRUE(main->ImgLock.Visible()) << "the release warns again";
    EXPECT_EQ(at(link(a)), QPointF(1000, 300));
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());
    EXPECT_EQ(ws.dragDrop().DraggedLink, -1) << "Esc docks again after the attempt";
}

TEST_F(LinkDragging, WhileTheTagFilterIsShownNothingMoves)
{
    ws.options().set(workspace::Option::DblClick, false);
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    // While the tag filter frame shows, neither label drags nor icon presses take effect.
    ShortcutsTestAccess::tagFilterFrame(ws.shortcuts()).setVisible(true);
    press(a);
    moveBy(a, 500, 500);
    EXPECT_EQ(at(link(a)), QPointF(1000, 300));
    release(a);
    EXPECT_EQ(at(link(a)), QPointF(1000, 300));
    EXPECT_EQ(ws.dragDrop().DraggedLink, -1);
    TestAccess::PicIcon_MouseDown(s(), rec(a).IconIndex, 1, 0, 10, 10);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
}

TEST_F(LinkDragging, ALabelLeavingItsContainerGoesBackAndIsCarriedByTheControlDrag)
{
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 300, 300);
    const QRectF startIcon = geometry(icon(a));
    press(a);
    // The label stays in the container while its Left is 0 or more. The next step to -1 leaves it.
    moveBy(a, -200, 0); // Left 100: still inside
    EXPECT_FALSE(dragging(link(a)));
    moveBy(a, -101, 0); // Left -1
    EXPECT_TRUE(dragging(link(a)));
    // When the control drag takes over, the label and its icon jump back to their start, and the
    // frame marker is hidden.
    EXPECT_EQ(at(link(a)), QPointF(300, 300));
    EXPECT_EQ(geometry(icon(a)), startIcon);
    EXPECT_FALSE(dd().ShapeMove.Visible());
    EXPECT_EQ(ws.dragDrop().DraggedLink, a) << "Esc does not dock while it is carried";
    EXPECT_EQ(ws.gesture().PressedLink, -1);
}

// On the workspace the corner is tested against every container where it shows: a nested
// container counts at its place on the surface, not at its numbers inside its parent.
TEST_F(LinkDragging, ALabelOnTheWorkspaceHandsOverWhereAContainerShows)
{
    const int k = container(6000, 200);
    const int nested = container(0, 0);
    c().moveContainerInto(nested, inner(k));
    c().placeContainer(nested, 100, 100);
    const int a = addFile("/etc/hosts", nullptr, 1000, 5000);
    press(a);
    // The workspace label sits at (1000, 1000), which lies inside the nested container's own
    // numbers but not where that container shows on the surface.
    moveBy(a, 0, -4000); // at 1000, 1000: inside the nested one's numbers, over nothing
    EXPECT_FALSE(dragging(link(a)));
    const QRectF shown = c().shownArea(nested);
    // The offsets are measured from the label's current 1000, 1000, moving its corner 10 twips
    // inside the shown area's top-left.
    moveBy(a, shown.left() + 10 - 1000, shown.top() + 10 - 1000);
    EXPECT_TRUE(dragging(link(a)));
    EXPECT_EQ(at(link(a)), QPointF(1000, 5000));
}

TEST_F(LinkDragging, AHiddenContainerTakesNoHandOver)
{
    const int k = container(600, 200);
    c().Group[k].setVisible(false);
    ws.records().containers.edit(k)->Deleted = true;
    const int a = addFile("/etc/hosts", nullptr, 300, 5000);
    // The drag ends at (1300, 1000), over the container's former place. A hidden and deleted
    // container is skipped.
    drag(a, 1000, -4000);
    EXPECT_FALSE(dragging(link(a)));
}

TEST_F(LinkDragging, APlainDragOfOneOfSeveralSelectedStacksTheOthersUnderItAndSaves)
{
    ws.options().set(workspace::Option::DblClick, false);
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    const int b = addFile("/etc/passwd", &inner(k), 1000, 1500);
    const int d = addFile("/etc/group", &inner(k), 1000, 900);
    for (int i : {b, d, a})
        s().SetSelection(link(i), true);
    // The other selected shortcuts stack at the dragged one's new Left, below it in order of their
    // former Top: d at 900 before b at 1500. The drag saves once.
    drag(a, 800, 0);
    EXPECT_EQ(at(link(a)), QPointF(1800, 300));
    // Ordered by their former Top: d, then b.
    EXPECT_EQ(link(d).Left(), 1800);
    EXPECT_EQ(link(b).Left(), 1800);
    EXPECT_GT(link(d).Top(), 300);
    EXPECT_GT(link(b).Top(), link(d).Top());
    EXPECT_EQ(tempSaves, 1);
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());
}

TEST_F(LinkDragging, ACtrlDragEndsWithEscDockingAgain)
{
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    press(a, Ctrl);
    moveBy(a, 100, 0, Ctrl);
    EXPECT_EQ(ws.dragDrop().DraggedLink, a);
    release(a, Ctrl);
    EXPECT_EQ(ws.dragDrop().DraggedLink, -1);
}

// The icon starts the drag to another container at once, for any button; the drop puts the
// icon where the pointer is, as it was grabbed.
TEST_F(LinkDragging, PressingAnIconCarriesItsShortcutAtOnce)
{
    const int k = container(600, 200), target = container(4000, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    // An earlier press somewhere else left its own grab point.
    TestAccess::gesture(ws).DragAnchorX = 2000;
    TestAccess::gesture(ws).DragAnchorY = 900;
    // Both the middle and the left button start the carry. The cancel before each press makes each
    // one start a fresh drag.
    for (int button : {2, 1}) {
        forms::ControlDrag::instance().cancel();
        TestAccess::PicIcon_MouseDown(s(), rec(a).IconIndex, button, 0, 120, 60);
        EXPECT_TRUE(dragging(link(a))) << button;
    }
    EXPECT_EQ(link(a).MousePointer(), forms::vbCustom);
    forms::ControlDrag::instance().cancel();
    // The drop at (1500, 1000) minus the grab point puts the icon at (1380, 940).
    dd().grpBorder_DragDrop(target, &link(a), 1500, 1000);
    EXPECT_EQ(link(a).Container(), &inner(target));
    EXPECT_EQ(at(icon(a)), QPointF(1500 - 120, 1000 - 60));
}

TEST_F(LinkDragging, AnIconPressIsRefusedWhileLockedAndLeftToTheFileDragInAFolderLink)
{
    const int k = container(600, 200), linked = container(4000, 200);
    // A container with a copy path is a folder link. Its icon press leaves the control drag idle,
    // for the file drag to handle.
    ws.records().containers.edit(linked)->CopyPath = "/etc";
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    const int f = addFile("/etc/passwd", &inner(linked), 1000, 300);
    TestAccess::PicIcon_MouseDown(s(), rec(f).IconIndex, 1, 0, 10, 10);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    ws.options().set(workspace::Option::Lock, true);
    TestAccess::PicIcon_MouseDown(s(), rec(a).IconIndex, 1, 0, 10, 10);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    EXPECT_TRUE(main->ImgLock.Visible());
}

TEST_F(LinkDragging, OtherButtonsHideTheMarkersAndMoveNothing)
{
    const int k = container(600, 200);
    const int a = addFile("/etc/hosts", &inner(k), 1000, 300);
    press(a);
    moveBy(a, 100, 0);
    EXPECT_TRUE(dd().ShapeMovingIcon.Visible());
    // A right-button press during a drag hides the markers and opens one popup menu.
    press(a, 0, 2);
    EXPECT_FALSE(dd().ShapeMovingIcon.Visible());
    EXPECT_FALSE(dd().ShapeMove.Visible());
    EXPECT_EQ(fakes.popupMenus.popups.size(), 1u);
    // A move with the right button held leaves the label at 1100, where the earlier left-button
    // step put it.
    TestAccess::Link_MouseMove(s(), a, 2, 0, PressX + 300, PressY);
    EXPECT_EQ(at(link(a)), QPointF(1100, 300));
}

} // namespace
