/*
 * Computes, with no widget involved, where a container's inner controls go from its size and where
 * it lies once unfolded or expanded inside its parent. The plans report whether the container had
 * to open upward or move left, and carry the rounded rest position to restore later. Every rounded
 * value goes through roundLong.
 */
#include "core/containers/ContainerGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace containers {

qint32 roundLong(double v)
{
    // NaN or infinity gives 0 rather than reaching the cast.
    if (!std::isfinite(v)) return 0;
    // nearbyint follows the current rounding mode, by default to nearest with halves to even: 2.5
    // gives 2, 3.5 gives 4.
    const double r = std::nearbyint(v);
    // Clamped before the cast, so an out-of-range length saturates at the 32-bit limits instead of
    // overflowing.
    return static_cast<qint32>(std::clamp(r, double(std::numeric_limits<qint32>::min()),
                                          double(std::numeric_limits<qint32>::max())));
}

qint32 Lighten(qint32 Colr)
{
    // Each channel rises by 40 and stops at 255: 230 becomes 255, 100 becomes 140.
    auto channel = [](qint32 c) { return std::clamp(c + 40, 0, 255); };
    // Red is the low byte, green the next and blue the third; any bits above those are dropped.
    const qint32 red = channel(Colr & 0xFF);
    const qint32 green = channel((Colr >> 8) & 0xFF);
    const qint32 blue = channel((Colr >> 16) & 0xFF);
    return red | (green << 8) | (blue << 16);
}

InnerLayout innerLayout(double W, double H)
{
    auto size = [](double v) { return std::max(0.0, v); };
    InnerLayout l{};
    l.titleWidth = size(W - 1380);
    l.foldLeft = W - 390;
    l.pinLeft = W - 600;
    l.borderWidth = size(W - 30);
    l.borderHeight = size(H - 30);
    l.noteWidth = size(l.borderWidth - 160);
    l.noteHeight = size(l.borderHeight - 440);
    l.listWidth = size(l.borderWidth - 160);
    l.listHeight = size(l.borderHeight - 630);
    return l;
}

TitleRow titleRow(bool atBottom, double H)
{
    if (!atBottom) return {TitleRowTop, 40, 340};
    return {H - 300, H - 300, 100};
}

double lastUpdateTop(bool titleAtTop, double borderHeight)
{
    return titleAtTop ? borderHeight - 250 : 60;
}

UnfoldPlan unfoldPlan(double top, qint32 oldHeight, double parentHeight)
{
    UnfoldPlan p{};
    // Flips when the full height from the current top would pass the parent's bottom: top 5000,
    // height 3000 and parent 7000 flip.
    p.Flipped = top + double(oldHeight) > parentHeight;
    p.top = top;
    if (p.Flipped) {
        p.OldTop = roundLong(top);
        // The folded title bar stays put and becomes the bottom row; the top stops at the parent.
        const qint32 t = roundLong(top - oldHeight + FoldedHeight);
        // Floored at 0: with those numbers, 5000 - 3000 + 350 gives a top of 2350.
        p.top = t >= 0 ? t : 0;
    }
    return p;
}

ExpandPlan expandPlan(double left, double top, qint32 oldWidth, qint32 oldHeight,
                      double parentWidth, double parentHeight, double lowestTop)
{
    ExpandPlan p{};
    p.left = left;
    p.top = top;
    // Pushed in to lie 100 twips inside the right and bottom edges; a parent smaller than the
    // container pushes it past its left or top edge.
    p.MovedLeft = left + oldWidth > parentWidth;
    if (p.MovedLeft) {
        p.OldLeft = roundLong(left);
        p.left = parentWidth - oldWidth - 100;
    }
    p.Flipped = top + oldHeight > parentHeight;
    if (p.Flipped) {
        p.OldTop = roundLong(top);
        p.top = pushedTop(parentHeight - oldHeight - 100, top, lowestTop);
    }
    return p;
}

double pushedTop(double pushed, double before, double lowestTop)
{
    // The pushed top wins unless it lies above lowestTop; the container then stops at lowestTop,
    // or at its old top if that was higher still. Pushed -200, before 500 and lowestTop 300 give
    // 300.
    return std::max(pushed, std::min(lowestTop, before));
}

double shrunkLeft(qint32 oldLeft)
{
    return oldLeft < 0 ? 0 : oldLeft;
}

} // namespace containers
