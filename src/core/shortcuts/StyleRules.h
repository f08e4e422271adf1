#pragma once

// The rules of shortcut styles and of the mini toolbar that sits above the selection.
// Lengths are twips.

#include <QPointF>
#include <QString>
#include <optional>

namespace shortcuts {

// The whole font size an answer to "New Size:" gives: a plain decimal number (optional sign,
// digits, an optional "." fraction), trimmed, rounded to the nearest whole number with halves
// to even. Thousands separators, hexadecimal, exponents and anything else are not numbers;
// nor is a value outside the 16-bit range the size is kept in.
std::optional<int> sizeFromAnswer(const QString &answer);

// A label refuses a font size of zero or below, or above the largest size a font offers.
inline constexpr double LargestFontSize = 2160;
inline bool labelAcceptsFontSize(double points)
{
    return points > 0 && points <= LargestFontSize;
}

// The strip of style buttons above the topmost selected shortcut.
inline constexpr double LinkToolbarWidth = 1560;
// Its top-left corner for a topmost label at (linkLeft, linkTop) on a surface surfaceWidth
// wide: 370 above the label and 400 left of it, kept from the surface's left and right edges
// (not from its top).
QPointF linkToolbarPosition(double linkLeft, double linkTop, double surfaceWidth,
                            double stripWidth = LinkToolbarWidth);

} // namespace shortcuts
