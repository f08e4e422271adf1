#include "core/ui/FileText.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Halves round away from zero, so 1.125 KB reads "1.13 KB" (printf would round an exact half
// to even).
QString fixed(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(v * scale) / scale, 'f', decimals);
}

QString mantissa(double v)
{
    if (v < 10) return fixed(v, 2);
    if (v < 100) return fixed(v, 1);
    return fixed(v, 0);
}

bool isRoot(const QString &path)
{
    if (path == QLatin1String("/")) return true;
    return path.size() == 3 && path[0].isLetter() && path[1] == QLatin1Char(':') &&
           (path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
}

} // namespace

QString FormatFileSize(double size)
{
    if (!std::isfinite(size) || size < 0) return QString();
    if (size == 0) return QStringLiteral("0");
    static const char *const units[] = {" Bytes", " KB", " MB", " GB", " TB"};
    int n = 0;
    double v = size;
    while (v >= 1000) {
        ++n;
        v = size / std::pow(1024.0, n);
    }
    if (n < 5) return mantissa(v) + QLatin1String(units[n]);
    // Beyond terabytes the text names a power of ten, so the number must be in that power.
    return mantissa(size / std::pow(10.0, 3 * n)) + QStringLiteral(" x10^%1 bytes").arg(3 * n);
}

QString GetFileName(const QString &path)
{
    if (isRoot(path)) return path;
    qsizetype p = (path.size() >= 2 && path[1] == QLatin1Char(':')) ? 2 : 0;
    // Slashes first, then backslashes after the last slash: positions are 1-based, 0 is none.
    for (qsizetype at; (at = path.indexOf(QLatin1Char('/'), p)) >= 0;)
        p = at + 1;
    for (qsizetype at; (at = path.indexOf(QLatin1Char('\\'), p)) >= 0;)
        p = at + 1;
    return path.mid(p);
}

QString GetFolderPath(const QString &path)
{
    static const QRegularExpression webAddress(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (webAddress.match(path).hasMatch()) return QString();
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    return last < 0 ? QString() : path.left(last + 1);
}
