#pragma once

// Where the stack operation puts the shortcuts it lays out below an anchor shortcut, in
// columns inside the anchor's container. Lengths are twips.

#include <QList>
#include <QPointF>

namespace shortcuts {

struct StackedItem {
    double labelHeight = 0;
    double iconHeight = 0;
};

struct StackFrame {
    double anchorLeft = 0, anchorTop = 0;
    StackedItem anchor;
    double containerWidth = 0, containerHeight = 0;
    double columnStep = 500; // the widest selected label + 500
};

// The Left and Top of each item, in the order given. Each item goes below the one before by
// the taller of that one's label and icon box, plus 30. An item whose top would pass the
// container's height less the anchor's height begins a new column, level with the anchor, one
// column step to the right; when that column's left edge lies beyond the container's width
// less 2000, the items after it continue 500 right of the anchor's left edge.
QList<QPointF> stackLayout(const StackFrame &frame, const QList<StackedItem> &items);

} // namespace shortcuts
