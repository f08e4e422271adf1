/*
 * Pointer handling for pictures: dragging an unlocked picture's frame or a reminder's face, moving
 * the others along with Ctrl, handing a frame to the run-time's drag when it leaves its holder,
 * and resizing through the containers' sizing. Positions live in the m_pictureList records;
 * placeFrame and setFrameGeometry write them, and placeFace turns a face position into the frame's
 * through faceOffset. Each move follows the pointer's offset from the workspace gesture's drag
 * anchor, and a mouse up keeps the moved controls inside their container.
 */
#include "items/Pictures.h"

#include "core/containers/ContainerGeometry.h"
#include "workspace/Services.h"

namespace items {

namespace {

// Compared with Shift & 7, so Ctrl held with Shift or Alt does not count.
constexpr int Ctrl = forms::vbCtrlMask;

int rounded(double v)
{
    // Rounded as the containers round their own numbers.
    return containers::roundLong(v);
}

// Date, time, a rule and the text, line by line.
QString reminderTooltip(const PictureInfo &r)
{
    const QString crlf = QStringLiteral("\r\n");
    // The rule is 31 underscores, with a line holding one space below it.
    return r.ReminderDate + QStringLiteral(" | ") + r.ReminderTime + crlf +
           QString(31, QLatin1Char('_')) + crlf + QStringLiteral(" ") + crlf + r.ReminderText +
           crlf;
}

} // namespace

void Pictures::imgPicture_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    // Any button but the left opens the menu as for an unlocked picture.
    if (Button != forms::vbLeftButton) {
        showMenu(Index, false, false);
        return;
    }
    m_state.CurrentPicture = Index;
    forms::PictureBox &frame = m_picPlaceholder[Index];
    frame.ZOrder(0);
    // Kept, rounded, so a frame handed to the run-time's drag can go back to where the press found
    // it.
    m_dragStartLeft = rounded(m_pictureList[Index].Left);
    m_dragStartTop = rounded(m_pictureList[Index].Top);
}

bool Pictures::leavesHolder(int Index) const
{
    const PictureInfo &r = m_pictureList[Index];
    const double left = r.Left, top = r.Top;
    // A negative Container means the workspace surface: the picture leaves it when its top-left
    // point lies strictly inside a visible container body.
    if (r.Container < 0) {
        // Each container is compared with its own Left and Top, as the surface's are.
        const workspace::ContainerOps &c = m_ws.containers();
        for (int k = 0; k <= c.bodies().UBound(); ++k) {
            if (!c.bodies().exists(k)) continue;
            const forms::PictureBox &g = c.bodies()[k];
            if (g.Visible() && g.Left() < left && left < g.Left() + g.Width() && g.Top() < top &&
                top < g.Top() + g.Height())
                return true;
        }
        return false;
    }
    const forms::Control *around = m_ws.containers().innerAreas()[r.Container].asControl();
    // Inside a container it leaves when its top-left point falls outside 0 to Width or 0 to Height
    // of the inner area, e.g. a Left of -10.
    return left < 0 || left > around->Width() || top < 0 || top > around->Height();
}

void Pictures::imgPicture_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index) || Button != forms::vbLeftButton) return;
    const workspace::PointerGesture &gesture = m_ws.gesture();
    const PictureInfo &r = m_pictureList[Index];
    // Record place plus the pointer's offset from the anchor: Left 500, X 230, anchor 200 gives
    // 530.
    placeFrame(Index, r.Left + (X - gesture.DragAnchorX), r.Top + (Y - gesture.DragAnchorY));
    // With Ctrl the others follow and the frame is not checked for leaving its holder.
    if ((Shift & 7) == Ctrl) {
        MoveSelectedPictures(Index, X, Y, false, false);
        return;
    }
    if (!leavesHolder(Index)) return;
    // The run-time's control drag carries the frame on; the drop handlers of the workspace
    // and the containers put it into its new holder.
    forms::PictureBox &frame = m_picPlaceholder[Index];
    frame.setMousePointer(forms::vbDefault);
    frame.Drag(1);
    // The record goes back to the start of the press; the drop handlers give it its new place.
    placeFrame(Index, m_dragStartLeft, m_dragStartTop);
}

void Pictures::imgPicture_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    // The frame is kept in first, then the other pictures in the final pass.
    m_ws.dragDrop().KeepInsideContainer(m_picPlaceholder[Index]);
    MoveSelectedPictures(Index, X, Y, false, true);
}

void Pictures::picTemp_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    if (Button == forms::vbRightButton) {
        showMenu(Index, m_pictureList[Index].IsReminder, true);
        return;
    }
    m_state.CurrentPicture = Index;
    // A locked picture stays where it is.
    if (!m_pictureList[Index].IsReminder) return;
    forms::PictureBox &face = m_picTemp[Index];
    // The starting place, which MouseUp compares with to tell a click from a move.
    m_state.LastClickX = float(m_pictureList[Index].Left);
    m_state.LastClickY = float(m_pictureList[Index].Top);
    face.ZOrder(0);
}

