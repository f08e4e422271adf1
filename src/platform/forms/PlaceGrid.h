#pragma once

#include "platform/forms/Control.h"

#include <QRect>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace forms {

class Control;

// Controls filed under the cells of a grid that their rectangles meet, so that the ones at a
// point or in an area are found without walking all of them. A rectangle spanning many cells
// (a line across the holder) is kept apart and always handed out. Each control is filed with
// its rank in the stack (higher: nearer the front), and each cell keeps its controls by rank,
// so that a walk from the front can stop once the controls it met cover what it looks for.
// Neither the ranks nor the rectangles are kept here: each control keeps its rank (given it
// before it is filed, changed only while it is not) and the caller its rectangle, one copy
// however many cells it spans (thousands of controls, each under a few cells).
class PlaceGrid {
public:
    PlaceGrid() = default;
    PlaceGrid(const PlaceGrid &) = delete;
    PlaceGrid &operator=(const PlaceGrid &) = delete;

    // Files a control under a rectangle (an empty one: nowhere), and takes it away again with
    // the same rectangle, both at its rank.
    void file(Control *control, const QRect &at);
    void unfile(Control *control, const QRect &at);
    void refile(Control *control, const QRect &was, const QRect &now)
    {
        unfile(control, was);
        file(control, now);
    }
    // Hands the controls filed where the area lies to visit, each once, from the front to the
    // back, until visit answers false. Some only come near the area.
    using Visit = std::function<bool(Control *)>;
    void frontToBack(const QRect &area, const Visit &visit) const;

    struct Filed {
        Control *control;
        std::uint64_t rank() const { return rankOf(control); }
    };
    // The controls filed under one cell, back to front, in one block about their number: most
    // cells hold a few.
    class Filing {
    public:
        Filing() = default;
        ~Filing();
        Filing(Filing &&other) noexcept;
        Filing &operator=(Filing &&other) noexcept;
        Filing(const Filing &) = delete;
        Filing &operator=(const Filing &) = delete;

        const Filed *data() const { return m_data; }
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        const Filed *begin() const { return m_data; }
        const Filed *end() const { return m_data + m_size; }
        std::reverse_iterator<const Filed *> rbegin() const
        {
            return std::reverse_iterator<const Filed *>(end());
        }
        std::reverse_iterator<const Filed *> rend() const
        {
            return std::reverse_iterator<const Filed *>(begin());
        }
        // A control comes to the front far more often than anywhere else: its place is then
        // the end.
        void put(Control *control);
        void take(Control *control);

    private:
        Filed *m_data = nullptr;
        std::uint32_t m_size = 0, m_capacity = 0;
    };
    // The controls filed under a cell (nullptr: none), and those kept apart.
    const Filing *filingAt(std::uint64_t key) const;
    const Filing &keptApart() const { return m_wide; }
    // The keys of the cells filled where the area lies.
    std::vector<std::uint64_t> filledCells(const QRect &area) const;

private:
    static std::uint64_t rankOf(const Control *control) { return control->m_layerRank; }
    // The cells filled where the area lies, and the controls kept apart when there are any.
    std::vector<const Filing *> filingsMeeting(const QRect &area) const;

    // The filled cells in one table, by the hash of their keys from there on (the next free
    // place): no block a cell but its filing's. An empty filing marks a free place.
    struct Cell {
        std::uint64_t key = 0;
        Filing filing;
    };
    std::size_t homeOf(std::uint64_t key) const;
    Cell *findCell(std::uint64_t key);
    const Cell *findCell(std::uint64_t key) const;
    Filing &cellFor(std::uint64_t key);
    void emptyCell(Cell *cell);
    void grow();
    std::vector<Cell> m_cells; // a power of two long, or empty
    std::size_t m_filled = 0;
    int m_shift = 64;
    Filing m_wide;
};

} // namespace forms
