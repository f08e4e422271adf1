/*
 * Checks the screen geometry rules, all in twips over a list of screen rectangles. dockArea marks
 * which edges of a screen are outer, meaning no other screen shares them. screenOf picks the
 * screen covering most of a window, or the nearest one. isReachable and coveredFraction decide
 * whether a window can still be reached. keepReachable moves a window back after the screens
 * change, keeping or choosing a dock edge. decideDock, isDocked and decideUndock dock and undock
 * at outer edges only. alertPlace puts an alert at the bottom right of the pointer's screen.
 */
#include "core/ui/ScreenRules.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Two screens of 640 x 1024 pixels side by side, at 15 twips a pixel.
constexpr double SW = 9600, SH = 15360;
// Left spans x 0 to 9600 and Right 9600 to 19200, so the two share the edge at x = 9600.
const WindowBounds Left{0, 0, SW, SH}, Right{SW, 0, SW, SH};
const ScreenList Pair{Left, Right};
// A 6000 x 4000 twip window, 400 x about 267 pixels.
constexpr double W = 6000, H = 4000;

// Bounds are compared through this text, so two bounds match when their std::to_string forms (six
// decimals) match, and a failure prints readable values.
std::string str(const WindowBounds &b)
{
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) +
           "x" + std::to_string(b.height);
}

TEST(ScreenRules, OnlyOuterEdgesTakeADockedWindow)
{
    struct Case {
        const char *what;
        ScreenList screens;
        int screen;
        bool left, right, top;
    } cases[] = {
        {"one screen: every edge", {Left}, 0, true, true, true},
        {"left of a pair: its right edge is shared", Pair, 0, true, false, true},
        {"right of a pair: its left edge is shared", Pair, 1, false, true, true},
        {"lower of two stacked: its top is shared",
         {{0, 0, SW, SH}, {0, SH, SW, SH}},
         1,
         true,
         true,
         false},
        {"a shorter neighbour still shares the edge",
         {Left, {SW, 3000, SW, 6000}},
         0,
         true,
         false,
         true},
        {"a screen beside but lower than the other is not in its way",
         {Left, {SW, SH, SW, SH}},
         0,
         true,
         true,
         true},
        {"a mirrored screen of the same place shares nothing", {Left, Left}, 0, true, true, true},
    };
    for (const Case &c : cases) {
        const DockArea a = dockArea(c.screen, c.screens);
        EXPECT_EQ(a.leftOuter, c.left) << c.what;
        EXPECT_EQ(a.rightOuter, c.right) << c.what;
        EXPECT_EQ(a.topOuter, c.top) << c.what;
    }
}

