#pragma once

// Where a shortcut's icon box goes and how large it is. Lengths are twips unless pixels are said.

#include <QPointF>
#include <QtGlobal>

namespace shortcuts {

// The gap between the icon box and its label.
inline constexpr double IconGap = 50;

// A load ends by drawing every shortcut's icon, unless a stretched wallpaper is shown: that
// draws them when it is first painted.
inline bool iconsDrawnAtLoadEnd(bool wallpaperShown, bool wallpaperStretched)
{
    return !wallpaperShown || !wallpaperStretched;
}

// A caption above 10 points gets the large icon; 10 itself is small.
inline bool isLargeCaption(double fontSize)
{
    return fontSize > 10;
}

// The side of the icon box in pixels.
inline int iconSidePixels(double fontSize, int largeIconSize)
{
    return isLargeCaption(fontSize) ? largeIconSize : 16;
}

// The box's Left and Top: left of the label with the gap, centred on the label's height.
inline QPointF iconBoxPosition(double labelLeft, double labelTop, double labelHeight,
                               double boxWidth, double boxHeight)
{
    return {labelLeft - boxWidth - IconGap, labelTop + labelHeight / 2 - boxHeight / 2};
}

// The record's copy of a font size: the nearest whole number, halves to even.
qint16 roundFontSize(double fontSize);

} // namespace shortcuts
