#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace forms {

class Control;

// Controls filed under the cells of a grid that their rectangles meet, so that the ones at a
// point or in an area are found without walking all of them. A rectangle spanning many cells
// (a line across the holder) is kept apart and always handed out. Each control is filed with
// its rank in the stack (higher: nearer the front), and each cell keeps its controls by rank,
// so that a walk from the front can stop once the controls it met cover what it looks for.
class PlaceGrid {
public:
    // Files a control under a rectangle (an empty one: nowhere), and takes it away again with
    // the same rank and rectangle.
    void file(Control *control, std::uint64_t rank, const QRect &at);
    void unfile(Control *control, std::uint64_t rank, const QRect &at);
    void refile(Control *control, std::uint64_t rank, const QRect &was, const QRect &now)
    {
        unfile(control, rank, was);
        file(control, rank, now);
    }
    // Hands the controls filed where the area lies to visit, each once, from the front to the
    // back, until visit answers false. Some only come near the area. Where goesOn is given, the
    // controls of a cell are handed on only while it answers true for the cell's area.
    void frontToBack(const QRect &area, const std::function<bool(Control *)> &visit,
                     const std::function<bool(const QRect &)> &goesOn = {}) const;

private:
    struct Cells {
        int left, top, right, bottom;
        std::int64_t count() const
        {
            return std::int64_t(right - left + 1) * std::int64_t(bottom - top + 1);
        }
    };
    struct Filed {
        std::uint64_t rank;
        Control *control;
    };
    using Filing = std::vector<Filed>; // back to front
    static Cells cellsOf(const QRect &r);
    static bool wide(const QRect &r);
    static std::uint64_t key(int x, int y)
    {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    static void put(Filing &into, Control *control, std::uint64_t rank);
    static void take(Filing &from, Control *control, std::uint64_t rank);
    // The cells filled where the area lies, with their areas (none for the wide ones).
    struct Meeting {
        const Filing *filing;
        QRect cell;
    };
    std::vector<Meeting> filingsMeeting(const QRect &area) const;

    std::unordered_map<std::uint64_t, Filing> m_cells;
    Filing m_wide;
};

} // namespace forms
