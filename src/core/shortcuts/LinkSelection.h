#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

namespace shortcuts {

// The selected shortcuts of the workspace, kept like the run-time's keyed collection: each
// item is a shortcut index, its key that index as decimal text, and no key occurs twice.
// Position 1 is the newest selection; commands walk from Count() down to 1, oldest first.
class LinkSelection {
public:
    static QString keyOf(int index) { return QString::number(index); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The item at position 1..Count().
    int Item(int position) const { return m_items.at(position - 1); }
    QString Key(int position) const { return keyOf(Item(position)); }
    bool Exists(int index) const { return m_members.contains(static_cast<qint16>(index)); }

    // Removes the item with the key of index; a missing key is ignored.
    void Remove(int index);
    // Inserts index before item 1 (or as the only item). The caller removes it first.
    void AddFirst(int index);
    // Appends index after the last item. The caller removes it first.
    void Add(int index);
    void Clear();

    // Newest first, as the positions run.
    const QList<qint16> &items() const { return m_items; }

private:
    QList<qint16> m_items;
    QSet<qint16> m_members; // spares the search of the list for an index that is not in it
};

} // namespace shortcuts
