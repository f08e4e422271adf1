/*
 * Computes the Left and Top of each stacked shortcut by walking the items in order, carrying the
 * current column's left edge and the running offset below the anchor.
 */
#include "core/shortcuts/StackLayout.h"

#include "core/containers/ContainerGeometry.h"

namespace shortcuts {

using containers::roundLong;

QList<QPointF> stackLayout(const StackFrame &frame, const QList<StackedItem> &items)
{
    QList<QPointF> places;
    places.reserve(items.size());
    double columnLeft = roundLong(frame.anchorLeft);
    double offset = 0;
    StackedItem previous = frame.anchor;
    for (const StackedItem &item : items) {
        const double step =
            previous.iconHeight > previous.labelHeight ? previous.iconHeight : previous.labelHeight;
        // Example: after an anchor with label height 285 and icon height 480, the first item lands
        // 510 below anchorTop.
        offset = roundLong(offset + step + 30);
        QPointF at(columnLeft, frame.anchorTop + offset);
        if (at.y() > frame.containerHeight - frame.anchor.labelHeight) {
            columnLeft += frame.columnStep;
            offset = 0;
            // An item that starts a column takes the anchor's Top itself, and the next item is
            // measured down from it.
            at = QPointF(columnLeft, frame.anchorTop);
            // A column past the right edge stays alone; the next ones go just right of the
            // anchor.
            if (columnLeft > frame.containerWidth - 2000)
                columnLeft = roundLong(frame.anchorLeft + 500);
        }
        places.append(at);
        previous = item;
    }
    return places;
}

} // namespace shortcuts
