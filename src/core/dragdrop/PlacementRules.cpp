/*
 * Position arithmetic for drops: snapping to grid lines, pulling an item back into its holder, and
 * deciding whether a container dragged far enough out becomes a window. keepLinkInside builds on
 * keepInside.
 */
#include "core/dragdrop/PlacementRules.h"

#include "core/containers/ContainerGeometry.h"
#include "core/containers/GridLines.h"

#include <algorithm>

namespace dragdrop {

using containers::roundLong;

std::optional<double> snapToGrid(double pos, std::span<const double> lines)
{
    const int k = containers::gridLineBefore(pos, lines);
    if (k < 0 || pos <= 0) return std::nullopt;
    return double(roundLong(lines[size_t(k)])) + 20;
}

Place keepInside(const Box &item, double holderWidth, double holderHeight, double topWhenAbove)
{
    Place p{item.left, item.top};
    if (p.top < 0) p.top = topWhenAbove;
    if (p.left < 0) p.left = 100;
    // Only the left edge is tested here, so an item whose left lies outside the 700-twip band can
    // still run past the right edge; keepLinkInside adds that check. With holder 5000 and an item
    // at 4500 that is 1000 wide, 4500 > 4300 moves it to 3900.
    if (p.left > holderWidth - 700) p.left = holderWidth - item.width - 100;
    if (p.top > holderHeight - 500) p.top = holderHeight - item.height - 100;
    return p;
}

Place keepLinkInside(const Box &label, double lead, double holderWidth, double holderHeight,
                     double topWhenAbove)
{
    const Box item{label.left - lead, label.top, label.width + lead, label.height};
    Place p = keepInside(item, holderWidth, holderHeight, topWhenAbove);
    // Holder 5000, label at 3000 and 2500 wide, lead 400: the box at 2600, 2900 wide, ends at
    // 5500. It moves to max(100, 2000) = 2000, and the label comes back at 2400.
    if (p.left + item.width > holderWidth) p.left = std::max(100.0, holderWidth - item.width - 100);
    return {p.left + lead, p.top};
}

std::optional<ScreenPoint> dragToDetachPlace(const Place &dropped, const Box &clamped,
                                             const Box &holder, double workspaceLeft,
                                             double workspaceTop)
{
    if (dropped.left < -(clamped.width + 500))
        return ScreenPoint{roundLong(workspaceLeft - clamped.width),
                           roundLong(workspaceTop + clamped.top)};
    if (dropped.left > holder.left + holder.width + 500)
        return ScreenPoint{roundLong(workspaceLeft + dropped.left),
                           roundLong(workspaceTop + clamped.top)};
    if (dropped.top > holder.top + holder.height + 500)
        return ScreenPoint{roundLong(workspaceLeft + clamped.left),
                           roundLong(workspaceTop + clamped.top + clamped.height)};
    return std::nullopt;
}

} // namespace dragdrop
