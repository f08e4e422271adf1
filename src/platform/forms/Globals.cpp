/*
 * Gives the program folder through the system services, and the primary screen's size in twips as
 * its pixels times twips per pixel.
 */
#include "platform/forms/Globals.h"

#include "platform/forms/Twips.h"
#include "platform/system/Services.h"

#include <QCoreApplication>

namespace forms {

QString AppInfo::Path() const
{
    return sys::programFolder();
}

void AppInfo::setPath(const QString &path)
{
    sys::setProgramFolder(path);
}

AppInfo &App()
{
    static AppInfo app;
    return app;
}

namespace Screen {
static QSize pixels()
{
    sys::Screen *screen = sys::services().screen;
    // With no screen service set, 1024 by 768 pixels are taken, so Width() is 1024 times
    // twipsPerPixelX().
    return screen ? screen->sizePixels() : QSize(1024, 768);
}
double Width()
{
    return pixels().width() * twipsPerPixelX();
}
double Height()
{
    return pixels().height() * twipsPerPixelY();
}
double TwipsPerPixelX()
{
    return twipsPerPixelX();
}
double TwipsPerPixelY()
{
    return twipsPerPixelY();
}
} // namespace Screen

} // namespace forms
