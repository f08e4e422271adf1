#pragma once

class QWidget;

namespace forms {
class Control;
class Form;
} // namespace forms

// Input goes to whatever shows the control on screen, as the user's does: found among the
// application's windows, so a test holding a control read only can still send it events.
// A control's own widget, or for a lightweight one the layer of its holder that draws it.
QWidget *inputTarget(const forms::Control &control);
// The form's window.
QWidget *inputTarget(const forms::Form &form);
// A widget shown by the application (a control's inner area, a child), or nullptr for none.
QWidget *inputTarget(const QWidget *widget);
