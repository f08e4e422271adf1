#pragma once

// The arithmetic of docking the workspace at a screen edge, kept free of windows so every
// edge case can be checked as a table. All values are twips, compared exactly as stored.
namespace ui {

enum DockEdge { DockLeft = 1, DockRight = 2, DockTop = 3 };

constexpr double kNarrowStrip = 40;
constexpr double kWideStrip = 120;

struct WindowBounds {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The screen a window docks on: its edges, and which of them may take a docked window (an edge
// that another screen adjoins would leave the strip in the middle of the desktop).
struct DockArea {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool leftOuter = true, rightOuter = true, topOuter = true;
    DockArea() = default;
    // One screen at the origin, `screenWidth` wide: every edge takes a docked window.
    DockArea(double screenWidth) : right(screenWidth) {}
    DockArea(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    bool allows(int edge) const
    {
        return (edge == DockLeft && leftOuter) || (edge == DockRight && rightOuter) ||
               (edge == DockTop && topOuter);
    }
};

inline double stripWidth(bool wideBorder)
{
    return wideBorder ? kWideStrip : kNarrowStrip;
}

struct DockDecision {
    bool atEdge = false;     // the result of DockMe: the window counts as being at an edge
    bool startSlide = false; // animate: DockWhere takes slideEdge and the slide timer starts
    int slideEdge = 0;
    bool jump = false; // no animation: the window moves to `moved` and takes the docking colour
    WindowBounds moved;
};

// DockMe's choice for a window at `w` on the screen `area`.
DockDecision decideDock(const WindowBounds &w, const DockArea &area, bool animate, bool wideBorder);

struct SlideStep {
    WindowBounds moved;
    bool finished = false; // the slide ends: on top, timer off, docking colour
    bool moves = false;    // false for an unknown edge: nothing happens and the timer runs on
};
constexpr double kSlideStep = 500;
SlideStep slideTick(int dockWhere, const WindowBounds &w, const DockArea &area, bool wideBorder);

// Where HideToDockedEdge puts the window; unknown edges leave it.
WindowBounds dockedPosition(int dockWhere, const WindowBounds &w, const DockArea &area,
                            bool wideBorder);

// The edge the window is docked at (0 for none); both strip widths count, whatever the
// setting, at the edges that take a docked window.
int dockedEdge(const WindowBounds &w, const DockArea &area);
inline bool isDocked(const WindowBounds &w, const DockArea &area)
{
    return dockedEdge(w, area) != 0;
}

struct UndockResult {
    bool moved = false;
    int dockWhere = 0; // valid when moved
    WindowBounds bounds;
};
UndockResult decideUndock(const WindowBounds &w, const DockArea &area);

// The least width and height of the workspace frame: what the frame takes when it is made
// smaller than it can be drawn (Form_Resize).
constexpr double kLeastFrameSide = 1500;

// A frame the workspace can be used in, for bounds read from the settings file or about to be
// written there: each side at least kLeastFrameSide and at most the screen's, and at least a
// docked strip of it on the screen (a docked workspace keeps its place). A value that is no
// number takes the one of `current`.
WindowBounds usableFrame(const WindowBounds &w, const WindowBounds &current, double screenWidth,
                         double screenHeight);

// The edge a window placed at `w` belongs to, tested in Undock's order: out of the left edge,
// out of the right edge, out of the top; 0 for a window inside the screen.
int edgeOfPlace(const WindowBounds &w, const DockArea &area);

} // namespace ui
