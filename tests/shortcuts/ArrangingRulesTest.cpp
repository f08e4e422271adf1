/*
 * Tests the arranging rules for shortcuts, with coordinates in twips. A rubber band grows from an
 * anchor as the pointer moves, and decides which labels and container bodies it takes using strict
 * edges. Stacked shortcuts are placed in columns below an anchor. Selections are reordered by
 * caption or by top, a typed font size is parsed, and the mini toolbar is placed above a shortcut.
 * Each is a pure function checked against a table of worked cases.
 */
#include "core/shortcuts/BandSelection.h"
#include "core/shortcuts/SelectionOrder.h"
#include "core/shortcuts/StackLayout.h"
#include "core/shortcuts/StyleRules.h"

#include <gtest/gtest.h>

using namespace shortcuts;

namespace {

// A band grown by the pointer positions, starting as the first move places it.
QRectF dragged(QPointF anchor, const std::vector<QPointF> &moves)
{
    // The band starts as a 1 by 1 rectangle at the first move, not at the anchor, and then every
    // move, the first included, goes through growBand.
    QRectF band(moves.front(), QSizeF(1, 1));
    for (const QPointF &m : moves)
        band = growBand(band, anchor, m);
    return band;
}

} // namespace

TEST(BandSelection, TheBandFollowsThePointerFromItsAnchor)
{
    const QPointF anchor(1000, 1000);
    // In the first row, the band starts at 1010,1020 and the second move stretches it to
    // 1500,1800, giving 490 by 780. In the third row, the band spans 400,300 to 1000,1000, and a
    // move to 1600,1500 keeps the top-left corner and gives 1200 by 1200. In the last row, a move
    // back to 1100 would make the size negative, so the band keeps 100.
    const struct {
        const char *what;
        std::vector<QPointF> moves;
        QRectF band;
    } table[] = {
        {"down and right: the far edges follow",
         {{1010, 1020}, {1500, 1800}},
         {1010, 1020, 490, 780}},
        {"up and left: from the pointer to the anchor",
         {{990, 980}, {400, 300}},
         {400, 300, 600, 700}},
        {"up and left, then back down past the anchor: the top edge stays where the pointer was",
         {{990, 980}, {400, 300}, {1600, 1500}},
         {400, 300, 1200, 1200}},
        {"a size that would be negative is refused: the side keeps its size",
         {{1200, 1200}, {1300, 1300}, {1100, 1100}},
         {1200, 1200, 100, 100}},
    };
    for (const auto &t : table)
        EXPECT_EQ(dragged(anchor, t.moves), t.band) << t.what;
}

TEST(BandSelection, ALabelIsTakenWithItsLeft20TwipsAndItsWholeHeightStrictlyInside)
{
    // A label is taken when its left lies strictly inside the band, its left plus 20 is below
    // 3000, and its top and top plus height lie strictly between 1000 and 2000. So 2979 + 20 =
    // 2999 is taken but 2980 is not, and 1759 + 240 = 1999 is taken but 1760 is not.
    const QRectF band(1000, 1000, 2000, 1000); // right edge 3000, bottom 2000
    const struct {
        const char *what;
        double left, top, height;
        bool taken;
    } table[] = {
        {"well inside", 1500, 1200, 240, true},
        {"only the left 20 twips need to lie inside, however wide", 2979, 1200, 240, true},
        {"left 20 twips reach the right edge", 2980, 1200, 240, false},
        {"only its right part grazed", 900, 1200, 240, false},
        {"exactly on the left edge", 1000, 1200, 240, false},
        {"exactly on the top edge", 1500, 1000, 240, false},
        {"bottom exactly on the bottom edge", 1500, 1760, 240, false},
        {"bottom just inside", 1500, 1759, 240, true},
    };
    for (const auto &t : table)
        EXPECT_EQ(linkInsideBand(t.left, t.top, t.height, band), t.taken) << t.what;
}

