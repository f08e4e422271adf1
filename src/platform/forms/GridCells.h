#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace forms {

// The grid that places on a holder are filed by: square cells of 64 pixels, about an icon
// with its caption, numbered from the holder's origin (negative left of and above it).
namespace grid {

constexpr int CellShift = 6;
// Past this many cells a rectangle is cheaper kept apart than filed in each.
constexpr std::int64_t MostCells = 64;

struct Cells {
    int left, top, right, bottom;
    std::int64_t count() const
    {
        return std::int64_t(right - left + 1) * std::int64_t(bottom - top + 1);
    }
};

// Shifts round towards minus infinity, so places left of or above the holder file too.
inline Cells cellsOf(const QRect &r)
{
    return {r.left() >> CellShift, r.top() >> CellShift, r.right() >> CellShift,
            r.bottom() >> CellShift};
}
inline bool wide(const QRect &r)
{
    return cellsOf(r).count() > MostCells;
}
inline std::uint64_t key(int x, int y)
{
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
}
inline QRect cellArea(int x, int y)
{
    constexpr int side = 1 << CellShift;
    return QRect(x * side, y * side, side, side);
}
// The cell a key names, as its column and row.
inline QPoint cellOf(std::uint64_t key)
{
    return {int(std::int32_t(std::uint32_t(key >> 32))), int(std::int32_t(std::uint32_t(key)))};
}
inline QRect cellArea(std::uint64_t key)
{
    const QPoint cell = cellOf(key);
    return cellArea(cell.x(), cell.y());
}

} // namespace grid

// Rectangles filed under the cells they meet, to find those near a rectangle without walking
// all of them.
class RectCells {
public:
    void add(const QRect &r);
    // Hands visit every rectangle that may meet r (one under several of its cells more than
    // once), until visit answers false; answers whether it went through all.
    template <class Visit> bool near(const QRect &r, Visit &&visit) const
    {
        if (grid::wide(r)) {
            for (const QRect &a : m_all)
                if (!visit(a)) return false;
            return true;
        }
        for (const QRect &a : m_wide)
            if (!visit(a)) return false;
        const grid::Cells c = grid::cellsOf(r);
        for (int x = c.left; x <= c.right; ++x)
            for (int y = c.top; y <= c.bottom; ++y)
                if (const std::vector<QRect> *cell = inCell(grid::key(x, y)))
                    for (const QRect &a : *cell)
                        if (!visit(a)) return false;
        return true;
    }

private:
    // Those filed under a cell, without the wide ones (nullptr: none).
    const std::vector<QRect> *inCell(std::uint64_t key) const;

    std::unordered_map<std::uint64_t, std::vector<QRect>> m_cells;
    std::vector<QRect> m_wide, m_all; // those over many cells, and all
};

} // namespace forms
