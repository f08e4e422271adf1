/*
 * Tests the two pure functions behind docking a detached window at a screen edge.
 * detachedDockAtEdge decides from the window's bounds whether it starts a slide toward an edge,
 * jumps straight to an edge strip or stays put, and detachedSlideTick moves the window one step of
 * a slide. All lengths are in twips.
 */
#include "core/containers/DetachedDocking.h"

#include <gtest/gtest.h>

using namespace containers;
using ui::DockLeft;
using ui::DockRight;
using ui::DockTop;

namespace {

// 19200 twips over 1280 pixels is 15 twips a pixel.
constexpr double SW = 19200; // 1280 pixels
constexpr double W = 3000, H = 2000;

// One row of the table: the window's Left and Top, whether sliding is on and the wide strip is
// chosen, the slide edge expected and, for a jump, where the window must land.
struct DockCase {
    const char *what;
    double left, top;
    bool slide, wide;
    int slideEdge; // 0: no slide starts
    bool jump;
    double newLeft, newTop;
};

TEST(DetachedDockAtEdge, DocksAtTheEdgeItTouchesOrStays)
{
    // The wide strip leaves 120 twips of the window on the screen and the narrow one 40. A jump to
    // the left therefore lands at 120 - W or 40 - W, and a jump to the right at SW - 120 or SW -
    // 40. A window already on either strip, or wholly beyond the left edge, stays where it is.
    const DockCase cases[] = {
        {"left part beyond the left edge slides left", -500, 800, true, true, DockLeft, false, 0,
         0},
        {"at Left 0 it touches the left edge", 0, 800, true, true, DockLeft, false, 0, 0},
        {"no slide: jumps to the wide strip", -500, 800, false, true, 0, true, 120 - W, 800},
        {"no slide: jumps to the narrow strip", -500, 800, false, false, 0, true, 40 - W, 800},
        {"docked left at the narrow strip stays", 40 - W, 800, true, true, 0, false, 40 - W, 800},
        {"docked left at the wide strip stays", 120 - W, 800, true, false, 0, false, 120 - W, 800},
        {"wholly beyond the left edge stays", -W, 800, true, true, 0, false, -W, 800},
        {"top edge slides up", 500, 0, true, true, DockTop, false, 0, 0},
        {"top, no slide", 500, -100, false, false, 0, true, 500, 40 - H},
        {"far above the screen comes back as a strip", 500, -9000, false, true, 0, true, 500,
         120 - H},
        {"docked at the top stays", 500, 120 - H, true, true, 0, false, 500, 120 - H},
        {"right side out of the screen slides right", SW - 1000, 800, true, true, DockRight, false,
         0, 0},
        {"right, no slide", SW - 1000, 800, false, true, 0, true, SW - 120, 800},
        {"100 twips past the right edge still docks", SW + 100, 800, false, false, 0, true, SW - 40,
         800},
        {"101 twips past the right edge stays", SW + 101, 800, false, false, 0, false, SW + 101,
         800},
        {"SW-100 has no exception here", SW - 100, 800, false, true, 0, true, SW - 120, 800},
        {"docked right (narrow) stays", SW - 40, 800, true, true, 0, false, SW - 40, 800},
        {"docked right (wide) stays", SW - 120, 800, true, false, 0, false, SW - 120, 800},
        {"wholly inside the screen never docks", 500, 800, false, true, 0, false, 500, 800},
        {"touching the right edge exactly is inside", SW - W, 800, false, true, 0, false, SW - W,
         800},
    };
    for (const DockCase &c : cases) {
        SCOPED_TRACE(c.what);
        const DetachedDock d = detachedDockAtEdge({c.left, c.top, W, H}, SW, c.slide, c.wide);
        // A slide edge of 0 in a row means no slide may start, so the edge is checked only when a
        // slide is expected.
        EXPECT_EQ(d.startSlide, c.slideEdge != 0);
        if (c.slideEdge != 0) {
            EXPECT_EQ(d.slideEdge, c.slideEdge);
        }
        EXPECT_EQ(d.jump, c.jump);
        // Only a jump promises a new position, and the window's size must not change with it.
        if (c.jump) {
            EXPECT_EQ(d.moved.left, c.newLeft);
            EXPECT_EQ(d.moved.top, c.newTop);
            EXPECT_EQ(d.moved.width, W);
            EXPECT_EQ(d.moved.height, H);
        }
    }
}

// Ticks until the slide says it is done; the number of ticks and where it ended.
struct Slide {
    int ticks = 0;
    ui::WindowBounds at;
};
// Runs at most 99 ticks. A slide that never finishes returns 100 ticks at its last position, which
// fails every row.
Slide slideOut(int edge, ui::WindowBounds w, bool wide)
{
    Slide s;
    for (s.ticks = 1; s.ticks < 100; ++s.ticks) {
        const ui::SlideStep step = detachedSlideTick(edge, w, SW, wide);
        w = step.moved;
        if (step.finished) break;
    }
    s.at = w;
    return s;
}

struct SlideCase {
    const char *what;
    int edge;
    double left, top;
    bool wide;
    int ticks;
    double endLeft, endTop;
};

TEST(DetachedSlide, MovesFiveHundredTwipsATickAndStopsAtTheStrip)
{
    // In the first row, Left 0 moves 500 twips a tick and reaches -2500 after five ticks; the
    // sixth tick overshoots -2880 and ends on the strip. The right row goes from 18200 to 18700
    // and then past SW - 120 in two ticks. The top row passes -1880 on its fourth tick, at -2000.
    const SlideCase cases[] = {
        {"3000 wide from Left 0: six ticks", DockLeft, 0, 800, true, 6, 120 - W, 800},
        {"the narrow strip ends further out", DockLeft, 0, 800, false, 6, 40 - W, 800},
        // The stop test is 120 twips from the edge for either strip.
        {"narrow: stops once past 120 - W", DockLeft, -2450, 800, false, 1, 40 - W, 800},
        {"right", DockRight, SW - 1000, 800, true, 2, SW - 120, 800},
        {"right, narrow", DockRight, SW - 1000, 800, false, 2, SW - 40, 800},
        {"top", DockTop, 500, 0, true, 4, 500, 120 - H},
        {"top, narrow", DockTop, 500, -100, false, 4, 500, 40 - H},
    };
    for (const SlideCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Slide s = slideOut(c.edge, {c.left, c.top, W, H}, c.wide);
        EXPECT_EQ(s.ticks, c.ticks);
        EXPECT_EQ(s.at.left, c.endLeft);
        EXPECT_EQ(s.at.top, c.endTop);
    }
}

TEST(DetachedSlide, AnUnknownEdgeMovesNothing)
{
    // 0, 4 and -1 name no edge: the step neither moves nor finishes, and the bounds come back as
    // given.
    for (int edge : {0, 4, -1}) {
        const ui::SlideStep s = detachedSlideTick(edge, {-500, 800, W, H}, SW, true);
        EXPECT_FALSE(s.moves) << edge;
        EXPECT_FALSE(s.finished) << edge;
        EXPECT_EQ(s.moved.left, -500) << edge;
    }
}

} // namespace
