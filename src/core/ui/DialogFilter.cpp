/*
 * Rewrites a filter of name and pattern pairs, separated by NUL or bar, into the bar-separated
 * form.
 */
#include "core/ui/DialogFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace CommonDialog {

QString dialogFilter(const QString &filter)
{
    static const QRegularExpression separator(QStringLiteral("[|\\x{0}]"));
    QStringList parts = filter.split(separator);
    // Trailing empty parts, such as those a closing double NUL leaves, are dropped before the
    // pairs are walked.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        QStringList patterns = parts[i].split(QLatin1Char(';'));
        for (QString &p : patterns)
            if (p.trimmed() == QLatin1String("*.*"))
                p = QStringLiteral("*");
            else
                p = p.trimmed();
        // Example: "Programs|*.exe; *.*" becomes "Programs|*.exe;*".
        parts[i] = patterns.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace CommonDialog
