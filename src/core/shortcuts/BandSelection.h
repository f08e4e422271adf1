#pragma once

// The rubber band that selects shortcuts (and, on the workspace surface, containers): how it
// follows the pointer and what it takes. Lengths are twips of the surface the band is drawn on.

#include <QPointF>
#include <QRectF>

namespace shortcuts {

// The band after a move of the pointer, anchored at the press point. Above or left of the
// anchor the band spans from the pointer to the anchor; below or right of it the band keeps
// its last top or left edge and the far edge follows the pointer. A size that would come out
// negative is refused, as the run-time refuses it: that side keeps its last size.
QRectF growBand(const QRectF &band, const QPointF &anchor, const QPointF &pointer);

// A visible label is taken when its left 20 twips, its top and its bottom lie strictly inside.
bool linkInsideBand(double left, double top, double height, const QRectF &band);

// A container body is taken when it lies wholly inside, none of its edges on the band's.
bool bodyInsideBand(const QRectF &body, const QRectF &band);

} // namespace shortcuts
