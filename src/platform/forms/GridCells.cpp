/*
 * Files each non-empty rectangle in the list of all, and then either in the wide list or under
 * every 64-pixel cell it meets.
 */
#include "platform/forms/GridCells.h"

namespace forms {

void RectCells::add(const QRect &r)
{
    if (r.isEmpty()) return;
    m_all.push_back(r);
    if (grid::wide(r)) {
        m_wide.push_back(r);
        return;
    }
    // For example, a rectangle from (0,0) to (100,10) spans cells 0 to 1 by 0 to 0, so it is filed
    // under two keys.
    const grid::Cells c = grid::cellsOf(r);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            m_cells[grid::key(x, y)].push_back(r);
}

const std::vector<QRect> *RectCells::inCell(std::uint64_t key) const
{
    const auto cell = m_cells.find(key);
    return cell == m_cells.end() ? nullptr : &cell->second;
}

} // namespace forms
