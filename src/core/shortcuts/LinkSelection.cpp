/*
 * Keeps the ordered list and the membership set in step: every change touches both, and each add
 * checks the set first.
 */
#include "core/shortcuts/LinkSelection.h"

namespace shortcuts {

void LinkSelection::Remove(int index)
{
    const auto item = static_cast<qint16>(index);
    // The list is searched only when the set held the index.
    if (!m_members.remove(item)) return;
    m_items.removeOne(item);
}

void LinkSelection::AddFirst(int index)
{
    const auto item = static_cast<qint16>(index);
    if (m_members.contains(item)) return; // a key is never added twice
    m_members.insert(item);
    m_items.prepend(item);
}

void LinkSelection::Add(int index)
{
    const auto item = static_cast<qint16>(index);
    if (m_members.contains(item)) return;
    m_members.insert(item);
    m_items.append(item);
}

void LinkSelection::Clear()
{
    m_items.clear();
    m_members.clear();
}

} // namespace shortcuts
