#include "platform/forms/PlaceGrid.h"

#include "platform/forms/GridCells.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <queue>
#include <utility>

namespace forms {

using grid::cellsOf;
using grid::key;
using grid::wide;

PlaceGrid::Filing::~Filing()
{
    std::free(m_data);
}

PlaceGrid::Filing::Filing(Filing &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

PlaceGrid::Filing &PlaceGrid::Filing::operator=(Filing &&other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void PlaceGrid::Filing::put(Control *control)
{
    if (m_size == m_capacity) {
        // Exactly as many up to a few, then half as many again.
        const std::uint32_t capacity =
            m_capacity < 4 ? m_capacity + 1 : m_capacity + m_capacity / 2;
        void *grown = std::realloc(m_data, capacity * sizeof(Filed));
        if (!grown) throw std::bad_alloc();
        m_data = static_cast<Filed *>(grown);
        m_capacity = capacity;
    }
    const std::uint64_t rank = rankOf(control);
    Filed *place = std::upper_bound(m_data, m_data + m_size, rank,
                                    [](std::uint64_t r, const Filed &f) { return r < f.rank(); });
    std::memmove(place + 1, place, std::size_t(m_data + m_size - place) * sizeof(Filed));
    *place = {control};
    ++m_size;
}

void PlaceGrid::Filing::take(Control *control)
{
    Filed *at = std::lower_bound(m_data, m_data + m_size, rankOf(control),
                                 [](const Filed &f, std::uint64_t r) { return f.rank() < r; });
    if (at == m_data + m_size || at->control != control) return;
    std::memmove(at, at + 1, std::size_t(m_data + m_size - at - 1) * sizeof(Filed));
    if (--m_size == 0) {
        std::free(std::exchange(m_data, nullptr));
        m_capacity = 0;
    }
}

std::size_t PlaceGrid::homeOf(std::uint64_t key) const
{
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift);
}

const PlaceGrid::Cell *PlaceGrid::findCell(std::uint64_t key) const
{
    if (m_filled == 0) return nullptr;
    const std::size_t mask = m_cells.size() - 1;
    for (std::size_t i = homeOf(key);; i = (i + 1) & mask) {
        const Cell &cell = m_cells[i];
        if (cell.filing.empty()) return nullptr;
        if (cell.key == key) return &cell;
    }
}

PlaceGrid::Cell *PlaceGrid::findCell(std::uint64_t key)
{
    return const_cast<Cell *>(std::as_const(*this).findCell(key));
}

void PlaceGrid::grow()
{
    std::vector<Cell> old = std::move(m_cells);
    const std::size_t size = old.empty() ? 16 : old.size() * 2;
    m_cells = std::vector<Cell>(size);
    m_shift = 64 - std::countr_zero(size);
    const std::size_t mask = size - 1;
    for (Cell &cell : old) {
        if (cell.filing.empty()) continue;
        std::size_t i = homeOf(cell.key);
        while (!m_cells[i].filing.empty())
            i = (i + 1) & mask;
        m_cells[i].key = cell.key;
        m_cells[i].filing = std::move(cell.filing);
    }
}

// A new cell's filing is left empty for the caller to fill at once: empty, it marks the place
// free.
PlaceGrid::Filing &PlaceGrid::cellFor(std::uint64_t key)
{
    if (Cell *cell = findCell(key)) return cell->filing;
    // At most seven tenths full: the walks to a free place stay short.
    if ((m_filled + 1) * 10 > m_cells.size() * 7) grow();
    const std::size_t mask = m_cells.size() - 1;
    std::size_t i = homeOf(key);
    while (!m_cells[i].filing.empty())
        i = (i + 1) & mask;
    ++m_filled;
    m_cells[i].key = key;
    return m_cells[i].filing;
}

// A cell just emptied is freed. Those after it that would be found from its place move up into it,
// so that no walk from their homes meets a free place before them.
void PlaceGrid::emptyCell(Cell *cell)
{
    const std::size_t mask = m_cells.size() - 1;
    std::size_t hole = std::size_t(cell - m_cells.data());
    for (std::size_t j = (hole + 1) & mask; !m_cells[j].filing.empty(); j = (j + 1) & mask) {
        const std::size_t home = homeOf(m_cells[j].key);
        // Stays when its home lies after the hole, up to it, going round the end of the table.
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        m_cells[hole].key = m_cells[j].key;
        m_cells[hole].filing = std::move(m_cells[j].filing);
        hole = j;
    }
    m_cells[hole].filing = Filing();
    --m_filled;
}

void PlaceGrid::unfile(Control *control, const QRect &at)
{
    if (at.isEmpty()) return;
    if (wide(at)) return m_wide.take(control);
    const grid::Cells c = cellsOf(at);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y) {
            Cell *cell = findCell(key(x, y));
            if (!cell) continue;
            cell->filing.take(control);
            if (cell->filing.empty()) emptyCell(cell);
        }
}

void PlaceGrid::file(Control *control, const QRect &at)
{
    if (at.isEmpty()) return;
    if (wide(at)) return m_wide.put(control);
    const grid::Cells c = cellsOf(at);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            cellFor(key(x, y)).put(control);
}

const PlaceGrid::Filing *PlaceGrid::filingAt(std::uint64_t key) const
{
    const Cell *cell = findCell(key);
    return cell ? &cell->filing : nullptr;
}

std::vector<std::uint64_t> PlaceGrid::filledCells(const QRect &area) const
{
    std::vector<std::uint64_t> keys;
    if (area.isEmpty()) return keys;
    const grid::Cells c = cellsOf(area);
    // An area over more cells than are filled: the filled ones are fewer to look at.
    if (c.count() > std::int64_t(m_filled)) {
        for (const Cell &cell : m_cells) {
            if (cell.filing.empty()) continue;
            const QPoint at = grid::cellOf(cell.key);
            if (at.x() >= c.left && at.x() <= c.right && at.y() >= c.top && at.y() <= c.bottom)
                keys.push_back(cell.key);
        }
        return keys;
    }
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            if (findCell(key(x, y))) keys.push_back(key(x, y));
    return keys;
}

std::vector<const PlaceGrid::Filing *> PlaceGrid::filingsMeeting(const QRect &area) const
{
    std::vector<const Filing *> filings;
    if (!m_wide.empty()) filings.push_back(&m_wide);
    for (std::uint64_t k : filledCells(area))
        filings.push_back(filingAt(k));
    return filings;
}

void PlaceGrid::frontToBack(const QRect &area, const Visit &visit) const
{
    // The filings merged by rank from their front ends. A control filed in several cells has
    // one rank, so its entries come one after another.
    struct Walk {
        const Filed *first, *next; // next: one past the entry still to visit
    };
    std::vector<Walk> walks;
    for (const Filing *filing : filingsMeeting(area))
        walks.push_back({filing->data(), filing->data() + filing->size()});
    const auto behind = [&](std::size_t a, std::size_t b) {
        return walks[a].next[-1].rank() < walks[b].next[-1].rank();
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(behind)> fronts(behind);
    for (std::size_t i = 0; i < walks.size(); ++i)
        if (walks[i].next != walks[i].first) fronts.push(i);
    const Control *last = nullptr;
    while (!fronts.empty()) {
        const std::size_t i = fronts.top();
        fronts.pop();
        const Filed &f = *--walks[i].next;
        if (walks[i].next != walks[i].first) fronts.push(i);
        if (f.control == last) continue;
        last = f.control;
        if (!visit(f.control)) return;
    }
}

} // namespace forms
