/*
 * Checks the two band helpers case by case: growBand, which resizes a band anchored at a point as
 * the pointer moves, and liesInsideBand, which takes a body only when its rectangle lies strictly
 * within the band.
 */
#include "app/BandRules.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace app;

namespace app {
// Lets gtest print a BandRect in failure messages as (left, top) width x height.
void PrintTo(const BandRect &b, std::ostream *os)
{
    *os << "(" << b.left << ", " << b.top << ") " << b.width << " x " << b.height;
}
} // namespace app

// Anchored at (1000, 1000), the band started at the first move point (1010, 1010).
TEST(BackgroundBand, AboveOrLeftOfTheAnchorItSpansToTheAnchorElseItsFarEdgeFollows)
{
    struct Case {
        const char *what;
        BandRect before;
        double X, Y;
        BandRect after;
    };
    const BandRect start{1010, 1010, 1, 1};
    // In "down and right" the left and top stay at 1010 and the far edges reach the pointer: 3000
    // − 1010 = 1990 wide, 2000 − 1010 = 990 high; in "up and left" the near edges move to the
    // pointer and the band spans back to the anchor, 1000 − 400 = 600 wide.
    const Case cases[] = {
        {"down and right", start, 3000, 2000, {1010, 1010, 1990, 990}},
        {"up and left", start, 400, 300, {400, 300, 600, 700}},
        {"on the anchor", start, 1000, 1000, {1000, 1000, 0, 0}},
        // Back below the anchor after going above: the top stays where the pointer last was.
        {"back down past the anchor", {400, 300, 600, 700}, 1500, 1800, {400, 300, 1100, 1500}},
        {"right only", start, 5000, 1000, {1010, 1000, 3990, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(growBand(c.before, 1000, 1000, c.X, c.Y), c.after);
    }
}

// The band 1000, 1000, 4000 x 3000; every edge is compared strictly.
TEST(BackgroundBand, OnlyABodyWhollyInsideIsTaken)
{
    struct Case {
        const char *what;
        BandRect body;
        bool inside;
    };
    const BandRect band{1000, 1000, 4000, 3000};
    // A body at 1001, 1001 sized 3998 x 2998 ends at 4999, 3999, one short of the band's far edges
    // at 5000 and 4000, so it is taken.
    const Case cases[] = {
        {"well inside", {1500, 1500, 1000, 1000}, true},
        {"left on the band's left edge", {1000, 1500, 1000, 1000}, false},
        {"top on the band's top edge", {1500, 1000, 1000, 1000}, false},
        {"right on the band's right edge", {1500, 1500, 3500, 1000}, false},
        {"bottom on the band's bottom edge", {1500, 1500, 1000, 2500}, false},
        {"just inside every edge", {1001, 1001, 3998, 2998}, true},
        {"only partly covered", {4000, 1500, 3000, 1000}, false},
        {"around the band", {500, 500, 6000, 6000}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(liesInsideBand(c.body, band), c.inside) << c.what;
}
