#include "platform/forms/PlaceGrid.h"

#include "platform/forms/GridCells.h"

#include <algorithm>
#include <queue>

namespace forms {

using grid::cellsOf;
using grid::key;
using grid::wide;

// A control comes to the front far more often than anywhere else: its place is then the end.
void PlaceGrid::put(Filing &into, Control *control, std::uint64_t rank, const QRect &at)
{
    const auto place = std::upper_bound(into.begin(), into.end(), rank,
                                        [](std::uint64_t r, const Filed &f) { return r < f.rank; });
    into.insert(place, {rank, control, at});
}

void PlaceGrid::take(Filing &from, Control *control, std::uint64_t rank)
{
    const auto at = std::lower_bound(from.begin(), from.end(), rank,
                                     [](const Filed &f, std::uint64_t r) { return f.rank < r; });
    if (at != from.end() && at->control == control) from.erase(at);
}

void PlaceGrid::rerank(Filing &in, Control *control, std::uint64_t was, std::uint64_t now,
                       const QRect &filed)
{
    const auto at = std::lower_bound(in.begin(), in.end(), was,
                                     [](const Filed &f, std::uint64_t r) { return f.rank < r; });
    if (at == in.end() || at->control != control) return put(in, control, now, filed);
    const auto to = std::upper_bound(in.begin(), in.end(), now,
                                     [](std::uint64_t r, const Filed &f) { return r < f.rank; });
    // Moved within the filing, in one pass over the entries between its two places.
    at->rank = now;
    if (to <= at)
        std::rotate(to, at, at + 1);
    else
        std::rotate(at, at + 1, to);
}

void PlaceGrid::rerank(Control *control, std::uint64_t was, std::uint64_t now, const QRect &at)
{
    if (at.isEmpty()) return;
    if (wide(at)) return rerank(m_wide, control, was, now, at);
    const grid::Cells c = cellsOf(at);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            rerank(m_cells[key(x, y)], control, was, now, at);
}

void PlaceGrid::unfile(Control *control, std::uint64_t rank, const QRect &at)
{
    if (at.isEmpty()) return;
    if (wide(at)) return take(m_wide, control, rank);
    const grid::Cells c = cellsOf(at);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y) {
            const auto cell = m_cells.find(key(x, y));
            if (cell == m_cells.end()) continue;
            take(cell->second, control, rank);
            if (cell->second.empty()) m_cells.erase(cell);
        }
}

void PlaceGrid::file(Control *control, std::uint64_t rank, const QRect &at)
{
    if (at.isEmpty()) return;
    if (wide(at)) return put(m_wide, control, rank, at);
    const grid::Cells c = cellsOf(at);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            put(m_cells[key(x, y)], control, rank, at);
}

const PlaceGrid::Filing *PlaceGrid::filingAt(std::uint64_t key) const
{
    const auto cell = m_cells.find(key);
    return cell == m_cells.end() ? nullptr : &cell->second;
}

std::vector<std::uint64_t> PlaceGrid::filledCells(const QRect &area) const
{
    std::vector<std::uint64_t> keys;
    if (area.isEmpty()) return keys;
    const grid::Cells c = cellsOf(area);
    // An area over more cells than are filled: the filled ones are fewer to look at.
    if (c.count() > std::int64_t(m_cells.size())) {
        for (const auto &[k, filing] : m_cells) {
            const QPoint at = grid::cellOf(k);
            if (at.x() >= c.left && at.x() <= c.right && at.y() >= c.top && at.y() <= c.bottom)
                keys.push_back(k);
        }
        return keys;
    }
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            if (m_cells.contains(key(x, y))) keys.push_back(key(x, y));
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
        return walks[a].next[-1].rank < walks[b].next[-1].rank;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(behind)> fronts(behind);
    for (std::size_t i = 0; i < walks.size(); ++i)
        if (walks[i].next != walks[i].first) fronts.push(i);
    bool visited = false;
    std::uint64_t lastRank = 0;
    while (!fronts.empty()) {
        const std::size_t i = fronts.top();
        fronts.pop();
        const Filed &f = *--walks[i].next;
        if (walks[i].next != walks[i].first) fronts.push(i);
        if (visited && f.rank == lastRank) continue;
        visited = true;
        lastRank = f.rank;
        if (!visit(f.control, f.at)) return;
    }
}

} // namespace forms
