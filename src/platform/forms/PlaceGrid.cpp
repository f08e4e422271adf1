#include "platform/forms/PlaceGrid.h"

#include <algorithm>
#include <queue>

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

// A control comes to the front far more often than anywhere else: its place is then the end.
void PlaceGrid::put(Filing &into, Control *control, std::uint64_t rank)
{
    const auto at = std::upper_bound(into.begin(), into.end(), rank,
                                     [](std::uint64_t r, const Filed &f) { return r < f.rank; });
    into.insert(at, {rank, control});
}

void PlaceGrid::take(Filing &from, Control *control, std::uint64_t rank)
{
    const auto at = std::lower_bound(from.begin(), from.end(), rank,
                                     [](const Filed &f, std::uint64_t r) { return f.rank < r; });
    if (at != from.end() && at->control == control) from.erase(at);
}

void PlaceGrid::unfile(Control *control, std::uint64_t rank, const QRect &at)
{
    if (at.isEmpty()) return;
    if (wide(at)) return take(m_wide, control, rank);
    const Cells c = cellsOf(at);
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
    if (wide(at)) return put(m_wide, control, rank);
    const Cells c = cellsOf(at);
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y)
            put(m_cells[key(x, y)], control, rank);
}

std::vector<PlaceGrid::Meeting> PlaceGrid::filingsMeeting(const QRect &area) const
{
    constexpr int side = 1 << kCellShift;
    const auto cellAt = [](int x, int y) { return QRect(x * side, y * side, side, side); };
    std::vector<Meeting> filings;
    if (!m_wide.empty()) filings.push_back({&m_wide, QRect()});
    if (area.isEmpty()) return filings;
    const Cells c = cellsOf(area);
    // An area over more cells than are filled: the filled ones are fewer to look at.
    if (c.count() > std::int64_t(m_cells.size())) {
        for (const auto &[k, filing] : m_cells) {
            const int x = int(std::int32_t(std::uint32_t(k >> 32)));
            const int y = int(std::int32_t(std::uint32_t(k)));
            if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom)
                filings.push_back({&filing, cellAt(x, y)});
        }
        return filings;
    }
    for (int x = c.left; x <= c.right; ++x)
        for (int y = c.top; y <= c.bottom; ++y) {
            const auto cell = m_cells.find(key(x, y));
            if (cell != m_cells.end()) filings.push_back({&cell->second, cellAt(x, y)});
        }
    return filings;
}

void PlaceGrid::frontToBack(const QRect &area, const std::function<bool(Control *)> &visit,
                            const std::function<bool(const QRect &)> &goesOn) const
{
    // The filings merged by rank from their front ends. A control filed in several cells has
    // one rank, so its entries come one after another.
    struct Walk {
        const Filed *first, *next; // next: one past the entry still to visit
        QRect cell;
    };
    std::vector<Walk> walks;
    for (const Meeting &m : filingsMeeting(area))
        walks.push_back({m.filing->data(), m.filing->data() + m.filing->size(), m.cell});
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
        if (walks[i].next != walks[i].first &&
            (!goesOn || walks[i].cell.isNull() || goesOn(walks[i].cell)))
            fronts.push(i);
        if (visited && f.rank == lastRank) continue;
        visited = true;
        lastRank = f.rank;
        if (!visit(f.control)) return;
    }
}

} // namespace forms
