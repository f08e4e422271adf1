/*
 * Builds mouse and key events and posts them, so the event loop delivers them in turn as it would
 * input from the window system. postClick and postKey each post a press and then its release.
 */
#include "support/PostedInput.h"

#include "platform/forms/Control.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace bench_support {

void postMouse(const forms::Control &control, int type, const QPoint &pixels,
               Qt::MouseButton button)
{
    // Posting to the widget leaves the control as it is.
    auto *widget =
        const_cast<QWidget *>(control.isLightweight() ? control.surface() : control.clientWidget());
    if (!widget) return;
    // A lightweight control draws on its holder's surface, so its pixels are shifted by its
    // rectangle there: (3,4) in a control at (100,20) becomes (103,24).
    QPoint at = control.isLightweight() ? pixels + control.pixelRect().topLeft() : pixels;
    if (QWidget *child = widget->childAt(at)) {
        at = child->mapFrom(widget, at);
        widget = child;
    }
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QCoreApplication::postEvent(
        widget, new QMouseEvent(static_cast<QEvent::Type>(type), QPointF(at), QPointF(at),
                                QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier));
}

void postClick(const forms::Control &control, const QPoint &pixels)
{
    postMouse(control, QEvent::MouseButtonPress, pixels, Qt::LeftButton);
    postMouse(control, QEvent::MouseButtonRelease, pixels, Qt::LeftButton);
}

void postKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

} // namespace bench_support
