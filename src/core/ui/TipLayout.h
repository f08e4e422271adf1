#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

namespace MultiLineTooltips {

struct TipText {
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A leading "<c>" centres the text and "<r>" right-aligns it, in any case; the prefix is
// not shown.
TipText parseTipText(const QString &raw);

// The tip's outer size for a text block measured at the wrap width: a one-pixel border and
// a one-pixel margin on each side.
QSize tipSizeFor(const QSize &textSize);

// Top-left of the tip: centred on the pointer, below it, and inside the screen. A tip wider
// than the screen starts at its left edge.
QPoint placeTip(const QPoint &pointer, const QSize &tip, const QSize &screen);

} // namespace MultiLineTooltips
