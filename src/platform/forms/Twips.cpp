/*
 * Gives twips per screen pixel, from a test override when one is set, else from the primary
 * screen's logical DPI.
 */
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace forms {

namespace {
double g_override = 0;

double fromScreen(bool horizontal)
{
    if (g_override > 0) return g_override;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return 15.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // 1440 twips make an inch: at 96 DPI this gives 15; with no screen or no DPI, 15 is taken.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
} // namespace

double twipsPerPixelX()
{
    return fromScreen(true);
}
double twipsPerPixelY()
{
    return fromScreen(false);
}
void overrideTwipsPerPixel(double twipsPerPixel)
{
    g_override = twipsPerPixel;
}

} // namespace forms
