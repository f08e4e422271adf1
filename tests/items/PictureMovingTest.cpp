#include "items/PictureTest.h"
#include "support/TestAccess.h"

#include "dragdrop/DragDrop.h"
#include "platform/forms/Twips.h"
#include "support/ControlInput.h"
#include "support/InputTarget.h"

#include <QTest>

namespace {

// Positions are multiples of 15 twips, so that real mouse events (whole pixels) carry them
// exactly.
class PictureMoving : public PictureTest {
protected:
    void pressImage(int p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        controlinput::press(input(image(p)), 450, 450, Qt::LeftButton, mods);
    }
    // The pointer moved by (dx, dy) from the press point; the image has followed so far.
    void dragImageBy(int p, double dx, double dy, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPointF moved = at(frame(p)) - start;
        controlinput::move(input(image(p)), 450 + dx - moved.x(), 450 + dy - moved.y(),
                           Qt::LeftButton, mods);
    }
    void releaseImage(int p) { controlinput::release(input(image(p)), 450, 450); }
    void drag(int p, double dx, double dy, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        start = at(frame(p));
        pressImage(p, mods);
        dragImageBy(p, dx, dy, mods);
        releaseImage(p);
    }
    bool dragging(const forms::Control &ctl)
    {
        return forms::ControlDrag::instance().source() == &ctl;
    }
    // Frame p dropped into container k at (x, y).
    void dropInto(int k, int p, double x, double y)
    {
        TestAccess::gesture(ws).DragAnchorX = 0;
        TestAccess::gesture(ws).DragAnchorY = 0;
        ws.dragDrop().grpBorder_DragDrop(k, &input(frame(p)), x, y);
    }
    // Hover over (X, Y) of frame p, press, move the cursor by whole pixels, release.
    void resize(int p, double X, double Y, int dxPixels, int dyPixels)
    {
        TestAccess::picPlaceholder_MouseMove(pics(), p, 0, 0, X, Y);
        fakes.cursor.position = QPoint(500, 400);
        TestAccess::picPlaceholder_MouseDown(pics(), p, 1, 0, X, Y);
        fakes.cursor.position += QPoint(dxPixels, dyPixels);
        TestAccess::picPlaceholder_MouseMove(pics(), p, 1, 0, X, Y);
        TestAccess::picPlaceholder_MouseUp(pics(), p, 1, 0, X, Y);
    }

