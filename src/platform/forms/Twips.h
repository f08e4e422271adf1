#pragma once

#include <cmath>

namespace forms {

// Positions are kept in twips exactly as set; widgets are placed at the rounded pixel.
double twipsPerPixelX();
double twipsPerPixelY();

// Rounds halves away from zero, so a twip value and its negative land symmetrically.
inline int twipsToPixels(double twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}
inline int twipsToPixelsX(double twips)
{
    return twipsToPixels(twips, twipsPerPixelX());
}
inline int twipsToPixelsY(double twips)
{
    return twipsToPixels(twips, twipsPerPixelY());
}
inline double pixelsToTwipsX(double pixels)
{
    return pixels * twipsPerPixelX();
}
inline double pixelsToTwipsY(double pixels)
{
    return pixels * twipsPerPixelY();
}

// Tests pin the scale (15 twips per pixel is 96 DPI); 0 returns to the screen's own.
void overrideTwipsPerPixel(double twipsPerPixel);

} // namespace forms