void Pictures::picTemp_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    if (m_pictureList[Index].IsReminder) {
        forms::PictureBox &face = m_picTemp[Index];
        if (Button == forms::vbLeftButton) {
            const workspace::PointerGesture &gesture = m_ws.gesture();
            const PictureInfo &r = m_pictureList[Index];
            // The hidden frame lies under the face.
            placeFace(Index, r.Left + (X - gesture.DragAnchorX), r.Top + (Y - gesture.DragAnchorY));
            face.ZOrder(0);
            if ((Shift & 7) == Ctrl) MoveSelectedPictures(Index, X, Y, true, false);
        } else {
            face.setToolTipText(reminderTooltip(m_pictureList[Index]));
        }
    }
    // A docked workspace still notices the pointer, and the frame's edge pointer follows.
    m_window.Form_MouseMove(Button, Shift, X, Y);
}

void Pictures::picTemp_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index) || Button != forms::vbLeftButton || !m_pictureList[Index].IsReminder) return;
    const PictureInfo &r = m_pictureList[Index];
    // An unmoved reminder was only clicked, and nothing is kept inside.
    if (r.Left == m_state.LastClickX && r.Top == m_state.LastClickY) return;
    m_ws.dragDrop().KeepInsideContainer(m_picTemp[Index]);
    MoveSelectedPictures(Index, X, Y, true, true);
}

void Pictures::MoveSelectedPictures(int Index, double X, double Y, bool Reminders, bool Final)
{
    const workspace::PointerGesture &gesture = m_ws.gesture();
    workspace::DragOps &dd = m_ws.dragDrop();
    // Every other unlocked picture (or every other reminder) takes part, wherever it lies:
    // pictures have no selection.
    for (int i = 0; i <= m_picTemp.UBound(); ++i) {
        // The loop runs over the faces' bounds, skipping dead indexes.
        if (i == Index || dead(i)) continue;
        if (m_pictureList[i].IsReminder != Reminders) continue;
        // Only plain pictures whose frame is shown, that is unlocked ones.
        if (!Reminders && !frameShown(i)) continue;
        // The final pass only keeps each one inside its container.
        if (Final) {
            dd.KeepInsideContainer(Reminders ? m_picTemp[i] : m_picPlaceholder[i]);
            continue;
        }
        // The frame's place, which is also a reminder's face's.
        const PictureInfo &r = m_pictureList[i];
        // Written rounded, through placeFrame for reminders too.
        placeFrame(i, rounded(r.Left + (X - gesture.DragAnchorX)),
                   rounded(r.Top + (Y - gesture.DragAnchorY)));
    }
}

void Pictures::picPlaceholder_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    if (exists(Index)) m_ws.containers().UpdateResizeCursor(m_picPlaceholder[Index], X, Y);
}

void Pictures::picPlaceholder_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (exists(Index)) m_ws.containers().BeginResize(m_picPlaceholder[Index]);
}

void Pictures::picPlaceholder_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    // The containers' sizing works out the new frame from the record's; the record takes it.
    const PictureInfo &r = m_pictureList[Index];
    // With no result the record keeps its sizes; the image is fitted and the change reported
    // either way.
    if (const auto frame = m_ws.containers().EndResize(m_picPlaceholder[Index],
                                                       {r.Left, r.Top, r.Width, r.Height}))
        setFrameGeometry(Index, frame->left, frame->top, frame->width, frame->height);
    fitImageToFrame(Index);
    m_ws.changes().changed();
}

// The painted copy goes with its frame.
void Pictures::moveFrameInto(int Index, forms::Holder &holder)
{
    // Only the record's container index changes; the place is not touched.
    if (exists(Index)) m_pictureList.edit(Index)->Container = containerIndexOf(holder);
}

void Pictures::setFrameGeometry(int Index, double Left, double Top, double Width, double Height)
{
    if (!exists(Index)) return;
    auto r = m_pictureList.edit(Index);
    r->Left = Left;
    r->Top = Top;
    r->Width = Width;
    r->Height = Height;
}

void Pictures::placeFrame(int Index, double X, double Y)
{
    if (!exists(Index)) return;
    auto r = m_pictureList.edit(Index);
    r->Left = X;
    r->Top = Y;
}

void Pictures::placeFace(int Index, double X, double Y)
{
    // The offset is taken off both axes: with an offset of 60, a face at 400 puts the frame at
    // 340.
    if (exists(Index)) placeFrame(Index, X - faceOffset(Index), Y - faceOffset(Index));
}

} // namespace items
