#pragma once

#include <QPoint>

namespace forms {

// Where on the screen (pixels) the last mouse press that a form or a control raised was made.
// A handler of the press reads its own press here, wherever the pointer has gone since.
QPoint lastPressOnScreen();
void noteLastPress(const QPoint &globalPixels);

} // namespace forms
