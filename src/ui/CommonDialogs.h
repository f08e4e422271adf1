#pragma once

#include "platform/forms/Colors.h"

#include <QString>

namespace forms {
class Form;
}

// The folder chosen in the folder browser, or "" when cancelled.
QString BrowseForFolder(const QString &Title);

namespace MainModule {

struct ColorChoice {
    forms::Form *owner = nullptr; // the owner passed in, when a colour was chosen
    forms::WinColor color = 0;
    bool chosen = false;
};

// The colour dialog, starting from the colour being changed, with sixteen blank custom colours.
ColorChoice ShowColor(forms::Form *owner, forms::WinColor current);

} // namespace MainModule

namespace CommonDialog {

// The chosen file's path, or "" when cancelled. A chosen link is returned itself, not its
// target. filter holds name and pattern pairs separated by NUL characters. Without an
// initial folder the dialog starts where it last was.
QString ShowOpenFileDialog(const forms::Form *form, const QString &title, const QString &filter,
                           const QString &initialFolder = QString());

} // namespace CommonDialog
