#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QEventLoop;
class QNetworkReply;

namespace rss {

// The proxy for a "host:port" setting, optionally written with "http://"; no proxy at all
// (not the environment's) for a blank setting; nothing for a setting that names no usable
// HTTP proxy, so that the feed is not fetched around the user's proxy.
std::optional<QNetworkProxy> proxyForSetting(const QString &proxyServer);

// Feeds come over http and https only.
bool isFeedAddress(const QUrl &url);

struct FeedRequestOptions {
    QNetworkProxy proxy{QNetworkProxy::NoProxy};
    std::chrono::milliseconds deadline{150000}; // the whole download, redirects included
    qint64 maxBodyBytes = qint64(8) << 20;      // after decompression
    int maxRedirects = 5;
};

struct FeedResponse {
    bool completed = false; // a whole answer arrived without error and within the limits
    int status = 0;
    QByteArray body;
};

// One GET of a feed. run() waits in a local event loop, so windows keep painting meanwhile.
class FeedDownload {
public:
    FeedResponse run(const QUrl &url, const FeedRequestOptions &options);
    // Ends a running download as failed; run() then returns.
    void cancel();

private:
    QEventLoop *m_loop = nullptr;
    QNetworkReply *m_reply = nullptr;
    bool m_cancelled = false;
};

} // namespace rss
