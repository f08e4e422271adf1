/*
 * One templated routine does the sorting for all three entry points, which differ only in the
 * comparison they pass; index is swapped in step with the data, so the caller reads the applied
 * permutation from it.
 */
#include "core/ui/QuickSort.h"

#include <utility>

namespace {

int pivotIndex(int l, int r)
{
    // Example: l = 0, r = 3 gives sum 3 and half 1, which is odd, so the pivot is 2; l = 0, r = 5
    // gives half 2, which is kept.
    const int sum = l + r;
    const int half = sum / 2;
    if (sum % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

template <typename T, typename Less>
void quickSort(QList<T> &a, QList<int> &index, int l, int r, Less less)
{
    if (l < 0 || r >= a.size() || r >= index.size()) return;
    // The smaller half recurses and the larger one loops, so the stack stays shallow on
    // unlucky input; the halves are disjoint, so the order of work changes nothing.
    while (l < r) {
        // The pivot is copied, so swaps that move its element do not change what the scans compare
        // against.
        const T pivot = a[pivotIndex(l, r)];
        int i = l, j = r;
        while (i <= j) {
            // The scans stop at r and l, so they never leave the range even where no element stops
            // them.
            while (less(a[i], pivot) && i < r)
                ++i;
            while (less(pivot, a[j]) && j > l)
                --j;
            if (i <= j) {
                std::swap(a[i], a[j]);
                std::swap(index[i], index[j]);
                ++i;
                --j;
            }
        }
        if (j - l < r - i) {
            if (l < j) quickSort(a, index, l, j, less);
            l = i;
        } else {
            if (i < r) quickSort(a, index, i, r, less);
            r = j;
        }
    }
}

} // namespace

void QuickSortNumbers(QList<double> &iArray, QList<int> &indexArray, int l, int r)
{
    quickSort(iArray, indexArray, l, r, [](double x, double y) { return x < y; });
}

void QuickSortStringsAscending(QStringList &sarray, QList<int> &indexArray, int inLow, int inHi)
{
    quickSort(sarray, indexArray, inLow, inHi,
              [](const QString &x, const QString &y) { return x < y; });
}

void QuickSortStringsDescending(QStringList &sarray, QList<int> &indexArray, int inLow, int inHi)
{
    quickSort(sarray, indexArray, inLow, inHi,
              [](const QString &x, const QString &y) { return y < x; });
}
