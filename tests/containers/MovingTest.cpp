/*
 * Tests for moving workspace containers by their title and shrunk face. A press records the click
 * position, the current container and one undo step. Each move shifts the body by how far the
 * pointer has travelled from the press point, and shows a grid with line markers. The release
 * snaps the body to the grid, keeps it inside the workspace and hides the grid. The tests drive
 * the handlers through TestAccess or real input, and also cover Ctrl selection, locking, the
 * double-click delay, other buttons, tooltips and screen repaints.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "platform/forms/Events.h"
#include "support/ControlInput.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

// These are shift-state masks for the fourth argument of the mouse handlers, so tests can pass
// Ctrl alone or Ctrl | Shift, which the handlers treat differently.
constexpr int Ctrl = forms::vbCtrlMask, Shift = forms::vbShiftMask;

// The fixture wraps the title handlers of the containers under test, and turns results into
// positions and a selection flag.
class Moving : public ContainerTest {
protected:
    // A left drag of container i's title by (dx, dy) in one step, pressed at (100, 100).
    void drag(int i, double dx, double dy, int shift = 0)
    {
        TestAccess::lblName_MouseDown(c(), i, 1, shift, 100, 100);
        TestAccess::lblName_MouseMove(c(), i, 1, shift, 100 + dx, 100 + dy);
        // The release is sent at the press point, so only the move step decides where the body
        // ends up: add(600, 200) dragged by (1234, 567) is at 1834, 767 before any snap.
        TestAccess::lblName_MouseUp(c(), i, 1, shift, 100, 100);
    }
    // Body corner in twips, the unit every expected position in these tests uses.
    QPointF at(int i) { return {c().Group[i].Left(), c().Group[i].Top()}; }
    // A bold title is the only selection sign checked, so selected() reads the font.
    bool selected(int i) { return c().lblName[i].FontBold(); }
    dragdrop::DragDrop &dd() { return ws.dragDrop(); }
};

TEST_F(Moving, ADragMovesTheContainerAndTheReleaseSnapsItToTheGrid)
{
    const int n = add(600, 200);
    TestAccess::lblName_MouseDown(c(), n, 1, 0, 100, 100);
    EXPECT_EQ(state.LastClickX, 600);
    EXPECT_EQ(state.CurrentContainer, n);
    EXPECT_EQ(dd().UndoMoves.count(), 1);
    // The move is 1234, 567 from the press at 100, 100, added to the corner at 600, 200.
    TestAccess::lblName_MouseMove(c(), n, 1, 0, 1334, 667);
    EXPECT_EQ(at(n), QPointF(1834, 767));
    // The grid is shown across the workspace, the indicators on the lines before the corner.
    EXPECT_TRUE(TestAccess::gridRows(c())[0].Visible());
    // Lines are 250 apart on a 20000 x 15000 workspace: 20000 / 250 + 1 = 81 columns and 15000 /
    // 250 + 1 = 61 rows.
    EXPECT_EQ(c().VerSCount, 81);
    EXPECT_EQ(c().HorSCount, 61);
    // 1834 lies between the lines at 1750 and 2000, so the column marker sits on 1750; the row
    // marker likewise takes 750 for 767.
    EXPECT_EQ(TestAccess::gridColumnMarker(c()).Left(), 1750);
    EXPECT_EQ(TestAccess::gridRowMarker(c()).Top(), 750);
    EXPECT_EQ(TestAccess::gridColumnMarker(c()).Height(), 15000);
    TestAccess::lblName_MouseUp(c(), n, 1, 0, 100, 100);
    // The release puts each edge 20 past the line before it: 1750 + 20 and 750 + 20.
    EXPECT_EQ(at(n), QPointF(1770, 770));
    EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible());
    EXPECT_FALSE(TestAccess::gridColumns(c())[5].Visible());
    EXPECT_FALSE(TestAccess::gridColumnMarker(c()).Visible());
    EXPECT_EQ(c().VerSCount, 0);
    EXPECT_EQ(fakes.sound.played,
              (QStringList{"container_mousedown.wav", "container_mouseup.wav"}));
    // Moving writes nothing to the store by itself.
    EXPECT_EQ(countingStore.log->size(), 0); // the next save writes the move
}

TEST_F(Moving, WithoutAlignThereIsNoGridAndNoSnap)
{
    ws.options().set(workspace::Option::Align, false);
    const int n = add(600, 200);
    drag(n, 1234, 567);
    EXPECT_EQ(at(n), QPointF(1834, 767));
    EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible());
    EXPECT_FALSE(TestAccess::gridColumnMarker(c()).Visible());
}

TEST_F(Moving, AnEdgeOnALineKeepsItsPlaceAndTheIndicatorStays)
{
    const int n = add(600, 200);
    TestAccess::lblName_MouseDown(c(), n, 1, 0, 100, 100);
    // Later moves add to the current position, since the title moved with the body: 1834 + 166 =
    // 2000 and 767 + 233 = 1000.
    TestAccess::lblName_MouseMove(c(), n, 1, 0, 100 + 1234, 100 + 567); // 1834, 767
    TestAccess::lblName_MouseMove(c(), n, 1, 0, 100 + 166, 100 + 233);  // 2000, 1000: both on lines
    // With both edges exactly on lines, the markers keep their earlier places.
    EXPECT_EQ(TestAccess::gridColumnMarker(c()).Left(), 1750);
    EXPECT_EQ(TestAccess::gridRowMarker(c()).Top(), 750);
    TestAccess::lblName_MouseUp(c(), n, 1, 0, 100, 100);
    // An edge already on a line is not pushed 20 past it.
    EXPECT_EQ(at(n), QPointF(2000, 1000));
}

TEST_F(Moving, TheReleaseKeepsTheContainerInsideTheWorkspace)
{
    const int n = add(600, 200);
    drag(n, -2000, 30000);
    // The left edge -1400 is pulled to 100, and the bottom of the 3000-high body stops 100 above
    // the workspace's 15000 edge.
    EXPECT_EQ(at(n), QPointF(100, 15000 - 3000 - 100));
}

TEST_F(Moving, APressWithoutMovingPushesAStepAndTogglesTheSelectionOnlyWithCtrl)
{
    const int n = add(600, 200);
    // The colour before selecting, to check that unselecting restores it.
    const int before = c().Group[n].BackColor();
    drag(n, 0, 0);
    EXPECT_EQ(at(n), QPointF(600, 200));
    // A press pushes an undo step even when nothing moves; four presses give four steps below.
    EXPECT_EQ(dd().UndoMoves.count(), 1);
    EXPECT_FALSE(selected(n));
    EXPECT_EQ(fakes.sound.played.size(), 2);

    drag(n, 0, 0, Ctrl);
    EXPECT_TRUE(selected(n));
    // A selected container on the workspace takes the workspace's ForeColor as its background.
    EXPECT_EQ(c().Group[n].BackColor(), main->picBack.ForeColor());
    drag(n, 0, 0, Ctrl);
    EXPECT_FALSE(selected(n));
    EXPECT_EQ(c().Group[n].BackColor(), before);
    // Ctrl+Shift is not Ctrl.
    drag(n, 0, 0, Ctrl | Shift);
    EXPECT_FALSE(selected(n));
    EXPECT_EQ(dd().UndoMoves.count(), 4);
}

TEST_F(Moving, ACtrlDragMovesEverySelectedContainerWithoutSnapping)
{
    const int a = add(600, 200), b = add(18500, 5000), other = add(4000, 8000);
    // A Ctrl press without movement toggles b into the selection.
    drag(b, 0, 0, Ctrl); // selected
    // a is toggled in as well, and the Ctrl drag moves the whole selection without a grid.
    drag(a, 1234, 567, Ctrl);
    EXPECT_TRUE(selected(a));
    EXPECT_TRUE(selected(b));
    EXPECT_EQ(at(a), QPointF(1834, 767));
    // b took the same step, then was kept inside at the release: 19734 > 20000 - 700.
    EXPECT_EQ(at(b), QPointF(20000 - 3000 - 100, 5567));
    EXPECT_EQ(at(other), QPointF(4000, 8000));
    EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible());

    // A plain drag (Ctrl+Shift too) unselects them all and moves the dragged one alone.
    drag(a, 100, 100, Ctrl | Shift);
    EXPECT_FALSE(selected(a));
    EXPECT_FALSE(selected(b));
    EXPECT_FALSE(c().GroupsSelected);
    // b stays where the clamp at the earlier release put it.
    EXPECT_EQ(at(b), QPointF(16900, 5567));
    EXPECT_EQ(at(a), QPointF(1770, 770)); // snapped
}

TEST_F(Moving, ALockedContainerFlashesAndStays)
{
    const int n = add(600, 200);
    // Lock is set after the container exists, so the press is what meets it.
    ws.options().set(workspace::Option::Lock, true);
    drag(n, 500, 500);
    EXPECT_EQ(at(n), QPointF(600, 200));
    EXPECT_TRUE(main->ImgLock.Visible());
    // The expected flash colour on a locked press; the body does not move.
    EXPECT_EQ(c().Group[n].BackColor(), 255);
    EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible());
}

TEST_F(Moving, NoDragWithin100msOfADoubleClick)
{
    const int n = add(600, 200);
    // The double click folds the container to 350 high and starts a delay that blocks dragging.
    TestAccess::lblName_DblClick(c(), n);
    EXPECT_EQ(c().Group[n].Height(), 350);
    drag(n, 500, 500);
    EXPECT_EQ(at(n), QPointF(600, 200));
    // Once the delay timer fires, dragging works again: 1100, 700 snaps to 1020, 520.
    c().TimerDblClickLabelDelay.onTimer();
    drag(n, 500, 500);
    EXPECT_EQ(at(n), QPointF(1020, 520));
}

TEST_F(Moving, ADraggedContainerGetsItsTitleRowBackAtTheTop)
{
    // A 3500-high workspace gives too little room below, so unfolding flips the container, which
    // the assertions then confirm.
    main->picBack.setHeight(3500);
    const int n = add(600, 1000);
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    c().chkUnfold_MouseDown(n, 1, 0, 1, 1);
    ASSERT_TRUE(c().records()[n].Flipped);
    ASSERT_NE(c().foldButtons()[n].Top(), 30);
    ws.options().set(workspace::Option::Align, false);
    TestAccess::lblName_MouseDown(c(), n, 1, 0, 100, 100);
    TestAccess::lblName_MouseMove(c(), n, 1, 0, 150, 100);
    // The first move restores the normal layout: fold button back at 30, Flipped and MovedLeft
    // cleared.
    EXPECT_EQ(c().foldButtons()[n].Top(), 30);
    EXPECT_FALSE(c().records()[n].Flipped);
    EXPECT_FALSE(c().records()[n].MovedLeft);
}

TEST_F(Moving, TheMiddleButtonPressesButNeverDrags)
{
    const int n = add(600, 200);
    const int m = add(900, 300); // in front
    // Button 4 is the middle button: it raises the container and pushes an undo step, but moves
    // and releases do nothing and play no release sound.
    TestAccess::lblName_MouseDown(c(), n, 4, 0, 100, 100);
    EXPECT_EQ(dd().UndoMoves.count(), 1);
    EXPECT_EQ(fakes.sound.played, QStringList{"container_mousedown.wav"});
    TestAccess::lblName_MouseMove(c(), n, 4, 0, 600, 600);
    TestAccess::lblName_MouseUp(c(), n, 4, 0, 600, 600);
    EXPECT_EQ(at(n), QPointF(600, 200));
    EXPECT_EQ(fakes.sound.played.size(), 1);
    // Brought to the front, before m.
    const QObjectList siblings = c().Group[n].widget()->parentWidget()->children();
    // In Qt, children() follows stacking order, so a higher index means n was raised above m.
    EXPECT_GT(siblings.indexOf(c().Group[n].widget()), siblings.indexOf(c().Group[m].widget()));
    // The right button leaves the position and the undo steps alone.
    TestAccess::lblName_MouseDown(c(), n, 2, 0, 100, 100);
    EXPECT_EQ(dd().UndoMoves.count(), 1);
}

TEST_F(Moving, TheShrunkFaceIsDraggedAndPressedLikeATitle)
{
    ws.options().set(workspace::Option::Align, false);
    const int n = add(600, 200);
    // The press on picShrink shrinks the container, so the shrunk face takes the drag.
    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    TestAccess::ShrinkIcon_MouseDown(c(), n, 1, 0, 200, 200);
    EXPECT_EQ(dd().UndoMoves.count(), 1);
    // A move of +300, +500 from 200, 200 puts the corner at 900, 700; there is no snap because
    // Align is off.
    TestAccess::ShrinkIcon_MouseMove(c(), n, 1, 0, 500, 700);
    TestAccess::ShrinkIcon_MouseUp(c(), n, 1, 0, 200, 200);
    EXPECT_EQ(at(n), QPointF(900, 700));
    TestAccess::ShrinkIcon_MouseDown(c(), n, 2, 0, 200, 200);
    EXPECT_EQ(dd().UndoMoves.count(), 1);
}

TEST_F(Moving, HoveringATitleBuildsBothTooltips)
{
    const int n = add();
    c().setName(n, "Work");
    // A move with no button is a hover, which rebuilds both tooltips.
    TestAccess::lblName_MouseMove(c(), n, 0, 0, 10, 10);
    const QString help = "Right Click: Show Menu\r\nDouble Click: Select Icon | Fold/Unfold\r\n"
                         "Drag: Change Location (Ctrl+Z: Undo)";
    // Only the title tooltip offers Ctrl Click; the shrunk face puts the container's name first.
    EXPECT_EQ(c().lblName[n].ToolTipText(), "Ctrl Click: Toggle Selection\r\n" + help);
    EXPECT_EQ(c().shrunkFaces()[n].ToolTipText(), "Work\r\n" + help);
}

TEST_F(Moving, ARealMouseDragOfATitle)
{
    const int n = add(600, 200);
    main->Show();
    forms::Label &title = c().lblName[n];
    controlinput::press(title, 150, 90);
    // The real pointer offsets reach the body unchanged: 600 + 1500 and 200 + 750.
    controlinput::move(title, 150 + 1500, 90 + 750, Qt::LeftButton);
    EXPECT_EQ(at(n), QPointF(2100, 950));
    EXPECT_TRUE(TestAccess::gridRows(c())[0].Visible());
    // The title moved with the body: the pointer is over the same point of it again.
    controlinput::move(title, 150 + 300, 90, Qt::LeftButton);
    EXPECT_EQ(at(n), QPointF(2400, 950));
    controlinput::release(title, 150, 90);
    // 2400, 950 snaps to 2250 + 20 and 750 + 20.
    EXPECT_EQ(at(n), QPointF(2270, 770));
    EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible());
    EXPECT_EQ(fakes.sound.played,
              (QStringList{"container_mousedown.wav", "container_mouseup.wav"}));
}

// Counts the paints of a widget and everything inside it.
class PaintCounter : public QObject {
public:
    // The filter is installed on the application, so it sees events for every object, including
    // children created later.
    explicit PaintCounter(QWidget *widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    // Copying is deleted because the filter is registered as this object and removed in the
    // destructor.
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // Counts paints of the widget itself or of any widget inside it.
        if (event->type() == QEvent::Paint && w && (w == m_widget || m_widget->isAncestorOf(w)))
            ++paints;
        // Returning false lets every event, paints included, go on to its widget.
        return false;
    }

private:
    QWidget *m_widget;
};

// Whether the window on the screen shows what it draws afresh: no change was left unpainted.
bool screenShowsItsDrawing(QWidget *window)
{
    // What the window system actually shows for the window.
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    // The window re-rendered now, converted to the grabbed format so that == compares the pixels.
    return shown == window->grab().toImage().convertToFormat(shown.format());
}

TEST_F(Moving, TheGridComesAndGoesOnTheScreenAroundTheContainersUnderIt)
{
    // under sits where the grid will appear, so showing the grid over it must not repaint it.
    const int under = add(4500, 3600), n = add(600, 200);
    main->Show();
    // Waits until the window is shown so that grabWindow has real pixels to compare.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    QApplication::processEvents();
    PaintCounter underPaints(c().Group[under].widget());
    forms::Label &title = c().lblName[n];
    controlinput::press(title, 150, 90);
    controlinput::move(title, 150 + 30, 90, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(TestAccess::gridRows(c())[0].Visible());
    // Showing the grid repainted nothing inside under, yet the screen still matches a fresh
    // render.
    EXPECT_EQ(underPaints.paints, 0);
    EXPECT_TRUE(screenShowsItsDrawing(main->widget()));
    underPaints.paints = 0; // the fresh drawing painted it
    controlinput::release(title, 150, 90);
    QApplication::processEvents();
    ASSERT_FALSE(TestAccess::gridRows(c())[0].Visible());
    EXPECT_EQ(underPaints.paints, 0);
    EXPECT_TRUE(screenShowsItsDrawing(main->widget()));
}

TEST_F(Moving, SelectionColoursOnlyContainersOnTheWorkspace)
{
    const int outer = add(600, 200), inner = add(6000, 200);
    c().moveContainerInto(inner, c().innerArea(outer));
    const int innerColor = c().Group[inner].BackColor();
    // Returns false when nothing was selected.
    EXPECT_FALSE(c().UnselectAllGroups());
    c().SelectGroup(inner);
    c().SelectGroup(outer);
    EXPECT_TRUE(selected(inner));
    // A container nested in another keeps its colour; only the one on the workspace is recoloured.
    EXPECT_EQ(c().Group[inner].BackColor(), innerColor);
    EXPECT_EQ(c().Group[outer].BackColor(), main->picBack.ForeColor());
    // A hidden container keeps its bold title.
    const int hidden = add(9000, 200);
    c().SelectGroup(hidden);
    c().Group[hidden].setVisible(false);
    ws.records().containers.edit(hidden)->Deleted = true;
    // Returns true because something was unselected, even though the hidden, deleted container
    // keeps its bold title.
    EXPECT_TRUE(c().UnselectAllGroups());
    EXPECT_FALSE(selected(inner));
    EXPECT_FALSE(selected(outer));
    EXPECT_TRUE(selected(hidden));
    // Unselecting gives the background a lightened version of the border colour.
    EXPECT_EQ(c().Group[outer].BackColor(), containers::Lighten(c().grpBorder[outer].BackColor()));
    EXPECT_FALSE(c().UnselectAllGroups());
}

TEST_F(Moving, LockingUnselectsTheContainers)
{
    const int n = add();
    c().SelectGroup(n);
    // Locking the workspace also clears the selection flag.
    TestAccess::LockWorkspace(*main);
    EXPECT_FALSE(selected(n));
    EXPECT_FALSE(c().GroupsSelected);
}

TEST_F(Moving, TheGridFillsItsHolderAndTakesItsTextColour)
{
    const int n = add(600, 200);
    c().setBodyGeometry(n, 600, 200, 3030, 3000);
    TestAccess::SetObjectRelativeSize(c(), n); // inner area 3000 wide, 2970 high
    // The second colour, 0x00FF00, is the text colour that the grid lines and markers take.
    c().setColors(n, c().records()[n].BackColor, 0x00FF00);
    TestAccess::ShowGrid(c(), 250, 250, c().grpBorder[n]);
    // Lines start one step in, at 250: 3000 / 250 + 1 = 13 columns, from 250 to 3250.
    EXPECT_EQ(c().VerSCount, 13);
    EXPECT_EQ(TestAccess::gridColumns(c())[0].Left(), 250);
    EXPECT_EQ(TestAccess::gridColumns(c())[12].Left(), 3250);
    EXPECT_EQ(c().HorSCount, 13); // 2970 / 250 = 11.88: 12 after the first
    EXPECT_EQ(TestAccess::gridRows(c())[12].Top(), 3250);
    // The column lines span the holder's 2970-high inner area.
    EXPECT_EQ(TestAccess::gridColumns(c())[12].Height(), 2970);
    EXPECT_EQ(TestAccess::gridColumns(c())[7].Container(), &c().grpBorder[n]);
    EXPECT_EQ(TestAccess::gridColumns(c())[7].BorderColor(), 0x00FF00);
    EXPECT_EQ(TestAccess::gridRowMarker(c()).BorderColor(), 0x00FF00);
    c().HideGrid();
    EXPECT_EQ(c().VerSCount, 0);
    // HideGrid hides every column up to UBound, not just the ones counted in VerSCount.
    for (int k = 0; k <= TestAccess::gridColumns(c()).UBound(); ++k)
        EXPECT_FALSE(TestAccess::gridColumns(c())[k].Visible()) << k;

    // The next grid, on the workspace, shows its own lines there.
    TestAccess::ShowGrid(c(), 250, 250, main->picBack);
    EXPECT_EQ(c().VerSCount, 81);
    // The same line controls move back to the workspace and take its full 15000 height.
    EXPECT_EQ(TestAccess::gridColumns(c())[7].Container(), &main->picBack);
    EXPECT_TRUE(TestAccess::gridColumns(c())[80].Visible());
    EXPECT_EQ(TestAccess::gridColumns(c())[7].Height(), 15000);
}

} // namespace
