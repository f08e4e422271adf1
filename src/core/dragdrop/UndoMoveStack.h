#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

namespace dragdrop {

// Where a container stood before it was pressed to be moved.
struct UndoMoveEntry {
    float Left = 0;
    float Top = 0;
    qint16 Index = 0;

    bool operator==(const UndoMoveEntry &) const = default;
};

// The last ten container moves, newest on top; an eleventh push drops the oldest.
class UndoMoveStack {
public:
    static constexpr int Capacity = 10;

    void push(const UndoMoveEntry &entry);
    // The newest entry, taken off the stack; nothing when it is empty.
    std::optional<UndoMoveEntry> pop();
    int count() const { return m_count; }
    // Entry i, the oldest at 0.
    const UndoMoveEntry &at(int i) const { return m_slots.at(size_t(i)); }

private:
    // One slot more than the stack holds: dropping the oldest copies each slot down by one.
    std::array<UndoMoveEntry, Capacity + 1> m_slots{};
    int m_count = 0;
};

} // namespace dragdrop
