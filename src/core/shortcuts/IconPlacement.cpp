/*
 * Rounds a caption's font size into the record's qint16; sizes that are not finite give 0.
 */
#include "core/shortcuts/IconPlacement.h"

#include <algorithm>
#include <cmath>

namespace shortcuts {

qint16 roundFontSize(double fontSize)
{
    if (!std::isfinite(fontSize)) return 0;
    // Clamped to the qint16 range first; with the default rounding mode 10.5 gives 10 and 11.5
    // gives 12.
    const double r = std::nearbyint(std::clamp(fontSize, -32768.0, 32767.0));
    return static_cast<qint16>(r);
}

} // namespace shortcuts
