/*
 * Geometry and text rules for dragging a shortcut: whether it trades places with another, the line
 * drawn to the marked one, snapping of the dropped Left, and the hover tooltip.
 */
#include "core/dragdrop/LinkDragRules.h"

#include "core/ui/FileText.h"

namespace dragdrop {

bool coversForTrade(const DraggedStrip &dragged, const TradeCandidate &candidate)
{
    return dragged.labelRight > candidate.iconLeft && dragged.iconLeft < candidate.labelLeft &&
           dragged.iconTop + dragged.iconHeight > candidate.iconTop &&
           candidate.iconTop + candidate.iconHeight > dragged.iconTop;
}

LineEnds tradeLine(const Box &startIcon, const Box &markedIcon, double markedLabelCentreX)
{
    LineEnds line;
    line.x1 = startIcon.left + startIcon.width / 2;
    line.x2 = markedIcon.left + markedIcon.width / 2;
    line.y1 = startIcon.top + startIcon.height / 2;
    line.y2 = markedIcon.top + markedIcon.height / 2;
    if (line.x1 == line.x2) line.x2 = markedLabelCentreX;
    return line;
}

std::optional<double> snapToNeighbour(double left, std::span<const double> neighbourLefts)
{
    // Both bounds are open and the first hit wins. Left 1000 with neighbours 1400 then 1200 skips
    // 1400, since 1100 is not below 1000, and snaps to 1200.
    for (double n : neighbourLefts)
        if (n - 300 < left && left < n + 300) return n;
    return std::nullopt;
}

QString hoverTooltip(float linkType, const QString &path, const QString &sizeText)
{
    // A link type of exactly 1 returns the path unchanged, with no folder or size.
    if (linkType == 1) return path;
    QString folder = GetFolderPath(path);
    // The folder without its closing separator; the root keeps its own.
    if (folder.size() > 1) folder.chop(1);
    const QString location = QStringLiteral(" Location: ") + folder;
    if (sizeText.isEmpty() || sizeText == QLatin1String("0")) return location;
    return QStringLiteral(" Size: ") + sizeText + QStringLiteral("\r\n") + location;
}

} // namespace dragdrop