// The band 1000, 1000, 4000 x 3000; every edge is compared strictly.
TEST(BandSelection, AContainerBodyIsTakenOnlyWhollyInside)
{
    // The right edge is 5000 and the bottom is 4000, so a body with left 1500 and width 3500, or
    // top 1500 and height 2500, touches that edge and is refused.
    const QRectF band(1000, 1000, 4000, 3000);
    const struct {
        const char *what;
        QRectF body;
        bool inside;
    } table[] = {
        {"well inside", {1500, 1500, 1000, 1000}, true},
        {"left on the band's left edge", {1000, 1500, 1000, 1000}, false},
        {"top on the band's top edge", {1500, 1000, 1000, 1000}, false},
        {"right on the band's right edge", {1500, 1500, 3500, 1000}, false},
        {"bottom on the band's bottom edge", {1500, 1500, 1000, 2500}, false},
        {"just inside every edge", {1001, 1001, 3998, 2998}, true},
        {"only partly covered", {4000, 1500, 3000, 1000}, false},
        {"around the band", {500, 500, 6000, 6000}, false},
    };
    for (const auto &t : table)
        EXPECT_EQ(bodyInsideBand(t.body, band), t.inside) << t.what;
}

TEST(StackLayout, ColumnsBelowTheAnchor)
{
    // The first item lands at 500 + 240 + 30 = 770, below the anchor's 240. The large item's 480
    // puts the next one at 770 + 480 + 30 = 1280. The left 1000.4 comes out as 1000.
    const StackedItem small{240, 240}, large{300, 480};
    StackFrame frame;
    frame.anchorLeft = 1000.4;
    frame.anchorTop = 500;
    frame.anchor = small;
    frame.containerWidth = 8000;
    frame.containerHeight = 2000;
    frame.columnStep = 1500;
    const struct {
        const char *what;
        // In the second row, the fifth top would be 1850, past 2000 − 240 = 1760, so a column
        // starts at 1000 + 1500 = 2500, level with the anchor at 500.
        StackFrame frame;
        QList<StackedItem> items;
        QList<QPointF> places;
    } table[] = {
        {"each below the one before by its taller part plus 30",
         frame,
         {large, small, small},
         {{1000, 770}, {1000, 1280}, {1000, 1550}}},
        {"a top past the container's height less the anchor's begins a column level with the "
         "anchor",
         frame,
         {small, small, small, small, small, small, small},
         {{1000, 770},
          {1000, 1040},
          {1000, 1310},
          {1000, 1580},
          {2500, 500},
          {2500, 770},
          {2500, 1040}}},
    };
    for (const auto &t : table)
        EXPECT_EQ(stackLayout(t.frame, t.items), t.places) << t.what;

    // A column begun beyond the width less 2000 holds one shortcut; the next ones go 500
    // right of the anchor, below that lone one.
    StackFrame narrow = frame;
    // The fifth item starts a column at 2200, past 4000 − 2000 = 2000. The next items go to 1000 +
    // 500 = 1500, starting at 500 + 480 + 30 = 1010, below that lone large item.
    narrow.containerWidth = 4000;
    narrow.columnStep = 1200;
    EXPECT_EQ(stackLayout(narrow, {small, small, small, small, large, small, small}),
              (QList<QPointF>{{1000, 770},
                              {1000, 1040},
                              {1000, 1310},
                              {1000, 1580},
                              {2200, 500},
                              {1500, 1010},
                              {1500, 1280}}));
}

