/*
 * Turns a typed answer into a font size, and places the style toolbar above the topmost selected
 * label.
 */
#include "core/shortcuts/StyleRules.h"

#include "core/containers/ContainerGeometry.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace shortcuts {

std::optional<int> sizeFromAnswer(const QString &answer)
{
    static const QRegularExpression plainNumber(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    const QString text = answer.trimmed();
    if (!plainNumber.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok); // QString::toDouble reads "." whatever the locale
    if (!ok || !std::isfinite(value)) return std::nullopt;
    // nearbyint rounds in the current rounding mode, which by default is to nearest with halves to
    // even: "2.5" gives 2 and "3.5" gives 4.
    const double whole = std::nearbyint(value);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

QPointF linkToolbarPosition(double linkLeft, double linkTop, double surfaceWidth, double stripWidth)
{
    double left = containers::roundLong(linkLeft - 400);
    if (left < 0) left = 0;
    // The right-edge clamp runs last, so on a surface narrower than the strip it wins and left
    // goes below 0.
    if (left + stripWidth > surfaceWidth) left = surfaceWidth - stripWidth;
    return {left, linkTop - 370};
}

} // namespace shortcuts
