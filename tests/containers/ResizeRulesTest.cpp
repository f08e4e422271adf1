#include "core/containers/ResizeRules.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace containers;

namespace containers {
void PrintTo(const FrameRect &f, std::ostream *os)
{
    *os << "(" << f.left << ", " << f.top << ") " << f.width << " x " << f.height;
}
} // namespace containers

// A frame 3000 x 2000: the first zone in the order of the table wins.
TEST(ResizeZones, TheFirstMatchingZoneWinsWithItsPointer)
{
    struct Case {
        const char *what;
        double X, Y;
        const char *zone; // "" for none
        int pointer;
    };
    const double W = 3000, H = 2000;
    const Case cases[] = {
        {"the corner wins over the left and top bands", 50, 50, "TL", 8},
        {"top right", 2950, 50, "TR", 6},
        {"bottom left: 50 < 95", 50, H - 50, "BL", 6},
        {"the bottom-left square is 95 wide: the left band", 100, H - 50, "L", 9},
        {"and 95 high", 50, H - 100, "L", 9},
        {"bottom right", 2950, H - 100, "BR", 8},
        {"the left band includes X = 0", 0, 1000, "L", 9},
        {"the corners exclude the edge", 0, 50, "L", 9},
        {"just inside the left band", 104.9, 1000, "L", 9},
        {"just outside the left band", 105, 1000, "", 0},
        {"right band", 2950, 1000, "R", 9},
        {"the right band excludes its outer edge", W, 1000, "", 0},
        {"and its inner edge", W - 105, 1000, "", 0},
        {"top band", 1500, 30, "T", 7},
        {"below the top band", 1500, 65, "", 0},
        {"the top band excludes its outer edge", 1500, 0, "", 0},
        {"bottom band", 1500, H - 30, "B", 7},
        {"the bottom band excludes its outer edge", 1500, H, "", 0},
        {"above the bottom band", 1500, H - 65, "", 0},
        {"the middle", 1500, 1000, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = resizeZoneAt(c.X, c.Y, W, H);
        if (QString(c.zone).isEmpty()) {
            EXPECT_FALSE(hit.has_value());
        } else {
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->zone, c.zone);
            EXPECT_EQ(hit->pointer, c.pointer);
        }
    }
}

// From the frame 1000, 1000, 3000 x 2000 in a holder 8000 x 6000, the pointer moved by dx, dy.
TEST(ResizeZones, EachZoneMovesItsOwnSidesAndTheHolderClampsFollow)
{
    struct Case {
        const char *zone;
        double dx, dy;
        FrameRect moved, kept;
    };
    const FrameRect f{1000, 1000, 3000, 2000};
    const Case cases[] = {
        {"L", -300, 999, {700, 1000, 3300, 2000}, {700, 1000, 3300, 2000}},
        {"T", 999, -400, {1000, 600, 3000, 2400}, {1000, 600, 3000, 2400}},
        {"R", 500, 999, {1000, 1000, 3500, 2000}, {1000, 1000, 3500, 2000}},
        {"B", 999, 700, {1000, 1000, 3000, 2700}, {1000, 1000, 3000, 2700}},
        {"TL", 100, 200, {1100, 1200, 2900, 1800}, {1100, 1200, 2900, 1800}},
        {"TR", 100, 200, {1000, 1200, 3100, 1800}, {1000, 1200, 3100, 1800}},
        {"BL", 100, 200, {1100, 1000, 2900, 2200}, {1100, 1000, 2900, 2200}},
        {"BR", 100, 200, {1000, 1000, 3100, 2200}, {1000, 1000, 3100, 2200}},
        // Past the right edge: 200 short of it; past the bottom: 500 short.
        {"R", 9000, 0, {1000, 1000, 12000, 2000}, {1000, 1000, 6800, 2000}},
        {"B", 0, 9000, {1000, 1000, 3000, 11000}, {1000, 1000, 3000, 4500}},
        // Past the left edge the Left is put at 200 and the width keeps the whole growth.
        {"L", -1500, 0, {-500, 1000, 4500, 2000}, {200, 1000, 4500, 2000}},
        {"T", 0, -1500, {1000, -500, 3000, 3500}, {1000, 60, 3000, 3500}},
        {"TL", -1500, -1500, {-500, -500, 4500, 3500}, {200, 60, 4500, 3500}},
        // Across the opposite edge the size turns negative: the caller refuses it.
        {"R", -3500, 0, {1000, 1000, -500, 2000}, {1000, 1000, -500, 2000}},
        {"L", 3500, 0, {4500, 1000, -500, 2000}, {4500, 1000, -500, 2000}},
        {"", 500, 500, f, f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.dx << ", " << c.dy);
        const FrameRect moved = resizedFrame(c.zone, f, c.dx, c.dy);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(keptInHolder(moved, 8000, 6000), c.kept);
    }
    // Pulled in at the left edge of a narrow holder, the frame is then cut at its right.
    EXPECT_EQ(keptInHolder({-500, 0, 4500, 1000}, 3000, 6000), (FrameRect{200, 0, 2600, 1000}));
    // A holder too small for the clamps leaves a negative size.
    EXPECT_LT(keptInHolder({100, 100, 3000, 1000}, 250, 6000).width, 0);
}

TEST(ResizeZones, TheBandMovesTheZonesSidesToTheCursor)
{
    const QRect atPress(QPoint(100, 100), QPoint(299, 249));
    const QPoint cursor(400, 50);
    EXPECT_EQ(resizeBand("R", atPress, cursor), QRect(QPoint(100, 100), QPoint(400, 249)));
    EXPECT_EQ(resizeBand("TL", atPress, cursor), QRect(QPoint(400, 50), QPoint(299, 249)));
    EXPECT_EQ(resizeBand("B", atPress, cursor), QRect(QPoint(100, 100), QPoint(299, 50)));
    EXPECT_EQ(resizeBand("", atPress, cursor), atPress);
}
