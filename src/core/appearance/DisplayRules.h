#pragma once

#include <QStringView>
#include <optional>

namespace appearance {

// The largest icon the shortcuts are drawn with, in pixels.
inline constexpr int MaxLargeIconSize = 256;

// Whether shortcuts can be drawn with icons of that many pixels.
bool isIconSize(double pixels);

// The large-icon size typed in the display properties: a number, rounded halves to even.
// Nothing for an empty field, for text that is not a number, and for a size no icon can have
// (below 1 or above MaxLargeIconSize pixels), which would leave the shortcuts without icons or
// ask for icon images of gigabytes.
std::optional<int> iconSizeFrom(QStringView text);

} // namespace appearance
