/*
 * Tests the docking rules as pure functions over WindowBounds and a screen width in twips. They
 * cover whether a moved window is at an edge and should slide or jump there, each step of a slide,
 * whether bounds count as docked, where undocking puts a window, and how stored frames are
 * clamped. Most cases share one window size, W by H, and one screen width, SW. A docked window
 * leaves a strip of 40 twips on the screen, or 120 when the wide setting is on.
 */
#include "core/ui/DockingRules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ui;

namespace {

constexpr double SW = 19200; // 1280 pixels
// The window's width and height in twips, shared by every case in the anonymous namespace.
constexpr double W = 10065, H = 5265;

// One decideDock case: the window's place and settings, then the expected decision and the bounds
// afterwards.
struct DockCase {
    const char *what;
    double left, top;
    bool animate, wide;
    bool atEdge, slide;
    int edge;
    bool jump;
    double newLeft, newTop;
};

TEST(DockMe, DecidesByTheEdgeTheWindowTouches)
{
    // With animation, a window at an edge starts a slide and keeps its place. Without animation it
    // jumps straight to the strip, so a left of -100 becomes 40 - W = -10025. A window already on
    // a strip, narrow or wide, stays put. A window more than 100 twips past the right edge is no
    // longer at an edge.
    const DockCase cases[] = {
        {"left edge at 0 docks left", 0, 500, true, false, true, true, DockLeft, false, 0, 500},
        {"left, no animation jumps", -100, 500, false, false, true, false, 0, true, 40 - W, 500},
        {"left, wide strip", -100, 500, false, true, true, false, 0, true, 120 - W, 500},
        {"already docked left (narrow)", 40 - W, 500, true, false, true, false, 0, false, 40 - W,
         500},
        {"already docked left (wide) with narrow setting", 120 - W, 500, true, false, true, false,
         0, false, 120 - W, 500},
        {"left of the screen entirely", -W, 500, true, false, true, false, 0, false, -W, 500},
        {"top edge", 500, 0, true, false, true, true, DockTop, false, 500, 0},
        {"top, no animation", 500, -100, false, false, true, false, 0, true, 500, 40 - H},
        {"already docked top", 500, 40 - H, true, false, true, false, 0, false, 500, 40 - H},
        {"right edge overlap", SW - W + 200, 500, true, false, true, true, DockRight, false,
         SW - W + 200, 500},
        {"right, no animation", SW - 5000, 500, false, false, true, false, 0, true, SW - 40, 500},
        {"exactly SW-100: stays, still at edge", SW - 100, 500, true, false, true, false, 0, false,
         SW - 100, 500},
        {"already docked right", SW - 40, 500, true, false, false, false, 0, false, SW - 40, 500},
        {"already docked right wide", SW - 120, 500, true, true, false, false, 0, false, SW - 120,
         500},
        {"beyond the right edge by more than 100", SW + 101, 500, true, false, false, false, 0,
         false, SW + 101, 500},
        {"right edge + 100 still docks", SW + 100, 500, false, false, true, false, 0, true, SW - 40,
         500},
        {"floating in the middle", 3000, 2000, true, false, false, false, 0, false, 3000, 2000},
    };
    for (const DockCase &c : cases) {
        // decideDock takes the bounds as left, top, width and height, then the screen width, the
        // animation flag and the wide-strip flag.
        const DockDecision d = decideDock({c.left, c.top, W, H}, SW, c.animate, c.wide);
        EXPECT_EQ(d.atEdge, c.atEdge) << c.what;
        EXPECT_EQ(d.startSlide, c.slide) << c.what;
        // slideEdge matters only when a slide starts, so it is left unchecked otherwise.
        if (c.slide) {
            EXPECT_EQ(d.slideEdge, c.edge) << c.what;
        }
        EXPECT_EQ(d.jump, c.jump) << c.what;
        EXPECT_EQ(d.moved.left, c.newLeft) << c.what;
        EXPECT_EQ(d.moved.top, c.newTop) << c.what;
    }
}

TEST(DockMe, SlideMovesFiveHundredTwipsAndSnapsToTheStrip)
{
    // The window starts 100 twips past the left edge, and each tick moves it 500 twips further
    // left until it reaches the strip.
    WindowBounds w{-100, 500, W, H};
    int ticks = 0;
    SlideStep s;
    do {
        s = slideTick(DockLeft, w, SW, false);
        w = s.moved;
        ++ticks;
    } while (!s.finished && ticks < 100);
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(w.left, 40 - W);
    EXPECT_EQ(ticks, 20); // -100 - 500*20 = -10100 <= 100 - W

    // Right edge with the wide strip: from SW - 1000 one tick reaches SW - 500. The next tick
    // would pass SW - 120, so the window snaps there and the slide finishes.
    s = slideTick(DockRight, {SW - 1000, 500, W, H}, SW, true);
    EXPECT_FALSE(s.finished);
    EXPECT_EQ(s.moved.left, SW - 500);
    s = slideTick(DockRight, s.moved, SW, true);
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.moved.left, SW - 120);

    // A top of 500 - H is within one 500-twip step of 100 - H, so the first tick snaps to 40 - H
    // and finishes.
    s = slideTick(DockTop, {500, 100 - H + 400, W, H}, SW, false);
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.moved.top, 40 - H);

    // An edge value that is none of the three leaves the window in place and reports neither
    // movement nor an end.
    s = slideTick(7, {500, 500, W, H}, SW, false);
    EXPECT_FALSE(s.moves);
    EXPECT_FALSE(s.finished);
    EXPECT_EQ(s.moved.left, 500);
}

