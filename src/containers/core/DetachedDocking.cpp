/*
 * Plans how a detached container window docks against a screen edge and moves a docking slide on
 * by one step. Both functions take and return WindowBounds and leave applying the result to the
 * caller. detachedDockAtEdge tries the left edge, then the top, then the right, and either starts
 * a slide or jumps at once. detachedSlideTick then moves the window one step per call until it
 * reaches the strip.
 */
#include "containers/core/DetachedDocking.h"

namespace containers {

using ui::kNarrowStrip;
using ui::kSlideStep;
using ui::kWideStrip;

namespace {
// A slide only records its edge and keeps moved as the current bounds; a jump carries the final
// docked bounds.
void dockTo(DetachedDock &d, bool slide, int edge, const WindowBounds &docked)
{
    if (slide) {
        d.startSlide = true;
        d.slideEdge = edge;
    } else {
        d.jump = true;
        d.moved = docked;
    }
}
} // namespace

DetachedDock detachedDockAtEdge(const WindowBounds &w, double sw, bool slide, bool wideBorder)
{
    const double s = ui::stripWidth(wideBorder);
    const double L = w.left, T = w.top, W = w.width, H = w.height;
    DetachedDock d;
    d.moved = w;
    WindowBounds docked = w;
    if (L <= 0) {
        // A window already at a strip, narrow or wide, is left alone. So is one that is entirely
        // off the left side (L <= -W).
        if (L > -W && L != kNarrowStrip - W && L != kWideStrip - W) {
            docked.left = s - W;
            dockTo(d, slide, ui::DockLeft, docked);
        }
    } else if (T <= 0) {
        if (T != kNarrowStrip - H && T != kWideStrip - H) {
            docked.top = s - H;
            dockTo(d, slide, ui::DockTop, docked);
        }
    } else if (L <= sw + 100 && L + W > sw && L != sw - kNarrowStrip && L != sw - kWideStrip) {
        docked.left = sw - s;
        dockTo(d, slide, ui::DockRight, docked);
    }
    return d;
}

ui::SlideStep detachedSlideTick(int dockWhere, const WindowBounds &w, double sw, bool wideBorder)
{
    const double s = ui::stripWidth(wideBorder);
    ui::SlideStep step;
    step.moved = w;
    switch (dockWhere) {
    case ui::DockTop:
        step.moves = true;
        step.moved.top -= kSlideStep;
        // The stop test uses the wide strip whatever the option is, then snaps to the strip of the
        // chosen width s, so the last step can differ from kSlideStep.
        if (step.moved.top <= kWideStrip - w.height) {
            step.moved.top = s - w.height;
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
        if (step.moved.left <= kWideStrip - w.width) {
            step.moved.left = s - w.width;
            step.finished = true;
        }
        break;
    default:
        break;
    }
    return step;
}

} // namespace containers
