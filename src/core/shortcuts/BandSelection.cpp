/*
 * Computes the rubber band as the pointer moves and tests whether labels and container bodies lie
 * strictly inside it. Each axis is grown separately by the same rule.
 */
#include "core/shortcuts/BandSelection.h"

namespace shortcuts {

namespace {

struct Span {
    double start, size;
};

Span grow(Span span, double anchor, double pointer)
{
    // At or before the anchor, the span runs from the pointer to the anchor: anchor 100 and
    // pointer 60 give start 60, size 40.
    if (pointer <= anchor) return {pointer, anchor - pointer};
    const double size = pointer - span.start;
    // Past the anchor only the size follows: start 100 and pointer 180 give size 80.
    if (size >= 0) span.size = size;
    return span;
}

} // namespace

QRectF growBand(const QRectF &band, const QPointF &anchor, const QPointF &pointer)
{
    const Span v = grow({band.top(), band.height()}, anchor.y(), pointer.y());
    const Span h = grow({band.left(), band.width()}, anchor.x(), pointer.x());
    return {h.start, v.start, h.size, v.size};
}

bool linkInsideBand(double left, double top, double height, const QRectF &band)
{
    return left > band.left() && left + 20 < band.left() + band.width() && top > band.top() &&
           top + height < band.top() + band.height();
}

bool bodyInsideBand(const QRectF &body, const QRectF &band)
{
    return body.left() > band.left() && body.right() < band.right() && body.top() > band.top() &&
           body.bottom() < band.bottom();
}

} // namespace shortcuts
