#include "rss/FeedLinks.h"

#include <QUrl>

namespace rss {

bool isOpenableFeedLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

QString feedLinkToOpen(const QString &link, const QString &feedAddress)
{
    const QString given = link.trimmed();
    if (isOpenableFeedLink(given)) return given;
    // Only a link without a scheme is relative: "javascript:" and the like stay closed. An
    // empty link names no article, not the feed.
    const QUrl relative(given, QUrl::StrictMode);
    const QString base = feedAddress.trimmed();
    if (given.isEmpty() || !relative.isValid() || !relative.isRelative() ||
        !isOpenableFeedLink(base))
        return QString();
    const QString resolved = QUrl(base, QUrl::StrictMode).resolved(relative).toString();
    return isOpenableFeedLink(resolved) ? resolved : QString();
}

} // namespace rss