TEST(IsWindowDocked, CountsBothStripWidths)
{
    struct Case {
        double left, top;
        bool docked;
    };
    // Both strip widths count as docked on each of the three edges. A left or top of -100, or a
    // left of SW - 100, is near an edge but not on a strip.
    const Case cases[] = {{40 - W, 0, true},   {120 - W, 0, true}, {SW - 40, 0, true},
                          {SW - 120, 0, true}, {0, 40 - H, true},  {0, 120 - H, true},
                          {-100, 0, false},    {0, -100, false},   {SW - 100, 0, false}};
    for (const Case &c : cases)
        EXPECT_EQ(isDocked({c.left, c.top, W, H}, SW), c.docked) << c.left << "," << c.top;
}

TEST(Undock, BringsTheWindowBackByTheEdge)
{
    struct Case {
        double left, top;
        bool moved;
        int edge;
        double newLeft, newTop;
    };
    // Undocking from the left leaves the window 100 twips past the edge. From the right it sets
    // the left to SW - W + 200, leaving 200 twips off the screen. From the top it leaves the
    // window 100 above. Bounds not on a strip come back unchanged.
    const Case cases[] = {
        {40 - W, 500, true, DockLeft, -100, 500},
        {-100, 500, false, 0, -100, 500},
        {SW - 40, 500, true, DockRight, SW - W + 200, 500},
        {SW - 120, 500, true, DockRight, SW - W + 200, 500},
        {500, 40 - H, true, DockTop, 500, -100},
        {500, -100, false, 0, 500, -100},
        {500, 500, false, 0, 500, 500},
    };
    for (const Case &c : cases) {
        const UndockResult r = decideUndock({c.left, c.top, W, H}, SW);
        EXPECT_EQ(r.moved, c.moved) << c.left << "," << c.top;
        if (c.moved) {
            EXPECT_EQ(r.dockWhere, c.edge);
        }
        // The bounds are checked even when nothing moved, because they must then equal the input.
        EXPECT_EQ(r.bounds.left, c.newLeft);
        EXPECT_EQ(r.bounds.top, c.newTop);
    }
}

TEST(HideToDockedEdge, PutsTheWindowOnTheStripOfItsEdge)
{
    const WindowBounds w{3000, 2000, W, H};
    // Only the edge and the strip setting decide the place; an edge of 0 leaves the bounds as they
    // were.
    EXPECT_EQ(dockedPosition(DockLeft, w, SW, false).left, 40 - W);
    EXPECT_EQ(dockedPosition(DockRight, w, SW, true).left, SW - 120);
    EXPECT_EQ(dockedPosition(DockTop, w, SW, false).top, 40 - H);
    EXPECT_EQ(dockedPosition(0, w, SW, false).left, 3000);
}

} // namespace

// Bounds from a settings file or about to be written: absurd sides and places give a frame of
// the least size at most the screen's, with at least a strip of it on the screen; a docked
// frame keeps its place.
TEST(UsableFrame, KeepsTheFrameOnTheScreenAndAtItsLeastSize)
{
    // A screen of 19200 by 15360 twips. The infinities and NaN stand for unusable numbers in a
    // settings file.
    const double sw = 19200, sh = 15360, inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    // When every input value is NaN, usableFrame gives back exactly these bounds, as the last case
    // shows.
    const WindowBounds current{600, 700, 10065, 5265};
    const struct {
        const char *what;
        WindowBounds in, out;
    } cases[] = {
        {"a usual frame", {300, 400, 9000, 6000}, {300, 400, 9000, 6000}},
        {"docked at the left", {40 - 9000, 400, 9000, 6000}, {40 - 9000, 400, 9000, 6000}},
        {"docked at the right", {sw - 40, 400, 9000, 6000}, {sw - 40, 400, 9000, 6000}},
        {"docked at the top", {300, 40 - 6000, 9000, 6000}, {300, 40 - 6000, 9000, 6000}},
        {"a width of 1e30", {300, 400, 1e30, 6000}, {300, 400, sw, 6000}},
        {"a height of 0", {300, 400, 9000, 0}, {300, 400, 9000, kLeastFrameSide}},
        {"negative sides", {300, 400, -5, -1e30}, {300, 400, kLeastFrameSide, kLeastFrameSide}},
        {"infinite sides", {300, 400, inf, -inf}, {300, 400, sw, kLeastFrameSide}},
        {"far off to the left and top",
         {-1e30, -1e30, 9000, 6000},
         {40 - 9000, 40 - 6000, 9000, 6000}},
        {"far off to the right and bottom",
         {1e30, inf, 9000, 6000},
         {sw - 40, sh - 40, 9000, 6000}},
        {"no numbers", {nan, nan, nan, nan}, current},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Sides are held between kLeastFrameSide and the screen's size. Places keep a 40-twip
        // strip on the screen, so a left of -1e30 with a width of 9000 becomes 40 - 9000.
        const WindowBounds r = usableFrame(c.in, current, sw, sh);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.width, c.out.width);
        EXPECT_EQ(r.height, c.out.height);
    }
}
