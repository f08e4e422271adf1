/*
 * Rectangle geometry on the screen list decides which screen owns a window, which edges take
 * docking and whether a window is in reach. A window's screen has the largest overlap, then the
 * smallest squared gap, and coverage is measured against the union of screens, so overlapping
 * screens count once. keepReachable ties these together: it tests reach on the new layout, finds
 * the docking edge and strip from the old layout, the new one or where the window lies, then
 * clamps the window onto the chosen screen and, when docking, slides it so only the strip shows.
 */
#include "core/ui/ScreenRules.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace ui {

namespace {

constexpr double kReachable = 0.9;

// Only a positive shared area counts; rectangles that merely touch do not intersect, so
// edge-adjacent screens add nothing to a window's coverage.
bool intersect(const WindowBounds &a, const WindowBounds &b, WindowBounds &out)
{
    const double l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    if (r <= l || btm <= t) return false;
    out = {l, t, r - l, btm - t};
    return true;
}

double overlapArea(const WindowBounds &a, const WindowBounds &b)
{
    WindowBounds o;
    return intersect(a, b, o) ? o.width * o.height : 0;
}

// Squared gap between two rectangles; 0 when they touch or overlap.
double gap(const WindowBounds &a, const WindowBounds &b)
{
    // At most one of the two differences can be positive, and max with 0 gives 0 when the
    // rectangles overlap on that axis. A squared distance ranks screens as the true distance does,
    // so no square root is taken.
    const double dx = std::max({0.0, b.left - a.right(), a.left - b.right()});
    const double dy = std::max({0.0, b.top - a.bottom(), a.top - b.bottom()});
    return dx * dx + dy * dy;
}

// The area of the union of rectangles: slab by slab between their left and right sides.
double unionArea(const std::vector<WindowBounds> &parts)
{
    // Example: parts [0,100]x[0,50] and [50,150]x[0,50] give slabs 0-50, 50-100 and 100-150, each
    // with 50 covered, so 7500 rather than the 10000 their areas sum to.
    std::vector<double> xs;
    for (const WindowBounds &p : parts) {
        xs.push_back(p.left);
        xs.push_back(p.right());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    double area = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        std::vector<std::pair<double, double>> spans;
        // Every part's sides are among the slab boundaries, so a part either spans a slab whole or
        // misses it.
        for (const WindowBounds &p : parts)
            if (p.left <= xs[i] && p.right() >= xs[i + 1]) spans.emplace_back(p.top, p.bottom());
        std::sort(spans.begin(), spans.end());
        double covered = 0, end = -INFINITY;
        // Spans sorted by top merge in one pass: a span ending inside the covered run adds
        // nothing, and one starting inside it adds only its part below end.
        for (const auto &[top, bottom] : spans) {
            if (bottom <= end) continue;
            covered += bottom - std::max(top, end);
            end = bottom;
        }
        area += (xs[i + 1] - xs[i]) * covered;
    }
    return area;
}

bool overlapsVertically(const WindowBounds &a, const WindowBounds &b)
{
    return a.top < b.bottom() && a.bottom() > b.top;
}
bool overlapsHorizontally(const WindowBounds &a, const WindowBounds &b)
{
    return a.left < b.right() && a.right() > b.left;
}

// The part of a docked window between the edge and its inner side: what shows of it.
WindowBounds stripOf(const WindowBounds &w, int edge, const DockArea &a)
{
    // Any edge other than left or right is treated as top.
    switch (edge) {
    case DockLeft:
        return {a.left, w.top, w.right() - a.left, w.height};
    case DockRight:
        return {w.left, w.top, a.right - w.left, w.height};
    default:
        return {w.left, a.top, w.width, w.bottom() - a.top};
    }
}

// The edge and strip width a window is docked at on one layout; edge 0 for none.
std::pair<int, double> dockedOn(const WindowBounds &w, const ScreenList &screens)
{
    // Without screens there is no dock area to measure, so the window counts as not docked.
    if (screens.empty()) return {0, 0};
    const DockArea a = dockAreaOf(w, screens);
    const int edge = dockedEdge(w, a);
    if (!edge) return {0, 0};
    const WindowBounds strip = stripOf(w, edge, a);
    // The strip's extent across the edge: its height at the top and its width at a side.
    return {edge, edge == DockTop ? strip.height : strip.width};
}

// The side of the desktop a window lies wholly beyond: left, right or top; 0 for none.
int sideBeyond(const WindowBounds &w, const ScreenList &screens)
{
    // screens is not empty here: isReachable is true for an empty list, so keepReachable calls
    // this only with screens present. Only the desktop's left, right and top bounds are gathered,
    // so a window below the desktop gets 0.
    double left = screens[0].left, right = screens[0].right(), top = screens[0].top;
    for (const WindowBounds &s : screens) {
        left = std::min(left, s.left);
        right = std::max(right, s.right());
        top = std::min(top, s.top);
    }
    if (w.right() <= left) return DockLeft;
    if (w.left >= right) return DockRight;
    if (w.bottom() <= top) return DockTop;
    return 0;
}

} // namespace

