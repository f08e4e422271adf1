#pragma once

#include "core/ui/DockingRules.h"

// The arithmetic of a detached container window at a screen edge. It docks like the workspace
// (the same strips, the same reveal, ui::decideUndock) but with rules of its own: a window
// whose Left is 100 twips inside the right edge docks as well, and its slide stops 120 twips
// from the edge whatever the strip.
namespace containers {

using ui::WindowBounds;

struct DetachedDock {
    bool startSlide = false; // DockWhere takes slideEdge and the slide timer starts
    int slideEdge = 0;
    bool jump = false; // no slide: the window moves to `moved` at once
    WindowBounds moved;
};

// DockAtEdge: the edge the window touches, tried left, top, right; a window docked already (at
// either strip) or lying wholly beyond the left edge stays, and so does one inside the screen.
DetachedDock detachedDockAtEdge(const WindowBounds &w, const ui::DockArea &area, bool slide,
                                bool wideBorder);

// One 500-twip step of the slide towards dockWhere (1 left, 2 right, 3 top); other values move
// nothing.
ui::SlideStep detachedSlideTick(int dockWhere, const WindowBounds &w, const ui::DockArea &area,
                                bool wideBorder);

} // namespace containers
