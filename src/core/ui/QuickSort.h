#pragma once

#include <QList>
#include <QStringList>

// In-place quicksorts of array[l..r]; every swap is repeated in indexArray at the same
// positions, so indexArray ends up as the permutation applied. The pivot is the element at
// (l + r) / 2 rounded half to even, which decides the final order of equal elements.
// Bounds outside either array sort nothing.
void QuickSortNumbers(QList<double> &iArray, QList<int> &indexArray, int l, int r);
// Strings compare by character code, so case matters ("B" sorts before "a").
void QuickSortStringsAscending(QStringList &sarray, QList<int> &indexArray, int inLow, int inHi);
void QuickSortStringsDescending(QStringList &sarray, QList<int> &indexArray, int inLow, int inHi);