double coveredFraction(const WindowBounds &w, const ScreenList &screens)
{
    // A window with no area cannot be divided by its size, so it counts as its top-left point:
    // wholly covered if a screen holds it. Bounds are half-open, so a point on a right or bottom
    // edge belongs to the next screen.
    if (w.width <= 0 || w.height <= 0) {
        for (const WindowBounds &s : screens)
            if (w.left >= s.left && w.left < s.right() && w.top >= s.top && w.top < s.bottom())
                return 1;
        return 0;
    }
    std::vector<WindowBounds> parts;
    for (const WindowBounds &s : screens) {
        WindowBounds o;
        if (intersect(w, s, o)) parts.push_back(o);
    }
    return unionArea(parts) / (w.width * w.height);
}

int screenOf(const WindowBounds &w, const ScreenList &screens)
{
    int best = -1;
    double bestArea = 0, bestGap = 0;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        const double area = overlapArea(w, screens[i]), g = gap(w, screens[i]);
        // Strict comparisons keep the earlier screen on a tie, so the primary wins an even split;
        // gaps decide only while no screen overlaps w at all.
        if (best < 0 || area > bestArea || (bestArea == 0 && area == 0 && g < bestGap)) {
            best = i;
            bestArea = area;
            bestGap = g;
        }
    }
    return best;
}

int screenAt(double x, double y, const ScreenList &screens)
{
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        const WindowBounds &s = screens[i];
        if (x >= s.left && x < s.right() && y >= s.top && y < s.bottom()) return i;
    }
    // A point on no screen becomes a zero-size rectangle, so screenOf picks the nearest screen by
    // gap; the result is -1 only for an empty list.
    return screenOf({x, y, 0, 0}, screens);
}

DockArea dockArea(int i, const ScreenList &screens)
{
    const WindowBounds &s = screens[i];
    DockArea a(s.left, s.top, s.right(), s.bottom());
    for (int j = 0; j < static_cast<int>(screens.size()); ++j) {
        const WindowBounds &o = screens[j];
        if (j == i) continue;
        // An edge stops being outer when another screen reaches to it or past it from outside and
        // shares a positive length of that side; screens that meet only at a corner leave it
        // outer.
        if (o.left < s.left && o.right() >= s.left && overlapsVertically(o, s)) a.leftOuter = false;
        if (o.right() > s.right() && o.left <= s.right() && overlapsVertically(o, s))
            a.rightOuter = false;
        if (o.top < s.top && o.bottom() >= s.top && overlapsHorizontally(o, s)) a.topOuter = false;
    }
    return a;
}

DockArea dockAreaOf(const WindowBounds &w, const ScreenList &screens)
{
    const int i = screenOf(w, screens);
    return i < 0 ? DockArea() : dockArea(i, screens);
}

int nearestScreenDockingAt(int edge, const WindowBounds &w, const ScreenList &screens)
{
    int best = -1;
    double bestGap = 0, bestArea = 0;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        // Distance ranks first and overlap breaks ties; when no screen allows the edge, the
        // window's own screen is returned.
        if (!dockArea(i, screens).allows(edge)) continue;
        const double g = gap(w, screens[i]), area = overlapArea(w, screens[i]);
        if (best < 0 || g < bestGap || (g == bestGap && area > bestArea)) {
            best = i;
            bestGap = g;
            bestArea = area;
        }
    }
    return best < 0 ? screenOf(w, screens) : best;
}

bool isReachable(const WindowBounds &w, const ScreenList &screens)
{
    // An empty list counts as reachable, which leaves the window where it is.
    if (screens.empty() || coveredFraction(w, screens) >= kReachable) return true;
    const DockArea a = dockAreaOf(w, screens);
    const int edge = dockedEdge(w, a);
    // Otherwise only the part showing at a docked edge has to lie on the screens.
    return edge && coveredFraction(stripOf(w, edge, a), screens) >= kReachable;
}

