/*
 * Maps the SpecialFolder numbers to Qt's writable standard locations; Home and any unknown number
 * give the home folder. The result is absolute and ends with '/'; an empty location gives an empty
 * string.
 */
#include "ui/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace MainModule {

QString GetSpecialFolderPath(int csidl)
{
    QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
    switch (csidl) {
    case Desktop:
        location = QStandardPaths::DesktopLocation;
        break;
    case Documents:
        location = QStandardPaths::DocumentsLocation;
        break;
    case AppData:
        location = QStandardPaths::GenericDataLocation;
        break;
    case Pictures:
        location = QStandardPaths::PicturesLocation;
        break;
    default:
        break;
    }
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QString() : QDir(path).absolutePath() + QLatin1Char('/');
}

} // namespace MainModule
