#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace forms {
class Control;
}

namespace bench_support {

// Input as the window system hands it over: posted, taken by the event loop in its turn, to
// the widget that lies at the point (for a lightweight control, the one its holder draws it
// on). Positions are pixels of the control's own area.
void postMouse(const forms::Control &control, int type, const QPoint &pixels,
               Qt::MouseButton button = Qt::NoButton);
void postClick(const forms::Control &control, const QPoint &pixels);
// A key pressed and released on a widget.
void postKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString &text = QString());

} // namespace bench_support
