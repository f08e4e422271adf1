/*
 * Checks that frameZoneAt maps a point in a window of the given size to a hit-test code and a
 * pointer number, probing each zone just inside and just past its boundaries.
 */
#include "core/app/FrameZones.h"

#include <gtest/gtest.h>

using namespace app;

TEST(FrameZones, MapsTheMarginToHitCodesAndPointers)
{
    constexpr double W = 10065, H = 5265;
    struct Case {
        double x, y;
        int hit, pointer;
    };
    // Corners reach 159 in from each side and 160 is already the edge. From y 160 to 299 the whole
    // width is caption, even at the left and right edges.
    const Case cases[] = {
        {10, 10, HTTOPLEFT, 8},
        {159, 159, HTTOPLEFT, 8},
        {160, 10, HTTOP, 7},
        {W - 160, 10, HTTOP, 7},
        {W - 159, 10, HTTOPRIGHT, 6},
        {10, 160, HTCAPTION, 6},
        {5000, 299, HTCAPTION, 6},
        {W - 10, 250, HTCAPTION, 6},
        {10, 300, HTLEFT, 9},
        {W - 10, H - 160, HTRIGHT, 9},
        {160, 300, HTNOWHERE, 0},
        {W - 160, H - 160, HTNOWHERE, 0},
        {10, H - 159, HTBOTTOMLEFT, 6},
        {5000, H - 10, HTBOTTOM, 7},
        {W - 10, H - 10, HTBOTTOMRIGHT, 8},
    };
    for (const Case &c : cases) {
        const FrameZone z = frameZoneAt(c.x, c.y, W, H);
        EXPECT_EQ(z.hitCode, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(z.pointer, c.pointer) << c.x << "," << c.y;
    }
}

TEST(FrameZones, ShortWindowPrefersTheBottomRowOverTheSideBand)
{
    // With H < 460 no side band remains: Y >= 300 and Y > H - 160 is the bottom row.
    EXPECT_EQ(frameZoneAt(10, 320, 2000, 400).hitCode, HTBOTTOMLEFT);
    // Here the bottom row starts above y 240, but y 250 is under 300, so the caption band still
    // wins.
    EXPECT_EQ(frameZoneAt(1000, 250, 2000, 400).hitCode, HTCAPTION);
}