WindowBounds withinScreen(const WindowBounds &w, const WindowBounds &s)
{
    WindowBounds r = w;
    r.width = std::min(w.width, s.width);
    r.height = std::min(w.height, s.height);
    // The size is capped first, so s.right() - r.width never falls below s.left and clamp gets
    // ordered bounds. Example: screen 0-1000, window at left 900 and 300 wide: left becomes 700.
    r.left = std::clamp(w.left, s.left, s.right() - r.width);
    r.top = std::clamp(w.top, s.top, s.bottom() - r.height);
    return r;
}

Placement keepReachable(const WindowBounds &w, const ScreenList &before, const ScreenList &now,
                        bool dockable, double strip)
{
    Placement p;
    p.bounds = w;
    int edge = 0;
    double width = strip;
    // A reachable window keeps its bounds unless it is dockable, was docked on the old layout and
    // is not docked on the new one.
    if (isReachable(w, now)) {
        // Docked at an edge that a new or grown screen now adjoins, the window stands open
        // across the desktop and nothing puts it away: it docks at the nearest outer edge.
        if (!dockable || dockedOn(w, now).first) return p;
        std::tie(edge, width) = dockedOn(w, before);
        if (!edge) return p;
    } else if (dockable) {
        // Out of reach, the docking found on the old layout wins, then that found on the new one.
        std::tie(edge, width) = dockedOn(w, before);
        if (!edge) std::tie(edge, width) = dockedOn(w, now);
        // Nothing tells how it lay before (a start-up, or it was out of reach already): a
        // window wholly beyond a side of the desktop was docked there, and one that sticks out
        // over an outer edge of its screen docks at that edge as it would have when put away.
        if (!edge && !isReachable(w, before)) {
            edge = sideBeyond(w, now);
            if (!edge) edge = edgeOfPlace(w, dockAreaOf(w, now));
            width = strip;
        }
    }
    // Every path past here moves the window, whether it docks or floats.
    p.moved = true;
    if (!edge) {
        // With no edge the window floats and is only pulled onto its own screen.
        p.bounds = withinScreen(w, now[screenOf(w, now)]);
        return p;
    }
    const int i = nearestScreenDockingAt(edge, w, now);
    const WindowBounds &s = now[i];
    p.bounds = withinScreen(w, s);
    // The window keeps its clamped size and slides past the edge so that only width of it shows.
    // Example: screen left 0, width 200, window 800 wide: left becomes -600, so its right side
    // sits at 200.
    if (edge == DockLeft)
        p.bounds.left = s.left + width - p.bounds.width;
    else if (edge == DockRight)
        p.bounds.left = s.right() - width;
    else
        p.bounds.top = s.top + width - p.bounds.height;
    p.dockedEdge = edge;
    return p;
}

WindowBounds alertPlace(double width, double height, double pointerX, double pointerY,
                        const ScreenList &screens)
{
    const int i = screenAt(pointerX, pointerY, screens);
    const WindowBounds s = i < 0 ? WindowBounds{} : screens[i];
    // The alert is set back from the screen's bottom-right corner by fixed offsets; without
    // screens it is measured from a default-constructed WindowBounds.
    return {s.right() - width - 200, s.bottom() - height - 700, width, height};
}

WindowBounds usableFrameOn(const WindowBounds &w, const WindowBounds &current,
                           const ScreenList &screens)
{
    // NaN fields borrow current's values, and only to choose the screen; w itself reaches
    // usableFrame changed by nothing but the shift.
    const auto number = [](double v, double fallback) { return std::isnan(v) ? fallback : v; };
    const WindowBounds placed{number(w.left, current.left), number(w.top, current.top),
                              number(w.width, current.width), number(w.height, current.height)};
    const int i = screenOf(placed, screens);
    // Without screens, usableFrame gets the rectangles unshifted and a zero size.
    if (i < 0) return usableFrame(w, current, 0, 0);
    const WindowBounds &screen = screens[static_cast<size_t>(i)];
    // usableFrame works relative to the screen's top-left corner, and its result is shifted back
    // to desktop coordinates.
    const auto fromScreen = [&](WindowBounds b) {
        b.left -= screen.left;
        b.top -= screen.top;
        return b;
    };
    WindowBounds r = usableFrame(fromScreen(w), fromScreen(current), screen.width, screen.height);
    r.left += screen.left;
    r.top += screen.top;
    return r;
}

} // namespace ui
