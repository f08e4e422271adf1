#pragma once

#include "core/ui/DockingRules.h"

#include <vector>

// How a desktop of several screens maps onto the one screen that each window of the program is
// measured against, and how every window stays within reach when screens come and go.
//
// - A window belongs to the screen that holds the largest part of it, or to the nearest screen
//   when it lies on none. That screen's bounds stand for the screen's width and height for the
//   workspace, every detached container, the floating toolbar and the feed viewer. A reminder
//   alert opens at the bottom right of the screen that holds the pointer. Dialogs centre on the
//   primary screen.
// - A window docks only at an outer edge of the desktop: the left, right or top edge of its
//   screen where no other screen adjoins that edge. At an edge shared by two screens the strip
//   would sit in the middle of the desktop.
// - A window is within reach while nine tenths of it lie on present screens, or while it is
//   docked at an outer edge with nine tenths of its strip on them.
// - A window out of reach (its screen left, shrank, or the layout it was saved on is gone) goes
//   to the nearest present screen, keeping its size where it fits. A window that was docked, or
//   that lies wholly beyond the desktop's left, right or top side, docks again at that edge on
//   the nearest screen where the edge is an outer one. So does a docked window whose edge
//   another screen comes to adjoin.
namespace ui {

// Present screens in twips, the primary first.
using ScreenList = std::vector<WindowBounds>;

// The part of w that lies on the screens, 0 to 1 (screens that overlap count once).
double coveredFraction(const WindowBounds &w, const ScreenList &screens);

// The index of the screen w belongs to; -1 without screens.
int screenOf(const WindowBounds &w, const ScreenList &screens);
// The screen that holds the point, or the nearest; -1 without screens.
int screenAt(double x, double y, const ScreenList &screens);

// Screen i with the edges that take a docked window.
DockArea dockArea(int i, const ScreenList &screens);
// The screen w belongs to; one screen at the origin when there are none.
DockArea dockAreaOf(const WindowBounds &w, const ScreenList &screens);
// Of the screens where `edge` is an outer edge, the one nearest to w.
int nearestScreenDockingAt(int edge, const WindowBounds &w, const ScreenList &screens);

bool isReachable(const WindowBounds &w, const ScreenList &screens);

// usableFrame measured on the screen w belongs to.
WindowBounds usableFrameOn(const WindowBounds &w, const WindowBounds &current,
                           const ScreenList &screens);

// w moved (and made smaller where it does not fit) so that it lies wholly on `screen`.
WindowBounds withinScreen(const WindowBounds &w, const WindowBounds &screen);

struct Placement {
    WindowBounds bounds;
    bool moved = false;
    int dockedEdge = 0; // the window docks at this edge of its new screen; 0 floats
};

// Where a window goes when the screens changed from `before` to `now` (at start-up both are the
// screens present). A window within reach stays, unless it was docked at an edge that another
// screen now adjoins: it docks at the nearest outer edge. Only a dockable window docks again;
// `strip` is the strip it takes when its old one cannot be told.
Placement keepReachable(const WindowBounds &w, const ScreenList &before, const ScreenList &now,
                        bool dockable, double strip);

// A reminder alert's place: the bottom right corner of the screen that holds the pointer.
WindowBounds alertPlace(double width, double height, double pointerX, double pointerY,
                        const ScreenList &screens);

} // namespace ui
