#include "core/ui/TipLayout.h"

#include <algorithm>

namespace MultiLineTooltips {

namespace {
// Below the pointer, clear of a standard arrow cursor; above it the hot spot is the edge.
constexpr int kBelowPointer = 20;
constexpr int kAbovePointer = 2;
constexpr int kBorder = 1;
constexpr int kMargin = 1;
} // namespace

TipText parseTipText(const QString &raw)
{
    const QString prefix = raw.left(3).toLower();
    if (prefix == QLatin1String("<c>")) return {raw.mid(3), Qt::AlignHCenter};
    if (prefix == QLatin1String("<r>")) return {raw.mid(3), Qt::AlignRight};
    return {raw, Qt::AlignLeft};
}

QSize tipSizeFor(const QSize &textSize)
{
    const int extra = 2 * kBorder + 2 * kMargin;
    return {textSize.width() + extra, textSize.height() + extra};
}

QPoint placeTip(const QPoint &pointer, const QSize &tip, const QSize &screen)
{
    int x = pointer.x() - tip.width() / 2;
    x = std::max(0, std::min(x, screen.width() - tip.width()));
    int y = pointer.y() + kBelowPointer;
    // Near the bottom the tip goes above the pointer instead.
    if (y + tip.height() > screen.height()) y = pointer.y() - kAbovePointer - tip.height();
    y = std::max(0, y);
    return {x, y};
}

} // namespace MultiLineTooltips
