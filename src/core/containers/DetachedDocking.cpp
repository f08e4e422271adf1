/*
 * Decides whether a detached window near a screen edge docks, and moves it onto the dock strip
 * either at once or in timed slide steps. When a slide is asked for, the caller keeps calling
 * detachedSlideTick with that edge until a step reports finished. A docked window keeps only the
 * strip's width, narrow or wide, on the screen.
 */
#include "core/containers/DetachedDocking.h"

namespace containers {

using ui::kNarrowStrip;
using ui::kSlideStep;
using ui::kWideStrip;

namespace {
void dockTo(DetachedDock &d, bool slide, int edge, const WindowBounds &docked)
{
    // A slide records only the edge and leaves moved at the current bounds; the tick function does
    // the moving.
    if (slide) {
        d.startSlide = true;
        d.slideEdge = edge;
    } else {
        d.jump = true;
        d.moved = docked;
    }
}
} // namespace

DetachedDock detachedDockAtEdge(const WindowBounds &w, const ui::DockArea &a, bool slide,
                                bool wideBorder)
{
    const double s = ui::stripWidth(wideBorder);
    const double L = w.left, T = w.top, W = w.width, H = w.height, sw = a.right;
    DetachedDock d;
    d.moved = w;
    WindowBounds docked = w;
    // The edges are tried in order, and the first whose outer flag and position match decides
    // alone: a window at or left of the left edge is never checked against the top.
    if (a.leftOuter && L <= a.left) {
        // This skips a window lying wholly beyond the edge (L at or below left - W), and one
        // already docked at either strip, whose Left is exactly left + strip - W.
        if (L > a.left - W && L != a.left + kNarrowStrip - W && L != a.left + kWideStrip - W) {
            docked.left = a.left + s - W;
            dockTo(d, slide, ui::DockLeft, docked);
        }
    } else if (a.topOuter && T <= a.top) {
        if (T != a.top + kNarrowStrip - H && T != a.top + kWideStrip - H) {
            docked.top = a.top + s - H;
            dockTo(d, slide, ui::DockTop, docked);
        }
    } else if (a.rightOuter && L <= sw + 100 && L + W > sw && L != sw - kNarrowStrip &&
               L != sw - kWideStrip) {
        docked.left = sw - s;
        dockTo(d, slide, ui::DockRight, docked);
    }
    return d;
}

ui::SlideStep detachedSlideTick(int dockWhere, const WindowBounds &w, const ui::DockArea &a,
                                bool wideBorder)
{
    const double sw = a.right;
    const double s = ui::stripWidth(wideBorder);
    ui::SlideStep step;
    step.moved = w;
    switch (dockWhere) {
    case ui::DockTop:
        step.moves = true;
        step.moved.top -= kSlideStep;
        // The stop test uses the wide strip whatever wideBorder says; the last step then snaps to
        // this window's own strip width.
        if (step.moved.top <= a.top + kWideStrip - w.height) {
            step.moved.top = a.top + s - w.height;
            step.finished = true;
        }
        break;
    case ui::DockRight:
        step.moves = true;
        step.moved.left += kSlideStep;
        if (step.moved.left >= sw - kWideStrip) {
            step.moved.left = sw - s;
            step.finished = true;
        }
        break;
    case ui::DockLeft:
        step.moves = true;
        step.moved.left -= kSlideStep;
        if (step.moved.left <= a.left + kWideStrip - w.width) {
            step.moved.left = a.left + s - w.width;
            step.finished = true;
        }
        break;
    // Any other edge leaves the bounds as they were.
    default:
        break;
    }
    return step;
}

} // namespace containers
