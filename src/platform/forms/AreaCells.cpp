/*
 * Keeps the area's rectangles in a grid and gives a cell a leftover region of its own only when
 * cutIn first touches it; until then, meetsIn answers from the original rectangles.
 */
#include "platform/forms/AreaCells.h"

namespace forms {

AreaCells::AreaCells(const QRegion &area)
{
    for (const QRect &r : area)
        m_rects.add(r);
}

bool AreaCells::meetsIn(const QRect &cell, std::uint64_t key, const QRect &r) const
{
    const QRect part = r & cell;
    if (part.isEmpty()) return false;
    const auto left = m_left.find(key);
    // A cell already cut answers from what is left of it.
    if (left != m_left.end()) return left->second.intersects(part);
    return !m_rects.near(part, [&](const QRect &a) { return !a.intersects(part); });
}

bool AreaCells::cutIn(const QRect &cell, std::uint64_t key, const QRect &r)
{
    const auto [left, fresh] = m_left.try_emplace(key);
    // The first cut of a cell builds its region from the area's rectangles that meet the cell,
    // each clipped to the cell, before r is taken out.
    if (fresh)
        m_rects.near(cell, [&](const QRect &a) {
            if (a.intersects(cell)) left->second += a & cell;
            return true;
        });
    left->second -= r & cell;
    return !left->second.isEmpty();
}

} // namespace forms
