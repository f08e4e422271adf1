/*
 * String checks on feed addresses: whether an address names a feed, what its host is, and the form
 * the add-feed dialog uses.
 */
#include "core/feeds/FeedAddress.h"

#include <QStringList>

namespace feeds {

bool isFeedContainerAddress(const QString &address)
{
    if (address.endsWith(QLatin1Char('/')) || address.endsWith(QLatin1Char('\\'))) return false;
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // A colon before index 2 is rejected, so a drive path such as "C:\feeds" is not taken for a
    // feed.
    if (colon < 2 || colon + 1 >= address.size()) return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = address.at(i);
        const bool letter = c.isLetter() && c.unicode() < 128;
        const bool digitOrMark = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('+') ||
                                 c == QLatin1Char('-') || c == QLatin1Char('.');
        // The first character must be an ASCII letter; later ones may also be ASCII digits, "+",
        // "-" or ".".
        if (!(letter || (i > 0 && digitOrMark))) return false;
    }
    for (const QChar c : address)
        if (c.isSpace() || c.unicode() < 32) return false;
    return true;
}

std::optional<QString> GetHostFromURL(const QString &url)
{
    const QStringList pieces = url.split(QLatin1Char('/'));
    if (pieces.size() < 3) return std::nullopt;
    return pieces.at(2);
}

QString RemoveTrailingSlash(const QString &address)
{
    return address.endsWith(QLatin1Char('/')) ? address.chopped(1) : address;
}

} // namespace feeds
