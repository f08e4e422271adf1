#include "platform/forms/PlaceGrid.h"

#include <algorithm>

namespace forms {

namespace {
// Pixels a side: about an icon with its caption.
constexpr int kCellShift = 6;
// Past this many cells a rectangle is cheaper kept apart than filed in each.
constexpr std::int64_t kMostCells = 64;
} // namespace

PlaceGrid::Cells PlaceGrid::cellsOf(const QRect &r)
{
    // Shifts round towards minus infinity, so places left of or above the holder file too.
    return {r.left() >> kCellShift, r.top() >> kCellShift, r.right() >> kCellShift,
            r.bottom() >> kCellShift};
}

bool PlaceGrid::wide(const QRect &r)
{
    return cellsOf(r).count() > kMostCells;
}

void PlaceGrid::take(std::vector<Control *> &from, Control *control)
{
    const auto it = std::find(from.begin(), from.end(), control);
    if (it == from.end()) return;
    *it = from.back();
    from.pop_back();
}

void PlaceGrid::refile(Control *control, const QRect &was, const QRect &now)
{
    if (!was.isEmpty()) {
        if (wide(was)) {
            take(m_wide, control);
        } else {
            const Cells c = cellsOf(was);
            for (int x = c.left; x <= c.right; ++x)
                for (int y = c.top; y <= c.bottom; ++y) {
                    const auto cell = m_cells.find(key(x, y));
                    if (cell == m_cells.end()) continue;
                    take(cell->second, control);
                    if (cell->second.empty()) m_cells.erase(cell);
                }
        }
    }
    if (now.isEmpty()) return;
    if (wide(now)) {
        m_wide.push_back(control);
        return;
    }
    const Cells c = cellsOf(now);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            m_cells[key(x, y)].push_back(control);
}

void PlaceGrid::collect(const QRect &area, std::vector<Control *> &out) const
{
    out.insert(out.end(), m_wide.begin(), m_wide.end());
    if (area.isEmpty()) return;
    const Cells c = cellsOf(area);
    // An area over more cells than are filled: the filled ones are fewer to look at.
    if (c.count() > std::int64_t(m_cells.size())) {
        for (const auto &[k, controls] : m_cells) {
            const int x = int(std::int32_t(std::uint32_t(k >> 32)));
            const int y = int(std::int32_t(std::uint32_t(k)));
            if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom)
                out.insert(out.end(), controls.begin(), controls.end());
        }
        return;
    }
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y) {
            const auto cell = m_cells.find(key(x, y));
            if (cell != m_cells.end())
                out.insert(out.end(), cell->second.begin(), cell->second.end());
        }
}

} // namespace forms
