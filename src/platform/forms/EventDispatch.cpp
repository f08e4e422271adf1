#include "platform/forms/EventDispatch.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/forms/LastPress.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace forms {

namespace {
QPoint s_lastPress;
} // namespace

QPoint lastPressOnScreen()
{
    return s_lastPress;
}

void noteLastPress(const QPoint &globalPixels)
{
    s_lastPress = globalPixels;
}

namespace {

class Dispatch {
public:
    Dispatch(const EventTarget &target, QObject *watched)
        : t(target), e(target.events), m_watched(static_cast<QWidget *>(watched)),
          tx(twipsPerPixelX()), ty(twipsPerPixelY())
    {
    }

    bool run(QEvent *event);

private:
    // A position of the watched widget in twips of the target's inner area.
    QPointF twips(QPointF p) const
    {
        if (t.area.isValid())
            p -= t.area.topLeft() + t.origin;
        else if (m_watched != t.client && t.client)
            p = t.client->mapFromGlobal(m_watched->mapToGlobal(p));
        return {p.x() * tx, p.y() * ty};
    }
    // Handled mouse events stop here unless the widget needs them to work.
    bool consumed() const { return !t.nativeInput; }
    bool mouse(QMouseEvent *event);
    bool key(QKeyEvent *event);
    bool dragOver(QDragMoveEvent *event, int state);
    bool dragLeave();
    bool drop(QDropEvent *event);
    // Whether the key belongs to the target: a control has the focus or nothing has; a form
    // when no control has it.
    bool ownsKeys() const;

