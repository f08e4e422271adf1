#pragma once

#include <QString>

namespace forms {

// App: the program's folder and version.
class AppInfo {
public:
    // The executable's folder, without a trailing separator.
    QString Path() const;
    // Tests point the program folder at a temp folder with its assets; "" restores.
    void setPath(const QString &path);
    int Major() const { return 2; }
    int Minor() const { return 4; }
    int Revision() const { return 9; }
};
AppInfo &App();

// Screen: the primary screen in twips.
namespace Screen {
double Width();
double Height();
double TwipsPerPixelX();
double TwipsPerPixelY();
} // namespace Screen

} // namespace forms
