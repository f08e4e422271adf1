#include "core/dragdrop/PlacementRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dragdrop;

namespace {
// The grid a 3000-twip holder shows: lines at 250, 500, ... 3250.
std::vector<double> grid(int count, double spacing = 250)
{
    std::vector<double> lines;
    for (int k = 1; k <= count; ++k)
        lines.push_back(k * spacing);
    return lines;
}
} // namespace

TEST(SnapToGrid, ASnappedPositionLies20TwipsPastTheLineBeforeIt)
{
    struct Case {
        double pos;
        std::optional<double> snapped;
    };
    const Case cases[] = {
        {600, 520},           // between 500 and 750
        {770, 770},           // between 750 and 1000: already there
        {999.5, 770},         // just before a line
        {500, std::nullopt},  // exactly on a line: no pair encloses it
        {200, std::nullopt},  // before the first line
        {250, std::nullopt},  // on the first line
        {3240, 3020},         // between the last two lines
        {3300, std::nullopt}, // past the last line
        {-100, std::nullopt},
    };
    const std::vector<double> lines = grid(13);
    for (const Case &c : cases)
        EXPECT_EQ(snapToGrid(c.pos, lines), c.snapped) << c.pos;
}

TEST(SnapToGrid, NoGridNoSnap)
{
    EXPECT_EQ(snapToGrid(600, {}), std::nullopt);
    // Only line 0 shown: there is no pair of lines.
    const std::vector<double> one{250};
    EXPECT_EQ(snapToGrid(600, one), std::nullopt);
    // A line at a fraction is rounded to whole twips, halves to even.
    const std::vector<double> half{250.5, 501.5, 752.5};
    EXPECT_EQ(snapToGrid(400, half), 270);
    EXPECT_EQ(snapToGrid(600, half), 522);
}

TEST(KeepInside, EachSideIsPulledBackInsideItsHolder)
{
    // A 3000 x 2000 item in a 10000 x 8000 holder.
    struct Case {
        const char *what;
        double left, top;
        double topWhenAbove;
        Place expected;
    };
    const Case cases[] = {
        {"inside", 500, 400, 0, {500, 400}},
        {"left of the holder", -10, 400, 0, {100, 400}},
        {"above the holder", 500, -1, 0, {500, 0}},
        {"a shortcut above the workspace goes below the move grip", 500, -300, 250, {500, 250}},
        {"within 700 of the right edge", 9301, 400, 0, {6900, 400}},
        {"at 700 from the right edge", 9300, 400, 0, {9300, 400}},
        {"within 500 of the bottom", 500, 7501, 0, {500, 5900}},
        {"at 500 from the bottom", 500, 7500, 0, {500, 7500}},
        {"past the bottom right corner", 12000, 9000, 0, {6900, 5900}},
        {"above and left", -500, -500, 0, {100, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keepInside({c.left, c.top, 3000, 2000}, 10000, 8000, c.topWhenAbove), c.expected);
    }
}

TEST(KeepInside, AnItemWiderThanItsHolderMayEndLeftOfIt)
{
    // Within 700 of the right edge: 2000 - 3000 - 100, and the left edge is not tested again.
    EXPECT_EQ(keepInside({1500, 0, 3000, 300}, 2000, 8000, 0), (Place{-1100, 0}));
    // From the left edge to 100, which lies far enough from the right edge.
    EXPECT_EQ(keepInside({-50, 0, 3000, 300}, 2000, 8000, 0), (Place{100, 0}));
}

TEST(KeepLinkInside, TheIconAndTheCaptionStayInside)
{
    // A label 240 high with a 240-twip icon box 50 left of it (lead 290), in a 3000 x 3000
    // container.
    struct Case {
        const char *what;
        double left, top, width;
        Place expected;
    };
    const Case cases[] = {
        {"inside", 1000, 400, 1500, {1000, 400}},
        {"the icon under the left border", 100, 400, 800, {390, 400}},
        {"left of the holder", -500, 400, 800, {390, 400}},
        {"the caption past the right border", 1500, 400, 2000, {900, 400}},
        {"a caption longer than the holder keeps its icon inside", 500, 400, 4000, {390, 400}},
        {"within 700 of the right edge", 2700, 400, 500, {2400, 400}},
        {"above the holder", 1000, -50, 800, {1000, 0}},
        {"within 500 of the bottom", 1000, 2600, 800, {1000, 3000 - 240 - 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keepLinkInside({c.left, c.top, c.width, 240}, 290, 3000, 3000, 0), c.expected);
    }
}

TEST(DragToDetach, OnlyWellPastTheLeftRightOrBottomEdge)
{
    // Holder: the workspace surface at (50, 50), 10000 x 8000; the window at (2000, 1000).
    const Box holder{50, 50, 10000, 8000};
    struct Case {
        const char *what;
        Place dropped;
        Box clamped;
        std::optional<ScreenPoint> expected;
    };
    const Case cases[] = {
        {"wholly 500 past the left edge",
         {-3501, 400},
         {100, 400, 3000, 2000},
         ScreenPoint{-1000, 1400}},
        {"not wholly past the left edge", {-3500, 400}, {100, 400, 3000, 2000}, std::nullopt},
        {"500 past the right edge",
         {10551, 400},
         {6900, 400, 3000, 2000},
         ScreenPoint{12551, 1400}},
        {"at the right edge", {10550, 400}, {6900, 400, 3000, 2000}, std::nullopt},
        {"500 past the bottom", {500, 8551}, {500, 5900, 3000, 2000}, ScreenPoint{2500, 8900}},
        {"past the top is never detached", {500, -9000}, {500, 0, 3000, 2000}, std::nullopt},
        {"the left edge is tested first",
         {-4000, 9000},
         {100, 5900, 3000, 2000},
         ScreenPoint{-1000, 6900}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dragToDetachPlace(c.dropped, c.clamped, holder, 2000, 1000), c.expected);
    }
}
