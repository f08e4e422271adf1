#pragma once

#include "core/dragdrop/PlacementRules.h"

#include <QString>

#include <optional>
#include <span>

namespace dragdrop {

// Rules of dragging a shortcut by its label. Lengths are twips of the shortcut's container.

// The dragged shortcut: its icon box and its label's right edge.
struct DraggedStrip {
    double iconLeft = 0, iconTop = 0, iconHeight = 0;
    double labelRight = 0;
};

// Another shortcut: its icon box and its label's left edge.
struct TradeCandidate {
    double iconLeft = 0, iconTop = 0, iconHeight = 0;
    double labelLeft = 0;
};

// Whether the dragged shortcut would trade places with the candidate: the strip from the
// dragged icon's left edge to its label's right edge overlaps the strip from the candidate's
// icon to its label, and the two icons overlap in height. Every comparison is strict.
bool coversForTrade(const DraggedStrip &dragged, const TradeCandidate &candidate);

struct LineEnds {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const LineEnds &) const = default;
};

// The line from the centre of the dragged icon's place at the press to the centre of the
// marked shortcut's icon. When the two lie in one column the line ends at the centre of the
// marked label instead, so that it never shrinks to a vertical stroke over the icons.
LineEnds tradeLine(const Box &startIcon, const Box &markedIcon, double markedLabelCentreX);

// The Left a dropped label takes from the first neighbour (in index order) whose Left lies
// less than 300 twips from its own; nothing when none does.
std::optional<double> snapToNeighbour(double left, std::span<const double> neighbourLefts);

// The tooltip of a hovered shortcut. A web address shows itself; any other target its size
// and folder, or the folder alone when sizeText is empty or "0". `path` is the target with an
// "@" already resolved; sizeText is its formatted length, empty when it cannot be read.
QString hoverTooltip(float linkType, const QString &path, const QString &sizeText);

} // namespace dragdrop