TEST(SelectionOrder, ByCaptionLowerCasedAndByCharacterCode)
{
    // Positions 1..n; the result is the new selection from position 1, so the first in the
    // new order is last.
    const struct {
        const char *what;
        QList<int> items;
        QStringList captions;
        bool ascending;
        // In the first row, the lower-cased order is alpha (2), beta (1), gamma (3). Reversed for
        // position 1, that gives {3, 1, 2}.
        QList<int> result;
    } table[] = {
        {"A to Z: position 1 holds the last",
         {1, 2, 3},
         {"beta", "Alpha", "gamma"},
         true,
         {3, 1, 2}},
        {"Z to A", {1, 2, 3}, {"beta", "Alpha", "gamma"}, false, {2, 1, 3}},
        {"digits before letters, accents after",
         {1, 2, 3},
         {"émile", "zeta", "7 days"},
         true,
         {1, 2, 3}},
        {"captions differing only in case have equal keys: the quicksort's swaps leave them",
         {1, 2, 3},
         {"Notes", "notes", "NOTES"},
         true,
         {1, 2, 3}},
        {"equal keys among others", {1, 2, 3, 4}, {"b", "A", "a", "B"}, true, {1, 4, 2, 3}},
        {"one item stays", {4}, {"x"}, true, {4}},
    };
    for (const auto &t : table)
        EXPECT_EQ(orderByCaption(t.items, t.captions, t.ascending), t.result) << t.what;
}

TEST(SelectionOrder, ByTopHighestLast)
{
    // Tops 900, 500, 300 and 100.4 belong to 5, 7, 8 and 6. Ordered by falling top, the highest
    // shortcut, 6, comes last.
    EXPECT_EQ(orderByTop({5, 6, 7, 8}, {900, 100.4, 500, 300}), QList<int>({5, 7, 8, 6}));
}

TEST(StyleRules, SizeAnswers)
{
    const struct {
        const char *answer;
        // Halves round to the even number: 14.5 gives 14, 15.5 gives 16, 10.5 gives 10 and .5
        // gives 0. Commas, exponents, units, hex, a space after the sign, and 40000 are all
        // refused.
        std::optional<int> size;
    } table[] = {
        {"12", 12},
        {" 14 ", 14},
        {"14.5", 14},
        {"15.5", 16},
        {"9.5", 10},
        {"10.5", 10},
        {"+8", 8},
        {"-4", -4},
        {".5", 0},
        {"12.", 12},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1,000", std::nullopt},
        {"10,5", std::nullopt},
        {"&H10", std::nullopt},
        {"1e3", std::nullopt},
        {"12pt", std::nullopt},
        {"40000", std::nullopt},
        {"- 4", std::nullopt},
    };
    for (const auto &t : table)
        EXPECT_EQ(sizeFromAnswer(QString::fromUtf8(t.answer)), t.size) << t.answer;
    // Zero and negative sizes are refused. LargestFontSize is accepted, and one more is not.
    EXPECT_FALSE(labelAcceptsFontSize(0));
    EXPECT_FALSE(labelAcceptsFontSize(-2));
    EXPECT_TRUE(labelAcceptsFontSize(LargestFontSize));
    EXPECT_FALSE(labelAcceptsFontSize(LargestFontSize + 1));
}

TEST(StyleRules, TheMiniToolbarSitsAboveTheTopmostShortcut)
{
    // The toolbar goes 400 left of the shortcut, with the left rounded: 1000.5 gives 600. It goes
    // 370 above, so a top of 1000 gives 630. The left is held at 0 or below 1440 on a 3000-wide
    // surface. No limit applies above, so a top of 100 gives −270.
    const struct {
        const char *what;
        double left, top, surfaceWidth;
        QPointF at;
    } table[] = {
        {"near the left edge: kept at 0", 200, 1000, 3000, {0, 630}},
        {"near the right edge: its right edge meets the surface's", 2500, 1000, 3000, {1440, 630}},
        {"room on both sides", 1000.5, 2000, 8000, {600, 1630}},
        {"near the top: cut off above", 1000, 100, 8000, {600, -270}},
    };
    for (const auto &t : table)
        EXPECT_EQ(linkToolbarPosition(t.left, t.top, t.surfaceWidth), t.at) << t.what;
}
