#include "items/Pictures.h"

#include "app/Workspace.h"

namespace items {

namespace {

constexpr int Ctrl = forms::vbCtrlMask;

int rounded(double v)
{
    return containers::roundLong(v);
}

// Date, time, a rule and the text, line by line.
QString reminderTooltip(const PictureInfo &r)
{
    const QString crlf = QStringLiteral("\r\n");
    return r.ReminderDate + QStringLiteral(" | ") + r.ReminderTime + crlf +
           QString(31, QLatin1Char('_')) + crlf + QStringLiteral(" ") + crlf + r.ReminderText +
           crlf;
}

} // namespace

void Pictures::imgPicture_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    if (Button != forms::vbLeftButton) {
        showMenu(Index, false, false);
        return;
    }
    m_state.CurrentPicture = Index;
    forms::PictureBox &frame = m_picPlaceholder[Index];
    frame.ZOrder(0);
    app::PointerGesture &gesture = m_ws.gesture();
    gesture.DragAnchorX = rounded(X);
    gesture.DragAnchorY = rounded(Y);
    m_dragStartLeft = rounded(frame.Left());
    m_dragStartTop = rounded(frame.Top());
}

bool Pictures::leavesHolder(int Index) const
{
    const forms::PictureBox &frame = m_picPlaceholder[Index];
    const double left = frame.Left(), top = frame.Top();
    if (!app::itemOf(m_ws, frame.Container()).is(app::ItemKind::Container)) {
        // Each container is compared with its own Left and Top, as the surface's are.
        const containers::Containers &c = m_ws.containers();
        for (int k = 0; k <= c.bodies().UBound(); ++k) {
            if (!c.bodies().exists(k)) continue;
            const forms::PictureBox &g = c.bodies()[k];
            if (g.Visible() && g.Left() < left && left < g.Left() + g.Width() && g.Top() < top &&
                top < g.Top() + g.Height())
                return true;
        }
        return false;
    }
    const forms::Control *around = frame.Container()->asControl();
    return left < 0 || left > around->Width() || top < 0 || top > around->Height();
}

void Pictures::imgPicture_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index) || Button != forms::vbLeftButton) return;
    forms::PictureBox &frame = m_picPlaceholder[Index];
    const app::PointerGesture &gesture = m_ws.gesture();
    frame.Move(frame.Left() + (X - gesture.DragAnchorX), frame.Top() + (Y - gesture.DragAnchorY));
    if ((Shift & 7) == Ctrl) {
        MoveSelectedPictures(Index, X, Y, false, false);
        return;
    }
    if (!leavesHolder(Index)) return;
    // The run-time's control drag carries the frame on; the drop handlers of the workspace
    // and the containers put it into its new holder.
    frame.setMousePointer(forms::vbDefault);
    frame.Drag(1);
    frame.Move(m_dragStartLeft, m_dragStartTop);
}

void Pictures::imgPicture_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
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
    m_state.LastClickX = float(face.Left());
    m_state.LastClickY = float(face.Top());
    face.ZOrder(0);
    app::PointerGesture &gesture = m_ws.gesture();
    gesture.DragAnchorX = rounded(X);
    gesture.DragAnchorY = rounded(Y);
}

void Pictures::picTemp_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    if (m_pictureList[Index].IsReminder) {
        forms::PictureBox &face = m_picTemp[Index];
        if (Button == forms::vbLeftButton) {
            const app::PointerGesture &gesture = m_ws.gesture();
            face.Move(face.Left() + (X - gesture.DragAnchorX),
                      face.Top() + (Y - gesture.DragAnchorY));
            forms::PictureBox &frame = m_picPlaceholder[Index];
            frame.setLeft(face.Left());
            frame.setTop(face.Top());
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
    forms::PictureBox &face = m_picTemp[Index];
    if (face.Left() == m_state.LastClickX && face.Top() == m_state.LastClickY) return;
    m_ws.dragDrop().KeepInsideContainer(face);
    MoveSelectedPictures(Index, X, Y, true, true);
    m_picPlaceholder[Index].Move(face.Left(), face.Top());
}

void Pictures::MoveSelectedPictures(int Index, double X, double Y, bool Reminders, bool Final)
{
    const app::PointerGesture &gesture = m_ws.gesture();
    dragdrop::DragDrop &dd = m_ws.dragDrop();
    // Every other unlocked picture (or every other reminder) takes part, wherever it lies:
    // pictures have no selection.
    for (int i = 0; i <= m_picTemp.UBound(); ++i) {
        if (i == Index || dead(i)) continue;
        if (m_pictureList[i].IsReminder != Reminders) continue;
        if (!Reminders && !frameShown(i)) continue;
        forms::PictureBox &frame = m_picPlaceholder[i];
        forms::PictureBox &face = m_picTemp[i];
        if (Final) {
            dd.KeepInsideContainer(Reminders ? face : frame);
            continue;
        }
        const forms::PictureBox &moved = Reminders ? face : frame;
        const int left = rounded(moved.Left() + (X - gesture.DragAnchorX));
        const int top = rounded(moved.Top() + (Y - gesture.DragAnchorY));
        face.Move(left, top);
        frame.Move(left, top);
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
    m_ws.containers().EndResize(m_picPlaceholder[Index]);
    fitImageToFrame(Index);
    m_ws.changes().changed();
}

void Pictures::FollowFrame(int Index)
{
    if (!exists(Index)) return;
    if (forms::Holder *holder = m_picPlaceholder[Index].Container())
        m_picTemp[Index].setContainer(*holder);
}

void Pictures::moveFrameInto(int Index, forms::Holder &holder)
{
    if (!exists(Index)) return;
    m_picPlaceholder[Index].setContainer(holder);
    FollowFrame(Index);
}

void Pictures::placeFrame(int Index, double X, double Y)
{
    if (exists(Index)) m_picPlaceholder[Index].Move(X, Y);
}

} // namespace items
