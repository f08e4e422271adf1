#include "core/shortcuts/SelectionOrder.h"

#include "core/containers/ContainerGeometry.h"
#include "core/ui/QuickSort.h"

#include <algorithm>

namespace shortcuts {

namespace {

// Added back from the sorted arrays' upper bound down to 0, each at the end: position 1 holds
// the last element and the last position the first.
QList<int> fromSorted(QList<int> sortedIndexes)
{
    std::reverse(sortedIndexes.begin(), sortedIndexes.end());
    return sortedIndexes;
}

} // namespace

QList<int> orderByCaption(const QList<int> &items, const QStringList &captions, bool ascending)
{
    if (items.size() <= 1 || captions.size() != items.size()) return items;
    QStringList names;
    names.reserve(captions.size());
    for (const QString &caption : captions)
        names.append(caption.toLower());
    QList<int> indexes = items;
    const int upper = static_cast<int>(names.size()) - 1;
    if (ascending)
        QuickSortStringsAscending(names, indexes, 0, upper);
    else
        QuickSortStringsDescending(names, indexes, 0, upper);
    return fromSorted(indexes);
}

QList<int> orderByTop(const QList<int> &items, const QList<double> &tops)
{
    if (items.size() <= 1 || tops.size() != items.size()) return items;
    QList<double> keys;
    keys.reserve(tops.size());
    for (double top : tops)
        keys.append(containers::roundLong(top));
    QList<int> indexes = items;
    QuickSortNumbers(keys, indexes, 0, static_cast<int>(keys.size()) - 1);
    return fromSorted(indexes);
}

} // namespace shortcuts
