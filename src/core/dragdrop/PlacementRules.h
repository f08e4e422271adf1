#pragma once

#include <QtGlobal>

#include <optional>
#include <span>

namespace dragdrop {

// Position rules for items dropped after a mouse move. Lengths are twips.

// A container's Left (or Top) snapped to the grid: 20 twips right of the grid line before it,
// when a further line lies after it and the position is above 0; otherwise it stays.
std::optional<double> snapToGrid(double pos, std::span<const double> lines);

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

struct Place {
    double left = 0, top = 0;
    bool operator==(const Place &) const = default;
};

// Pulls an item back inside the control that holds it (holderWidth x holderHeight). An item
// above the holder goes to `topWhenAbove` (0, or just below the move grip for a shortcut on the
// workspace); one left of it to 100; one within 700 twips of the right edge or 500 of the
// bottom so that 100 twips are left there. An item wider than its holder may end left of 0.
Place keepInside(const Box &item, double holderWidth, double holderHeight, double topWhenAbove);

// The same for a shortcut, whose icon box lies `lead` twips left of its label (the box and the
// gap): the box counts as part of it on the left, and a caption that runs past the right edge
// is pulled in as far as the box stays inside. Returns the label's place.
Place keepLinkInside(const Box &label, double lead, double holderWidth, double holderHeight,
                     double topWhenAbove);

struct ScreenPoint {
    qint32 x = 0, y = 0;
    bool operator==(const ScreenPoint &) const = default;
};

// Where a container dragged well outside the workspace opens as a window of its own, judged on
// its position before keepInside (`dropped`, rounded) and placed from the clamped one: wholly
// more than 500 twips past the left edge, or more than 500 past the right or the bottom edge of
// its holder. Past the top, or nearer, it is not detached.
std::optional<ScreenPoint> dragToDetachPlace(const Place &dropped, const Box &clamped,
                                             const Box &holder, double workspaceLeft,
                                             double workspaceTop);

} // namespace dragdrop
