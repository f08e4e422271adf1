/*
 * Turns twip positions on a control into Qt mouse events and sends them synchronously to the
 * widget under that point. receiverOf picks the widget that receives the control's mouse, and
 * pixelsOf converts twips into pixels in that widget's coordinates. sendMouse then moves the event
 * down to any visible child at that pixel. Press, move, release, click and double click all take
 * this one route.
 */
#include "support/ControlInput.h"

#include "platform/forms/Control.h"
#include "platform/forms/Twips.h"
#include "support/InputTarget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace controlinput {

void sendMouse(QWidget *widget, int type, const QPoint &pixels, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = widget;
    QPoint at = pixels;
    // childAt finds only visible children; the point is mapped into the child's own coordinates so
    // the child gets it as the window system would deliver it.
    if (QWidget *child = widget->childAt(pixels)) {
        target = child;
        at = child->mapFrom(widget, pixels);
    }
    QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(at), QPointF(at),
                      QPointF(target->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

// The widget that gets the control's mouse, and the point there. A lightweight control gets
// it through the widget its holder draws it on.
static QWidget *receiverOf(const forms::Control &control)
{
    return control.isLightweight() ? inputTarget(control) : inputTarget(control.clientWidget());
}

static QPoint pixelsOf(const forms::Control &control, double x, double y)
{
    const QPoint p(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y));
    // A lightweight control draws on its holder's widget, so the point is shifted by the control's
    // pixel rectangle and its client origin: twips giving (5, 5) on a control at (100, 40) with
    // origin (0, 0) become (105, 45). Otherwise the point is already in client-widget coordinates.
    return control.isLightweight() ? p + control.pixelRect().topLeft() + control.clientOrigin() : p;
}

void press(const forms::Control &control, double x, double y, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    sendMouse(receiverOf(control), QEvent::MouseButtonPress, pixelsOf(control, x, y), button,
              button, modifiers);
}

void move(const forms::Control &control, double x, double y, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers)
{
    // A move changes no button; only the buttons held during the move are passed.
    sendMouse(receiverOf(control), QEvent::MouseMove, pixelsOf(control, x, y), Qt::NoButton,
              buttons, modifiers);
}

void release(const forms::Control &control, double x, double y, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers)
{
    // After the release the buttons state is empty, which assumes only this one button was down.
    sendMouse(receiverOf(control), QEvent::MouseButtonRelease, pixelsOf(control, x, y), button,
              Qt::NoButton, modifiers);
}

void click(const forms::Control &control, double x, double y, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    press(control, x, y, button, modifiers);
    release(control, x, y, button, modifiers);
}

void doubleClick(const forms::Control &control, double x, double y)
{
    click(control, x, y);
    // The double-click event stands for the second press of Qt's press, release, double click,
    // release sequence.
    sendMouse(receiverOf(control), QEvent::MouseButtonDblClick, pixelsOf(control, x, y),
              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    release(control, x, y);
}

} // namespace controlinput
