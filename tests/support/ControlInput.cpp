#include "support/ControlInput.h"

#include "platform/forms/Control.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace controlinput {

void sendMouse(QWidget *widget, int type, const QPoint &pixels, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = widget;
    QPoint at = pixels;
    if (QWidget *child = widget->childAt(pixels)) {
        target = child;
        at = child->mapFrom(widget, pixels);
    }
    QMouseEvent event(static_cast<QEvent::Type>(type), QPointF(at), QPointF(at),
                      QPointF(target->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

static QPoint pixelsOf(forms::Control &control, double x, double y)
{
    return {forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)};
}

void press(forms::Control &control, double x, double y, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    sendMouse(control.clientWidget(), QEvent::MouseButtonPress, pixelsOf(control, x, y), button,
              button, modifiers);
}

void move(forms::Control &control, double x, double y, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers)
{
    sendMouse(control.clientWidget(), QEvent::MouseMove, pixelsOf(control, x, y), Qt::NoButton,
              buttons, modifiers);
}

void release(forms::Control &control, double x, double y, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers)
{
    sendMouse(control.clientWidget(), QEvent::MouseButtonRelease, pixelsOf(control, x, y), button,
              Qt::NoButton, modifiers);
}

void click(forms::Control &control, double x, double y, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    press(control, x, y, button, modifiers);
    release(control, x, y, button, modifiers);
}

} // namespace controlinput
