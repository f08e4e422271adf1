#pragma once

#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace forms {

class Control;

// Controls filed under the cells of a grid that their rectangles meet, so that the ones at a
// point or in an area are found without walking all of them. A rectangle spanning many cells
// (a line across the holder) is kept apart and always handed out.
class PlaceGrid {
public:
    // Takes a control from where it was filed and files it under its new rectangle (an empty
    // one: nowhere).
    void refile(Control *control, const QRect &was, const QRect &now);
    // Appends the controls filed where the area lies: a control may come more than once, and
    // some only come near it.
    void collect(const QRect &area, std::vector<Control *> &out) const;

private:
    struct Cells {
        int left, top, right, bottom;
        std::int64_t count() const
        {
            return std::int64_t(right - left + 1) * std::int64_t(bottom - top + 1);
        }
    };
    static Cells cellsOf(const QRect &r);
    static bool wide(const QRect &r);
    static std::uint64_t key(int x, int y)
    {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    void take(std::vector<Control *> &from, Control *control);

    std::unordered_map<std::uint64_t, std::vector<Control *>> m_cells;
    std::vector<Control *> m_wide;
};

} // namespace forms
