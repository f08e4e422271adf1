#pragma once

// Resizing a container or picture frame by its edges, apart from any widget: which edge zone
// lies under the pointer, where the band goes, and the frame that a release gives. Frame
// lengths are twips in the frame's holder; the band is in screen pixels.

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace containers {

// An edge zone: "L", "T", "R", "B", "TL", "TR", "BL" or "BR", and the pointer shown over it.
struct ResizeZoneHit {
    QString zone;
    int pointer;
    bool operator==(const ResizeZoneHit &) const = default;
};

// The zone under (X, Y), twips in a frame W x H; none in the middle of the frame. The first
// matching zone wins: corners, then the left, right, top and bottom bands.
std::optional<ResizeZoneHit> resizeZoneAt(double X, double Y, double W, double H);

// The band on the screen: the frame's rectangle at the press with the sides of the zone moved
// to the cursor.
QRect resizeBand(const QString &zone, const QRect &atPress, const QPoint &cursor);

struct FrameRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const FrameRect &) const = default;
};

// The frame once the pointer moved by dx, dy since the press: the zone's sides follow.
FrameRect resizedFrame(const QString &zone, const FrameRect &f, double dx, double dy);

// Pulls a resized frame back inside a holder of that size, in this order: left and top edges,
// then the width at the right and the height at the bottom.
FrameRect keptInHolder(FrameRect f, double holderWidth, double holderHeight);

// A container smaller than this in either direction is refused.
inline constexpr double MinimumContainerSize = 1000;

} // namespace containers
