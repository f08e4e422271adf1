/*
 * Pure geometry for windows docked against the screen's left, top or right edge, where a docked
 * window is pushed off-screen so only a thin strip of it stays visible. decideDock is asked on a
 * move and either jumps the window to its strip or starts a slide. A started slide then takes one
 * slideTick per timer step until it reports finished. decideUndock pulls a docked window back out,
 * and isDocked, dockedPosition, edgeOfPlace and usableFrame answer questions about a frame without
 * moving anything.
 */
#include "ui/core/DockingRules.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Edges are tried left, then top, then right, and only the first that matches acts. A window
// already at either strip position, or wholly off the left (L <= -W), is reported at the edge but
// not moved. Example: W=3000, L=-50, no animation gives moved.left = b - 3000.
DockDecision decideDock(const WindowBounds &w, double sw, bool animate, bool wideBorder)
{
    const double b = stripWidth(wideBorder);
    DockDecision d;
    d.moved = w;
    const double L = w.left, T = w.top, W = w.width, H = w.height;
    if (L <= 0) {
        d.atEdge = true;
        if (L != kWideStrip - W && L != kNarrowStrip - W && L > -W) {
            if (animate) {
                d.startSlide = true;
                d.slideEdge = DockLeft;
            } else {
                d.jump = true;
                d.moved.left = b - W;
            }
        }
        return d;
    }
    if (T <= 0) {
        d.atEdge = true;
        if (T != kWideStrip - H && T != kNarrowStrip - H) {
            if (animate) {
                d.startSlide = true;
                d.slideEdge = DockTop;
            } else {
                d.jump = true;
                d.moved.top = b - H;
            }
        }
        return d;
    }
    // The window counts as at the right edge when it crosses sw but its left lies at most 100 past
    // sw. A left of exactly sw - 100 is at the edge yet left in place.
    if (L != sw - kWideStrip && L != sw - kNarrowStrip && L + W > sw && L <= sw + 100) {
        d.atEdge = true;
        if (L != sw - 100) {
            if (animate) {
                d.startSlide = true;
                d.slideEdge = DockRight;
            } else {
                d.jump = true;
                d.moved.left = sw - b;
            }
        }
    }
    return d;
}

// Each tick moves kSlideStep toward the edge. Once within 100 of fully hidden, the window snaps to
// its strip and the slide is finished. Any other dockWhere returns moves false.
SlideStep slideTick(int dockWhere, const WindowBounds &w, double sw, bool wideBorder)
{
    const double b = stripWidth(wideBorder);
    SlideStep s;
    s.moved = w;
    switch (dockWhere) {
    case DockLeft:
        s.moves = true;
        s.moved.left -= kSlideStep;
        if (s.moved.left <= 100 - w.width) {
            s.moved.left = b - w.width;
            s.finished = true;
        }
        break;
    case DockRight:
        s.moves = true;
        s.moved.left += kSlideStep;
        if (s.moved.left >= sw - 100) {
            s.moved.left = sw - b;
            s.finished = true;
        }
        break;
    case DockTop:
        s.moves = true;
        s.moved.top -= kSlideStep;
        if (s.moved.top <= 100 - w.height) {
            s.moved.top = b - w.height;
            s.finished = true;
        }
        break;
    default:
        break;
    }
    return s;
}

WindowBounds dockedPosition(int dockWhere, const WindowBounds &w, double sw, bool wideBorder)
{
    const double b = stripWidth(wideBorder);
    WindowBounds r = w;
    if (dockWhere == DockLeft)
        r.left = b - w.width;
    else if (dockWhere == DockRight)
        r.left = sw - b;
    else if (dockWhere == DockTop)
        r.top = b - w.height;
    return r;
}

// Exact equality against both strip widths on every edge, so a window off by any amount counts as
// undocked.
bool isDocked(const WindowBounds &w, double sw)
{
    return w.left == kWideStrip - w.width || w.left == kNarrowStrip - w.width ||
           w.left == sw - kWideStrip || w.left == sw - kNarrowStrip ||
           w.top == kWideStrip - w.height || w.top == kNarrowStrip - w.height;
}

UndockResult decideUndock(const WindowBounds &w, double sw)
{
    UndockResult r;
    r.bounds = w;
    // The left and top edges come out to -100, and a window already there is left alone. On the
    // right, left becomes sw - W + 200, so 200 units stay past the edge. When no edge matches,
    // moved stays false.
    if (w.left < 0 && w.left != -100) {
        r.bounds.left = -100;
        r.dockWhere = DockLeft;
    } else if (w.left == sw - kWideStrip || w.left == sw - kNarrowStrip) {
        r.bounds.left = sw - w.width + 200;
        r.dockWhere = DockRight;
    } else if (w.top < 0 && w.top != -100) {
        r.bounds.top = -100;
        r.dockWhere = DockTop;
    } else {
        return r;
    }
    r.moved = true;
    return r;
}

// NaN fields fall back to current. Sides are raised to kLeastFrameSide and capped at the screen
// when the screen is at least that big. Positions keep kNarrowStrip on screen and use the already
// clamped sides.
WindowBounds usableFrame(const WindowBounds &w, const WindowBounds &current, double sw, double sh)
{
    const auto number = [](double v, double fallback) { return std::isnan(v) ? fallback : v; };
    const auto side = [&](double v, double fallback, double screen) {
        v = std::max(number(v, fallback), kLeastFrameSide);
        return screen >= kLeastFrameSide ? std::min(v, screen) : v;
    };
    const auto place = [&](double v, double fallback, double length, double screen) {
        v = std::max(number(v, fallback), kNarrowStrip - length);
        return screen > 0 ? std::min(v, screen - kNarrowStrip) : v;
    };
    WindowBounds r;
    r.width = side(w.width, current.width, sw);
    r.height = side(w.height, current.height, sh);
    r.left = place(w.left, current.left, r.width, sw);
    r.top = place(w.top, current.top, r.height, sh);
    return r;
}

int edgeOfPlace(const WindowBounds &w, double sw)
{
    // A window off both the left and the top reports DockLeft.
    if (w.left < 0) return DockLeft;
    if (w.left + w.width > sw) return DockRight;
    if (w.top < 0) return DockTop;
    return 0;
}

} // namespace ui
