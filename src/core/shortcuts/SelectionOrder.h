#pragma once

// The two reorderings of the selection that the sort and stack commands use. Both take the
// selection from position 1 to the last, with one key per position, and give it back in its
// new order from position 1: the first in the new order ends at the last position, where the
// commands' walks (last position to first) meet it first.

#include <QList>
#include <QStringList>

namespace shortcuts {

// By caption, lower-cased and compared by character code, A to Z or Z to A. Equal keys keep
// the order the quicksort leaves them in.
QList<int> orderByCaption(const QList<int> &items, const QStringList &captions, bool ascending);

// By Top rounded to whole twips, highest first.
QList<int> orderByTop(const QList<int> &items, const QList<double> &tops);

} // namespace shortcuts
