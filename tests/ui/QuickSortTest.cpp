/*
 * Checks the in-place quicksorts. Each sorts a list between the inclusive bounds l and r and makes
 * the same swaps in a parallel index list, so after sorting index[k] is the original position of
 * the element now at k. expectSortedPermutation checks order, that the index list is a permutation
 * of 0..n-1, and that original[index[k]] == sorted[k]. Two tests pin the exact index order of
 * equal elements, which depends on the pivot choice, and one checks that out-of-range bounds leave
 * the list as it was.
 */
#include "core/ui/QuickSort.h"
#include "QStringPrinter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// Gives the starting index list 0..n-1; for n = 3 that is {0, 1, 2}.
QList<int> identity(qsizetype n)
{
    QList<int> index(n);
    std::iota(index.begin(), index.end(), 0);
    return index;
}

// Sorted, and the index array tells where each element came from.
template <typename T, typename Less>
void expectSortedPermutation(const QList<T> &original, const QList<T> &sorted,
                             const QList<int> &index, Less less)
{
    ASSERT_EQ(sorted.size(), original.size());
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
    // The copy is sorted so that a duplicate or missing position in the index list shows up as a
    // mismatch against 0..n-1.
    QList<int> seen = index;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, identity(original.size()));
    for (qsizetype k = 0; k < sorted.size(); ++k)
        EXPECT_EQ(original[index[k]], sorted[k]) << k;
}

TEST(QuickSortNumbers, SortsAndPermutesTheIndexAlike)
{
    // The cases are empty (r becomes -1), a single element, many ties, all equal, already sorted,
    // reversed, negative and large values, and alternating values.
    const QList<QList<double>> cases = {
        {},
        {7},
        {3, 1, 2, 1, 3, 2, 1},
        {5, 5, 5, 5},
        {1, 2, 3, 4, 5, 6},
        {6, 5, 4, 3, 2, 1},
        {-2.5, 0, 1e9, -2.5, 0.25, 1e9, -7},
        {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2},
    };
    for (const QList<double> &original : cases) {
        QList<double> a = original;
        QList<int> index = identity(a.size());
        // r is inclusive, hence size() - 1.
        QuickSortNumbers(a, index, 0, int(a.size()) - 1);
        expectSortedPermutation(original, a, index, std::less<double>());
    }
}

TEST(QuickSortNumbers, PivotHalfwayRoundsToEven)
{
    // (0 + 5) / 2 and (2 + 5) / 2 take the even neighbours 2 and 4; rounding down or up would
    // leave the two 2s in the other order.
    QList<double> a = {1, 1, 1, 3, 2, 2};
    QList<int> index = identity(a.size());
    QuickSortNumbers(a, index, 0, 5);
    EXPECT_EQ(a, (QList<double>{1, 1, 1, 2, 2, 3}));
    // The equal 1s end as positions 2, 1, 0, so the sort is not stable, and this exact order is
    // what the pivot rule yields.
    EXPECT_EQ(index, (QList<int>{2, 1, 0, 5, 4, 3}));
}

TEST(QuickSortNumbers, SortsOnlyTheRangeGiven)
{
    QList<double> a = {9, 8, 7, 6, 5, 4};
    QList<int> index = identity(a.size());
    // Only positions 1 to 4 take part: 8, 7, 6, 5 become 5, 6, 7, 8 with index entries 4, 3, 2, 1,
    // while 9 and 4 at the ends stay put.
    QuickSortNumbers(a, index, 1, 4);
    EXPECT_EQ(a, (QList<double>{9, 5, 6, 7, 8, 4}));
    EXPECT_EQ(index, (QList<int>{0, 4, 3, 2, 1, 5}));
}

TEST(QuickSortNumbers, BoundsOutsideTheArraysSortNothing)
{
    const QList<double> original = {3, 2, 1};
    struct Case {
        int l, r, indexSize;
    } cases[] = {{0, 3, 3}, {-1, 2, 3}, {0, 2, 2}};
    for (const Case &c : cases) {
        QList<double> a = original;
        QList<int> index = identity(c.indexSize);
        QuickSortNumbers(a, index, c.l, c.r);
        EXPECT_EQ(a, original) << c.l << ".." << c.r;
    }
}

TEST(QuickSortStrings, ByCharacterCodeBothWays)
{
    // Strings compare by UTF-16 code as with QString's operator<: capitals come before small
    // letters, "a" before "ab", and "ä" (code 228) after every ASCII letter.
    const QStringList original = {"b", "B", "a", "A", "b", QStringLiteral("ä"), "ab", "a"};
    QStringList up = original;
    QList<int> upIndex = identity(up.size());
    QuickSortStringsAscending(up, upIndex, 0, int(up.size()) - 1);
    EXPECT_EQ(up, (QStringList{"A", "B", "a", "a", "ab", "b", "b", QStringLiteral("ä")}));
    expectSortedPermutation(original, up, upIndex, std::less<QString>());

    QStringList down = original;
    QList<int> downIndex = identity(down.size());
    QuickSortStringsDescending(down, downIndex, 0, int(down.size()) - 1);
    EXPECT_EQ(down, (QStringList{QStringLiteral("ä"), "b", "b", "ab", "a", "a", "B", "A"}));
    expectSortedPermutation(original, down, downIndex, std::greater<QString>());
}

} // namespace
