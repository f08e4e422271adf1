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
    // The same control, filed where it is, takes a new rank.
    void rerank(Control *control, std::uint64_t was, std::uint64_t now, const QRect &at);
    // Hands the controls filed where the area lies to visit, each once with the rectangle it is
    // filed under, from the front to the back, until visit answers false. Some only come near
    // the area.
    using Visit = std::function<bool(Control *, const QRect &filed)>;
    void frontToBack(const QRect &area, const Visit &visit) const;

    // The rectangle is kept with each filing: a walk that tests thousands of controls against
    // an area then reads nothing of the controls themselves.
    struct Filed {
        std::uint64_t rank;
        Control *control;
        QRect at;
    };
    using Filing = std::vector<Filed>; // back to front
    // The controls filed under a cell (nullptr: none), and those kept apart.
    const Filing *filingAt(std::uint64_t key) const;
    const Filing &keptApart() const { return m_wide; }
    // The keys of the cells filled where the area lies.
    std::vector<std::uint64_t> filledCells(const QRect &area) const;

private:
    // The cells filled where the area lies, and the controls kept apart when there are any.
    std::vector<const Filing *> filingsMeeting(const QRect &area) const;
    static void put(Filing &into, Control *control, std::uint64_t rank, const QRect &at);
    static void take(Filing &from, Control *control, std::uint64_t rank);
    static void rerank(Filing &in, Control *control, std::uint64_t was, std::uint64_t now,
                       const QRect &filed);

    std::unordered_map<std::uint64_t, Filing> m_cells;
    Filing m_wide;
};

} // namespace forms
