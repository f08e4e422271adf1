#pragma once

#include <QString>

namespace CommonDialog {

// A filter of name and pattern pairs separated by NUL (or "|") as the dialogs service wants
// it: "Name|*.a;*.b|...". "*.*" becomes "*", since on Linux "*.*" skips names without a dot.
QString dialogFilter(const QString &filter);

} // namespace CommonDialog
