/*
 * A fixed array used as a bounded stack: push writes at m_count and pop reads back from there, so
 * entries come out newest first.
 */
#include "core/dragdrop/UndoMoveStack.h"

namespace dragdrop {

void UndoMoveStack::push(const UndoMoveEntry &entry)
{
    if (m_count == Capacity) {
        for (int i = 0; i < Capacity; ++i)
            m_slots[size_t(i)] = m_slots[size_t(i) + 1];
        m_count = Capacity - 1;
    }
    m_slots[size_t(m_count)] = entry;
    ++m_count;
}

std::optional<UndoMoveEntry> UndoMoveStack::pop()
{
    if (m_count == 0) return std::nullopt;
    --m_count;
    return m_slots[size_t(m_count)];
}

} // namespace dragdrop
