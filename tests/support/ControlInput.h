#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

namespace forms {
class Control;
}

// Real mouse events at twip positions of a control's inner area, delivered to the widget
// that lies there (a child control, a viewport), as the window system would.
namespace controlinput {

void press(const forms::Control &control, double x, double y,
           Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void move(const forms::Control &control, double x, double y,
          Qt::MouseButtons buttons = Qt::NoButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(const forms::Control &control, double x, double y,
             Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(const forms::Control &control, double x, double y,
           Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press, release, the second press as a double click, release.
void doubleClick(const forms::Control &control, double x, double y);

// The same at a pixel position of any widget.
void sendMouse(QWidget *widget, int type, const QPoint &pixels, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace controlinput
