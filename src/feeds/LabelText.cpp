/*
 * Lays out label text through QPainter and QFontMetrics with one shared flag set, so drawing and
 * measuring agree. Line ends are normalised to LF first, and empty text always reports height 0.
 */
#include "feeds/LabelText.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace feeds {

namespace {

int qtFlags(const TextLayout &layout)
{
    // TextDontClip lets text spill past the rectangle, so its height never limits what is drawn.
    int flags = Qt::TextDontClip | Qt::AlignTop;
    if (layout.wordWrap) flags |= Qt::TextWordWrap;
    if (!layout.plain) flags |= Qt::TextShowMnemonic;
    flags |= layout.alignment == 0   ? Qt::AlignLeft
             : layout.alignment == 1 ? Qt::AlignRight
                                     : Qt::AlignHCenter;
    return flags;
}

// CR LF and a lone CR break lines as LF does.
QString withLineFeeds(const QString &text)
{
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace

int drawLabelText(QPainter &painter, const QRect &rect, const QString &text,
                  const TextLayout &layout)
{
    QRect drawn;
    painter.drawText(rect, qtFlags(layout), withLineFeeds(text), &drawn);
    // Even empty text can come back from Qt with a line's height, so 0 is returned instead.
    return text.isEmpty() ? 0 : drawn.height();
}

int labelTextHeight(const QFont &font, const QRect &rect, const QString &text,
                    const TextLayout &layout)
{
    if (text.isEmpty()) return 0;
    return QFontMetrics(font).boundingRect(rect, qtFlags(layout), withLineFeeds(text)).height();
}

int roundHalfEven(double v)
{
    // nearbyint rounds in the current rounding mode, which by default is nearest-even: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

} // namespace feeds
