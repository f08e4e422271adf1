/*
 * Rounds a typed number to a whole icon size and accepts it only between 1 and MaxLargeIconSize.
 */
#include "core/appearance/DisplayRules.h"

#include "storage/ValueForms.h"

#include <cmath>

namespace appearance {

bool isIconSize(double pixels)
{
    return pixels >= 1 && pixels <= MaxLargeIconSize;
}

std::optional<int> iconSizeFrom(QStringView text)
{
    const std::optional<double> number = storage::parseNumber(text);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // So 0.5 becomes 0 and is refused, while 256.4 becomes 256.
    const double size = std::nearbyint(*number); // halves to even
    if (!isIconSize(size)) return std::nullopt;
    return static_cast<int>(size);
}

} // namespace appearance