TEST(ScreenRules, AWindowBelongsToTheScreenHoldingMostOfItOrTheNearest)
{
    struct Case {
        const char *what;
        WindowBounds w;
        int screen;
    } cases[] = {
        {"wholly on the right", {SW + 100, 100, W, H}, 1},
        {"mostly on the left", {SW - 4000, 100, W, H}, 0},
        {"mostly on the right", {SW - 2000, 100, W, H}, 1},
        {"docked at the left: its strip", {40 - W, 100, W, H}, 0},
        {"beyond the right of the desktop", {3 * SW, 100, W, H}, 1},
        {"below the left screen", {100, 2 * SH, W, H}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(screenOf(c.w, Pair), c.screen) << c.what;
}

TEST(ScreenRules, ReachableWhenNineTenthsShowOrTheStripLiesAtAnOuterEdge)
{
    // The right screen is only 6000 tall, so below y 6000 to the right of x = SW no screen covers
    // anything.
    const ScreenList unequal{{0, 0, SW, SH}, {SW, 0, SW, 6000}};
    struct Case {
        const char *what;
        ScreenList screens;
        WindowBounds w;
        bool reachable;
    } cases[] = {
        {"across the shared edge", Pair, {SW - 3000, 100, W, H}, true},
        {"docked at the left", Pair, {40 - W, 100, W, H}, true},
        {"docked at the right of the right screen", Pair, {2 * SW - 120, 100, W, H}, true},
        {"docked at the top", Pair, {SW + 100, 120 - H, W, H}, true},
        {"a twentieth beyond the left", Pair, {-300, 100, W, H}, true},
        {"half beyond the right", Pair, {2 * SW - W / 2, 100, W, H}, false},
        {"beyond every screen", Pair, {3 * SW, 100, W, H}, false},
        {"half in the corner no screen covers", unequal, {SW + 100, 6000 - H / 2, W, H}, false},
        {"its strip on no screen", unequal, {2 * SW - 40, 9000, W, H}, false},
        {"on two mirrored screens, counted once", {Left, Left}, {100, 100, W, H}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isReachable(c.w, c.screens), c.reachable) << c.what;
    // The window has 3000 twips on each screen. Left is listed twice yet the result is 1.0, not
    // 1.5, so the overlap of mirrored screens is counted once.
    EXPECT_DOUBLE_EQ(coveredFraction({SW - 3000, 100, W, H}, {Left, Left, Right}), 1.0);
    EXPECT_DOUBLE_EQ(coveredFraction({2 * SW - W / 2, 100, W, H}, Pair), 0.5);
}

TEST(ScreenRules, AWindowOutOfReachComesBackDockedWhereItWasDocked)
{
    // A single screen of the same width but only 9000 twips tall.
    const ScreenList small{{0, 0, SW, 9000}};
    struct Case {
        const char *what;
        ScreenList before, now;
        WindowBounds w;
        bool dockable;
        WindowBounds expected;
        int edge;
    } cases[] = {
        {"within reach: stays", Pair, {Left}, {1000, 500, W, H}, true, {1000, 500, W, H}, 0},
        {"docked right on a screen that left: right edge of the one left, its strip kept",
         Pair,
         {Left},
         {2 * SW - 40, 500, W, H},
         true,
         {SW - 40, 500, W, H},
         DockRight},
        {"docked at the top of a screen that left: top of the one left",
         Pair,
         {Left},
         {SW + 2000, 40 - H, W, H},
         true,
         {SW - W, 40 - H, W, H},
         DockTop},
        {"floating on a screen that left: onto the one left",
         Pair,
         {Left},
         {SW + 2000, 500, W, H},
         true,
         {SW - W, 500, W, H},
         0},
        {"the screen shrank under a docked window",
         {{0, 0, 2 * SW, SH}},
         small,
         {2 * SW - 120, 8000, W, H},
         true,
         {SW - 120, 9000 - H, W, H},
         DockRight},
        {"too tall for the smaller screen: as tall as it",
         {Left},
         small,
         {500, 500, W, 12000},
         true,
         {500, 0, W, 9000},
         0},
        {"saved beyond the right of a wider desktop: docks right with the setting's strip",
         {Left},
         {Left},
         {2 * SW - 40, 500, W, H},
         true,
         {SW - 120, 500, W, H},
         DockRight},
        {"a window that never docks: onto the screen",
         {Left},
         {Left},
         {2 * SW - 40, 500, W, H},
         false,
         {SW - W, 500, W, H},
         0},
        {"beyond the bottom: onto the screen, no dock",
         {Left},
         {Left},
         {500, 2 * SH, W, H},
         true,
         {500, SH - H, W, H},
         0},
        {"saved half over the right of its screen: docks there",
         {Left},
         {Left},
         {SW - W / 2, 500, W, H},
         true,
         {SW - 120, 500, W, H},
         DockRight},
        {"half over the right of a screen that shrank: onto it, no dock",
         {{0, 0, 2 * SW, SH}},
         {Left},
         {SW - W / 2, 500, W, H},
         true,
         {SW - W, 500, W, H},
         0},
        {"docked at the left of a left screen that left: left edge of the right one",
         Pair,
         {Right},
         {40 - W, 500, W, H},
         true,
         {SW + 40 - W, 500, W, H},
         DockLeft},
        {"docked at the right of a screen that another now adjoins there: right of that one",
         {Left},
         Pair,
         {SW - 40, 500, W, H},
         true,
         {2 * SW - 40, 500, W, H},
         DockRight},
        {"docked at the right of a screen that grew: its new right edge, the strip kept",
         {Left},
         {{0, 0, 2 * SW, SH}},
         {SW - 120, 500, W, H},
         true,
         {2 * SW - 120, 500, W, H},
         DockRight},
        {"docked at the left, a screen added at the right: stays",
         {Left},
         Pair,
         {40 - W, 500, W, H},
         true,
         {40 - W, 500, W, H},
         0},
        {"a window that never docks, at the edge a screen now adjoins: stays",
         {Left},
         Pair,
         {SW - 40, 500, W, H},
         false,
         {SW - 40, 500, W, H},
         0},
    };
    for (const Case &c : cases) {
        const Placement p = keepReachable(c.w, c.before, c.now, c.dockable, kWideStrip);
        EXPECT_EQ(str(p.bounds), str(c.expected)) << c.what;
        EXPECT_EQ(p.dockedEdge, c.edge) << c.what;
        // moved is true whenever a dock edge is reported or the bounds changed, so only the
        // "stays" cases report false.
        EXPECT_EQ(p.moved, c.edge != 0 || str(c.w) != str(c.expected)) << c.what;
        // Whatever keepReachable returns must pass isReachable on the screens now present.
        EXPECT_TRUE(isReachable(p.bounds, c.now)) << c.what;
    }
}

TEST(ScreenRules, DockingHappensAtOuterEdgesOnly)
{
    const DockArea left = dockArea(0, Pair), right = dockArea(1, Pair);
    // Across the shared edge from either side: no edge is touched.
    EXPECT_FALSE(decideDock({SW - 2000, 500, W, H}, left, false, false).atEdge);
    EXPECT_FALSE(decideDock({SW - 4000, 500, W, H}, right, false, false).atEdge);
    // The outer edges: the left of the left screen, the right of the right one.
    const DockDecision l = decideDock({-100, 500, W, H}, left, false, false);
    EXPECT_TRUE(l.jump);
    EXPECT_EQ(l.moved.left, 40 - W);
    // The right side reaches 200 past the right screen's outer edge, so the window jumps to 2SW -
    // 120, leaving a 120-twip strip.
    const DockDecision r = decideDock({2 * SW - W + 200, 500, W, H}, right, false, true);
    EXPECT_TRUE(r.jump);
    EXPECT_EQ(r.moved.left, 2 * SW - 120);
    // The top of the right screen docks at its own top.
    const DockDecision t = decideDock({SW + 500, -100, W, H}, right, false, false);
    EXPECT_EQ(t.moved.top, 40 - H);
    EXPECT_TRUE(isDocked(r.moved, right));
    // A 40-twip strip at the shared edge is not counted as docked, since that edge is not outer.
    EXPECT_FALSE(isDocked({SW - 40, 500, W, H}, left)) << "a strip at the shared edge";
    const UndockResult u = decideUndock(r.moved, right);
    // Undocking from the right strip gives the same left, 2SW - W + 200, that the window had
    // before decideDock moved it.
    EXPECT_EQ(u.bounds.left, 2 * SW - W + 200);
}

TEST(ScreenRules, TheAlertOpensAtTheBottomRightOfThePointersScreen)
{
    // The 3000 x 2000 alert ends 200 twips from the right edge (2SW - 3200 + 3000) and 700 from
    // the bottom (SH - 2700 + 2000) of the pointer's screen.
    EXPECT_EQ(str(alertPlace(3000, 2000, SW + 50, 50, Pair)),
              str({2 * SW - 3200, SH - 2700, 3000, 2000}));
    EXPECT_EQ(str(alertPlace(3000, 2000, 50, 50, Pair)), str({SW - 3200, SH - 2700, 3000, 2000}));
    // A pointer on no screen: the nearest one.
    EXPECT_EQ(str(alertPlace(3000, 2000, 5 * SW, 50, Pair)),
              str({2 * SW - 3200, SH - 2700, 3000, 2000}));
}

} // namespace
