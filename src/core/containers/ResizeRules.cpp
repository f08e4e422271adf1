/*
 * Maps a pointer inside a frame to an edge zone and a pointer shape, then moves that zone's sides:
 * in pixels for the screen band and in twips for the released frame, which keptInHolder pulls back
 * inside its holder. Each letter L, R, T or B in a zone names a side that follows the pointer, so
 * a corner moves two sides.
 */
#include "core/containers/ResizeRules.h"

namespace containers {

namespace {
// Pointer shapes in the run-time's numbering.
constexpr int SizeNESW = 6, SizeNS = 7, SizeNWSE = 8, SizeWE = 9;
} // namespace

std::optional<ResizeZoneHit> resizeZoneAt(double X, double Y, double W, double H)
{
    // The corner tests are open at both ends: a point exactly on the frame's edge, or exactly 105
    // in, is in no corner.
    const bool top = 0 < Y && Y < 105, bottom = H - 105 < Y && Y < H;
    const bool left = 0 < X && X < 105, right = W - 105 < X && X < W;
    // The bottom-left corner square is smaller than the others.
    if (left && top) return ResizeZoneHit{QStringLiteral("TL"), SizeNWSE};
    if (right && top) return ResizeZoneHit{QStringLiteral("TR"), SizeNESW};
    if (0 < X && X < 95 && H - 95 < Y && Y < H)
        return ResizeZoneHit{QStringLiteral("BL"), SizeNESW};
    if (right && bottom) return ResizeZoneHit{QStringLiteral("BR"), SizeNWSE};
    // Only the left band includes its outer edge.
    if (0 <= X && X < 105) return ResizeZoneHit{QStringLiteral("L"), SizeWE};
    if (right) return ResizeZoneHit{QStringLiteral("R"), SizeWE};
    if (0 < Y && Y < 65) return ResizeZoneHit{QStringLiteral("T"), SizeNS};
    if (H - 65 < Y && Y < H) return ResizeZoneHit{QStringLiteral("B"), SizeNS};
    return std::nullopt;
}

QRect resizeBand(const QString &zone, const QRect &atPress, const QPoint &cursor)
{
    QRect band = atPress;
    if (zone.contains(QLatin1Char('L'))) band.setLeft(cursor.x());
    if (zone.contains(QLatin1Char('R'))) band.setRight(cursor.x());
    if (zone.contains(QLatin1Char('T'))) band.setTop(cursor.y());
    if (zone.contains(QLatin1Char('B'))) band.setBottom(cursor.y());
    return band;
}

FrameRect resizedFrame(const QString &zone, const FrameRect &f, double dx, double dy)
{
    FrameRect r = f;
    if (zone.contains(QLatin1Char('L'))) {
        // The origin moves and the width shrinks by the same amount, so the right edge stays: left
        // 500 and width 3000 with dx 200 give left 700 and width 2800.
        r.left += dx;
        r.width -= dx;
    }
    if (zone.contains(QLatin1Char('R'))) r.width += dx;
    if (zone.contains(QLatin1Char('T'))) {
        r.top += dy;
        r.height -= dy;
    }
    if (zone.contains(QLatin1Char('B'))) r.height += dy;
    return r;
}

FrameRect keptInHolder(FrameRect f, double holderWidth, double holderHeight)
{
    // A frame dragged past the left or top edge restarts at 200 or 60, not 0, and the checks below
    // use that new position.
    if (f.left < 0) f.left = 200;
    if (f.top < 0) f.top = 60;
    // An overhanging frame is cut to leave 200 twips at the right or 500 at the bottom: holder
    // 10000, left 200 and width 12000 give width 9600.
    if (f.left + f.width > holderWidth) f.width = holderWidth - f.left - 200;
    if (f.top + f.height > holderHeight) f.height = holderHeight - f.top - 500;
    return f;
}

} // namespace containers
