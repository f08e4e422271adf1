/*
 * Counts the alignment grid's lines for an extent and finds which gap between two lines holds a
 * position.
 */
#include "core/containers/GridLines.h"

#include "core/containers/ContainerGeometry.h"

#include <cmath>

namespace containers {

int gridLinesAfterFirst(double extent, double spacing)
{
    if (spacing == 0) return 0;
    // Extent 1000 with spacing 400 gives 2.5, rounded to 2.
    return roundLong(std::fabs(extent / spacing));
}

int gridLineBefore(double pos, std::span<const double> lines)
{
    for (size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] < pos && pos < lines[k + 1]) return static_cast<int>(k);
    return -1;
}

} // namespace containers