    const EventTarget &t;
    InputEvents &e;
    QWidget *m_watched;
    double tx, ty;
};

bool Dispatch::mouse(QMouseEvent *event)
{
    const QPointF p = twips(event->position());
    const int shift = shiftFrom(event->modifiers());
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        noteLastPress(event->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (e.MouseDown) e.MouseDown(mouseButtonFrom(event->button()), shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click: DblClick for the left button, a press for others.
        if (event->button() == Qt::LeftButton) {
            if (e.DblClick) e.DblClick();
        } else if (e.MouseDown) {
            e.MouseDown(mouseButtonFrom(event->button()), shift, p.x(), p.y());
        }
        break;
    case QEvent::MouseMove:
        if (e.MouseMove) e.MouseMove(mouseButtonsFrom(event->buttons()), shift, p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease: {
        const QPoint own = event->position().toPoint();
        if (e.MouseUp) e.MouseUp(mouseButtonFrom(event->button()), shift, p.x(), p.y());
        // Click needs the release over the widget that had the press; a native widget
        // raises its own.
        const QRect bounds = t.area.isValid() ? t.area : m_watched->rect();
        if (!t.nativeInput && event->button() == Qt::LeftButton && e.Click && bounds.contains(own))
            e.Click();
        break;
    }
    default:
        return false;
    }
    return consumed();
}

bool Dispatch::ownsKeys() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (t.control) return !focus || controlOf(focus) == t.control;
    return !controlOf(focus);
}

bool Dispatch::key(QKeyEvent *event)
{
    // Another control has the focus: it had the key already.
    if (!ownsKeys()) return !t.control;
    QPointer<QWidget> widget = t.own;
    int code = keyCodeFrom(event->key(), event->modifiers());
    const int shift = shiftFrom(event->modifiers());
    bool used = false;
    if (event->type() == QEvent::KeyPress) {
        Form *preview = t.control ? t.control->form() : nullptr;
        if (preview && preview->KeyPreview() && code) {
            preview->previewKeyDown(code, shift);
            used = code == 0;
        }
        if (!used && code && e.KeyDown) {
            e.KeyDown(code, shift);
            used = code == 0;
        }
        if (!used && e.KeyPress && !event->text().isEmpty()) {
            int ascii = event->text().at(0).unicode();
            e.KeyPress(ascii);
            used = ascii == 0;
        }
    } else if (code && e.KeyUp) {
        e.KeyUp(code, shift);
    }
    // A native widget gets the key here and now, not from Qt's propagation, which would hand
    // a key the widget leaves unused on to the holders.
    if (!used && t.nativeInput && widget && widget->isVisible() && widget->isEnabled())
        static_cast<QObject *>(widget.data())->event(event);
    event->accept();
    return true;
}

// The drop effect the handlers start from: a copy where the source allows one, as the desktop
// proposes without a modifier key.
int offeredEffect(Qt::DropActions actions)
{
    if (actions & Qt::CopyAction) return vbDropEffectCopy;
    return actions & Qt::MoveAction ? vbDropEffectMove : vbDropEffectNone;
}

// What the source is told: exactly what the handler said, or nothing where the source does not
// allow it (Qt would put its own default in its place, a move where only a move is allowed).
Qt::DropAction droppedAction(int effect, Qt::DropActions actions)
{
    const Qt::DropAction action = effect == vbDropEffectMove   ? Qt::MoveAction
                                  : effect == vbDropEffectCopy ? Qt::CopyAction
                                                               : Qt::IgnoreAction;
    return actions & action ? action : Qt::IgnoreAction;
}

// The keys held over the target as the drag last moved. The drop does what the target showed
// then and told the source: the keys may be let go before the drop reaches this program, and
// the window system does not say which were held at the release.
std::optional<Qt::KeyboardModifiers> &keysOfDrag()
{
    static std::optional<Qt::KeyboardModifiers> keys;
    return keys;
}

bool Dispatch::dragOver(QDragMoveEvent *event, int state)
{
    if (!t.oleDrop) return false;
    OleData data(event->mimeData());
    int effect = offeredEffect(event->possibleActions());
    keysOfDrag() = event->modifiers();
    const QPointF p = twips(event->position());
    if (e.OLEDragOver)
        e.OLEDragOver(data, effect, mouseButtonsFrom(event->buttons()),
                      shiftFrom(event->modifiers()), p.x(), p.y(), state);
    const Qt::DropAction action = droppedAction(effect, event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
    } else {
        event->setDropAction(action);
        event->accept();
    }
    return true;
}

bool Dispatch::dragLeave()
{
    if (!t.oleDrop) return false;
    keysOfDrag().reset();
    if (e.OLEDragOver) {
        OleData data(nullptr);
        int effect = vbDropEffectNone;
        const QPointF p = t.client ? t.client->mapFromGlobal(QPointF(QCursor::pos()))
                                   : twips(m_watched->mapFromGlobal(QPointF(QCursor::pos())));
        const double x = t.client ? p.x() * tx : p.x(), y = t.client ? p.y() * ty : p.y();
        e.OLEDragOver(data, effect, 0, 0, x, y, vbLeave);
    }
    return true;
}

bool Dispatch::drop(QDropEvent *event)
{
    if (!t.oleDrop) return false;
    OleData data(event->mimeData());
    int effect = event->dropAction() == Qt::MoveAction   ? vbDropEffectMove
                 : event->dropAction() == Qt::CopyAction ? vbDropEffectCopy
                                                         : offeredEffect(event->possibleActions());
    const Qt::KeyboardModifiers keys = keysOfDrag().value_or(event->modifiers());
    keysOfDrag().reset();
    const QPointF p = twips(event->position());
    if (e.OLEDragDrop)
        e.OLEDragDrop(data, effect, mouseButtonsFrom(event->buttons()), shiftFrom(keys), p.x(),
                      p.y());
    const Qt::DropAction action = droppedAction(effect, event->possibleActions());
    event->setDropAction(action);
    if (action == Qt::IgnoreAction)
        event->ignore();
    else
        event->accept();
    return true;
}

bool Dispatch::run(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return mouse(static_cast<QMouseEvent *>(event));
    default:
        break;
    }
    // Keys, focus, paint and drops from other programs arrive at the own widget.
    if (m_watched != t.own) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return key(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        if (e.GotFocus) e.GotFocus();
        return false;
    case QEvent::FocusOut:
        if (e.LostFocus) e.LostFocus();
        return false;
    case QEvent::Paint:
        if (e.Paint) e.Paint();
        return false;
    case QEvent::DragEnter:
        return dragOver(static_cast<QDragMoveEvent *>(event), vbEnter);
    case QEvent::DragMove:
        return dragOver(static_cast<QDragMoveEvent *>(event), vbOver);
    case QEvent::DragLeave:
        return dragLeave();
    case QEvent::Drop:
        return drop(static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}

} // namespace

bool dispatchInputEvent(const EventTarget &target, QObject *watched, QEvent *event)
{
    // An event whose handler failed ends there: handing it on would run the handler again.
    bool handled = true;
    runGuarded(target.control ? "control event" : "form event",
               [&] { handled = Dispatch(target, watched).run(event); });
    return handled;
}

} // namespace forms