    QPointF start;
};

TEST_F(PictureMoving, TheFrameFollowsTheImageWithoutASave)
{
    const int p = addPicture(1005, 810), other = addPicture(9000, 900);
    countingStore.log->clear();
    start = at(frame(p));
    pressImage(p);
    EXPECT_EQ(state.CurrentPicture, p);
    dragImageBy(p, 300, 210);
    EXPECT_EQ(at(frame(p)), QPointF(1305, 1020));
    dragImageBy(p, 150, -90);
    EXPECT_EQ(at(frame(p)), QPointF(1155, 720));
    releaseImage(p);
    EXPECT_EQ(at(frame(p)), QPointF(1155, 720));
    EXPECT_EQ(at(frame(other)), QPointF(9000, 900));
    EXPECT_TRUE(countingStore.log->isEmpty()) << "the next save writes the place";
}

// With Ctrl every other unlocked picture moves along, wherever it lies; locked ones stay.
// Ctrl+Shift moves the dragged picture alone.
TEST_F(PictureMoving, CtrlMovesEveryUnlockedPicture)
{
    const int k = container(12000, 6000);
    const int p = addPicture(1005, 810), other = addPicture(6000, 900);
    const int inner = addPicture(0, 0), locked = addPicture(6000, 6000);
    dropInto(k, inner, 300, 300);
    lock(locked);
    drag(p, 300, 210, Qt::ControlModifier);
    EXPECT_EQ(at(frame(p)), QPointF(1305, 1020));
    EXPECT_EQ(at(frame(other)), QPointF(6300, 1110));
    EXPECT_EQ(at(face(other)), QPointF(6300, 1110));
    EXPECT_EQ(at(frame(inner)), QPointF(600, 510));
    EXPECT_EQ(at(frame(locked)), QPointF(6000, 6000));
    EXPECT_EQ(at(face(locked)), QPointF(6100, 6100));

    drag(p, 300, 0, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(at(frame(p)), QPointF(1605, 1020));
    EXPECT_EQ(at(frame(other)), QPointF(6300, 1110));
}

// The release pulls every unlocked picture back inside its holder, not only the dragged one.
TEST_F(PictureMoving, TheReleaseKeepsEveryPictureInside)
{
    const int p = addPicture(1005, 810), out = addPicture(-600, 900);
    drag(p, 0, -900);
    EXPECT_EQ(at(frame(p)), QPointF(1005, 0));
    EXPECT_EQ(at(frame(out)), QPointF(100, 900));
}

// On the workspace, the frame's corner entering a container hands the frame to the control
// drag: the frame goes back where the press began and the drop puts it, with its painted copy,
// into the container at the drop point less the grab offset. In a container, the corner
// leaving it does the same.
TEST_F(PictureMoving, TheCornerEnteringOrLeavingAContainerHandsTheFrameOver)
{
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    const int k = container(6000, 1005);
    const int p = addPicture(1005, 1005);
    start = at(frame(p));
    pressImage(p);
    dragImageBy(p, 4500, 0); // the right part lies over the container, the corner does not
    EXPECT_FALSE(dragging(frame(p)));
    EXPECT_EQ(at(frame(p)), QPointF(5505, 1005));
    dragImageBy(p, 5100, 300);
    ASSERT_TRUE(dragging(frame(p)));
    EXPECT_EQ(at(frame(p)), QPointF(1005, 1005));
    EXPECT_EQ(frame(p).MousePointer(), forms::vbDefault);

    // The drag carries on under the pointer; the frame has the mouse.
    const QPoint drop = c().grpBorder[k].clientWidget()->mapToGlobal(
        QPoint(forms::twipsToPixelsX(1500), forms::twipsToPixelsY(900)));
    QWidget *grab = inputTarget(frame(p));
    controlinput::sendMouse(grab, QEvent::MouseMove, grab->mapFromGlobal(drop), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
    controlinput::sendMouse(grab, QEvent::MouseButtonRelease, grab->mapFromGlobal(drop),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    EXPECT_EQ(frame(p).Container(), &c().grpBorder[k]);
    EXPECT_EQ(face(p).Container(), &c().grpBorder[k]);
    EXPECT_EQ(at(frame(p)), QPointF(1500 - 450, 900 - 450));

    start = at(frame(p));
    pressImage(p);
    dragImageBy(p, 2700, 0); // its right part leaves the container, its corner does not
    EXPECT_FALSE(dragging(frame(p)));
    dragImageBy(p, -1065, 0); // its corner 15 twips past the left side
    EXPECT_TRUE(dragging(frame(p)));
    EXPECT_EQ(at(frame(p)), QPointF(1050, 450));
}

// A release on the frame's border applies the new edges, clamps them in the holder, sizes the
// image to the frame less its border and writes the recovery file; the image never gets a
// negative size, and a frame dragged past its opposite edge keeps its size.
TEST_F(PictureMoving, ResizingTheFrame)
{
    addPicture(0, 0); // slot 0 has the designed size; the others start at 3000 x 3000
    const struct {
        const char *what;
        double x, y;
        int dx, dy;
        QRectF frame;
        QSizeF image;
    } cases[] = {
        {"right edge", 2950, 1500, 40, 0, {1005, 1005, 3600, 3000}, {3360, 2760}},
        {"left edge", 30, 1500, -20, 0, {705, 1005, 3300, 3000}, {3060, 2760}},
        {"bottom right", 2950, 2950, 10, 20, {1005, 1005, 3150, 3300}, {2910, 3060}},
        {"past the right",
         2950,
         1500,
         2000,
         0,
         {1005, 1005, 20000 - 1005 - 200, 3000},
         {18555, 2760}},
        {"past the bottom",
         1500,
         2980,
         0,
         2000,
         {1005, 1005, 3000, 15000 - 1005 - 500},
         {2760, 13255}},
        {"below the border", 2950, 1500, -190, 0, {1005, 1005, 150, 3000}, {0, 2760}},
        {"past the left edge", 2950, 1500, -250, 0, {1005, 1005, 3000, 3000}, {2760, 2760}},
        {"no edge", 1500, 1500, 40, 0, {1005, 1005, 3000, 3000}, {2760, 2760}},
    };
    for (const auto &c_ : cases) {
        SCOPED_TRACE(c_.what);
        const int p = addPicture(1005, 1005);
        countingStore.log->clear();
        resize(p, c_.x, c_.y, c_.dx, c_.dy);
        EXPECT_EQ(rect(frame(p)), c_.frame);
        EXPECT_EQ(size(image(p)), c_.image);
        EXPECT_EQ(countingStore.log, QStringList({"temp"}));
        EXPECT_FALSE(c().ResizeActive);
    }
}

// A real pointer over the border shows the sizing shape of its edge.
TEST_F(PictureMoving, TheBorderShowsTheSizingPointer)
{
    const int p = addPicture(1005, 1005);
    controlinput::move(input(frame(p)), 30, 1500);
    EXPECT_EQ(frame(p).MousePointer(), forms::vbSizeWE);
    controlinput::move(input(frame(p)), 2745, 2745);
    EXPECT_EQ(frame(p).MousePointer(), forms::vbSizeNWSE);
    controlinput::move(input(frame(p)), 1500, 30);
    EXPECT_EQ(frame(p).MousePointer(), forms::vbSizeNS);

    // Pressed there and released with the pointer 20 pixels higher: the top edge follows.
    fakes.cursor.position = QPoint(500, 400);
    controlinput::press(input(frame(p)), 1500, 30);
    fakes.cursor.position = QPoint(500, 380);
    controlinput::move(input(frame(p)), 1500, 30, Qt::LeftButton);
    controlinput::release(input(frame(p)), 1500, 30);
    EXPECT_EQ(rect(frame(p)), QRectF(1005, 705, 2775, 3075));
    EXPECT_EQ(size(image(p)), QSizeF(2535, 2835));
}

} // namespace
