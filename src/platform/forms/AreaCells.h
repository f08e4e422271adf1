#pragma once

#include "platform/forms/GridCells.h"

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <unordered_map>

namespace forms {

// An area to repaint, kept a cell of the grid at a time while the opaque controls met cut
// parts of it away: a test or a cut works on the few rectangles of one cell, and a cell whose
// part is all cut away is done with. (Kept whole, a region cut by hundreds of opaque labels
// holds thousands of rectangles, and each test would walk them all.)
class AreaCells {
public:
    explicit AreaCells(const QRegion &area);

    // Whether r meets what is left of the area within a cell (its area and grid key).
    bool meetsIn(const QRect &cell, std::uint64_t key, const QRect &r) const;
    // Takes r out of the area within a cell; answers whether anything is left there.
    bool cutIn(const QRect &cell, std::uint64_t key, const QRect &r);

private:
    RectCells m_rects;
    std::unordered_map<std::uint64_t, QRegion> m_left; // the cells cut so far
};

} // namespace forms
