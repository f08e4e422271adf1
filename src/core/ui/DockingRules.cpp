/*
 * Decides where the workspace window goes when it docks at a screen edge, slides to it or leaves
 * it, and keeps bounds from the settings usable. decideDock chooses between a slide and a jump;
 * slideTick then moves the window one step per timer tick until it reaches the strip position that
 * dockedPosition also gives. dockedEdge recognises that position, and decideUndock pulls the
 * window back; each of them looks only at the edges the DockArea allows.
 */
#include "core/ui/DockingRules.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Every position is measured from the edge it docks at, so that one screen at the origin gives
// the very numbers of a single-screen desktop.
DockDecision decideDock(const WindowBounds &w, const DockArea &a, bool animate, bool wideBorder)
{
    const double b = stripWidth(wideBorder);
    DockDecision d;
    d.moved = w;
    const double L = w.left, T = w.top, W = w.width, H = w.height;
    if (a.leftOuter && L <= a.left) {
        d.atEdge = true;
        // A window already at either strip width stays where it is; one whose right edge is at or
        // left of the screen's left edge counts as at the edge but is not moved.
        if (L != a.left + kWideStrip - W && L != a.left + kNarrowStrip - W && L > a.left - W) {
            if (animate) {
                d.startSlide = true;
                d.slideEdge = DockLeft;
            } else {
                d.jump = true;
                // Example: with the screen's left at 0, a window 3000 wide and the narrow strip,
                // the window jumps to -2960, leaving 40 twips showing.
                d.moved.left = a.left + b - W;
            }
        }
        return d;
    }
    if (a.topOuter && T <= a.top) {
        d.atEdge = true;
        if (T != a.top + kWideStrip - H && T != a.top + kNarrowStrip - H) {
            if (animate) {
                d.startSlide = true;
                d.slideEdge = DockTop;
            } else {
                d.jump = true;
                d.moved.top = a.top + b - H;
            }
        }
        return d;
    }
    const double sw = a.right;
    if (a.rightOuter && L != sw - kWideStrip && L != sw - kNarrowStrip && L + W > sw &&
        L <= sw + 100) {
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

SlideStep slideTick(int dockWhere, const WindowBounds &w, const DockArea &a, bool wideBorder)
{
    const double b = stripWidth(wideBorder);
    SlideStep s;
    s.moved = w;
    switch (dockWhere) {
    case DockLeft:
        s.moves = true;
        s.moved.left -= kSlideStep;
        // The slide ends once the window is within 100 of its strip position, and it snaps onto
        // that position: from Left 1000, with Width 3000 and the narrow strip, eight steps reach
        // -3000, which snaps to -2960.
        if (s.moved.left <= a.left + 100 - w.width) {
            s.moved.left = a.left + b - w.width;
            s.finished = true;
        }
        break;
    case DockRight:
        s.moves = true;
        s.moved.left += kSlideStep;
        if (s.moved.left >= a.right - 100) {
            s.moved.left = a.right - b;
            s.finished = true;
        }
        break;
    case DockTop:
        s.moves = true;
        s.moved.top -= kSlideStep;
        if (s.moved.top <= a.top + 100 - w.height) {
            s.moved.top = a.top + b - w.height;
            s.finished = true;
        }
        break;
    default:
        break;
    }
    return s;
}

WindowBounds dockedPosition(int dockWhere, const WindowBounds &w, const DockArea &a,
                            bool wideBorder)
{
    const double b = stripWidth(wideBorder);
    WindowBounds r = w;
    if (dockWhere == DockLeft)
        r.left = a.left + b - w.width;
    else if (dockWhere == DockRight)
        r.left = a.right - b;
    else if (dockWhere == DockTop)
        r.top = a.top + b - w.height;
    return r;
}

int dockedEdge(const WindowBounds &w, const DockArea &a)
{
    if (a.leftOuter &&
        (w.left == a.left + kWideStrip - w.width || w.left == a.left + kNarrowStrip - w.width))
        return DockLeft;
    if (a.rightOuter && (w.left == a.right - kWideStrip || w.left == a.right - kNarrowStrip))
        return DockRight;
    if (a.topOuter &&
        (w.top == a.top + kWideStrip - w.height || w.top == a.top + kNarrowStrip - w.height))
        return DockTop;
    return 0;
}

UndockResult decideUndock(const WindowBounds &w, const DockArea &a)
{
    UndockResult r;
    r.bounds = w;
    // At the left and the top, any window out of the edge is pulled to 100 beyond it unless it is
    // there already; at the right only a docked window moves, so that its right edge lies 200 past
    // the screen's right.
    if (a.leftOuter && w.left < a.left && w.left != a.left - 100) {
        r.bounds.left = a.left - 100;
        r.dockWhere = DockLeft;
    } else if (a.rightOuter &&
               (w.left == a.right - kWideStrip || w.left == a.right - kNarrowStrip)) {
        r.bounds.left = a.right - w.width + 200;
        r.dockWhere = DockRight;
    } else if (a.topOuter && w.top < a.top && w.top != a.top - 100) {
        r.bounds.top = a.top - 100;
        r.dockWhere = DockTop;
    } else {
        return r;
    }
    r.moved = true;
    return r;
}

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
    // Sides are clamped first, and the places then use the clamped sides, so at least a narrow
    // strip of the frame stays on screen: with Width 4000 a Left of -5000 becomes -3960, and on a
    // screen 15360 wide a Left of 20000 becomes 15320.
    r.width = side(w.width, current.width, sw);
    r.height = side(w.height, current.height, sh);
    r.left = place(w.left, current.left, r.width, sw);
    r.top = place(w.top, current.top, r.height, sh);
    return r;
}

int edgeOfPlace(const WindowBounds &w, const DockArea &a)
{
    if (a.leftOuter && w.left < a.left) return DockLeft;
    if (a.rightOuter && w.left + w.width > a.right) return DockRight;
    if (a.topOuter && w.top < a.top) return DockTop;
    return 0;
}

} // namespace ui
