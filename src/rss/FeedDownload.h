#pragma once

#include "rss/FeedParser.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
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
    qint64 maxBodyBytes = MaxFeedBytes;         // after decompression
    int maxRedirects = 5;
};

struct FeedResponse {
    bool completed = false; // a whole answer arrived without error and within the limits
    int status = 0;
    QByteArray body;
};

// One GET of a feed at a time, answered through finished(). The answer is settled the
// moment the download ends (the deadline stops with it) and reported from the event loop.
class FeedDownload : public QObject {
    Q_OBJECT
public:
    explicit FeedDownload(QObject *parent = nullptr);
    ~FeedDownload() override;

    // False, and no finished(), for an address that is not a feed's or while one runs.
    bool start(const QUrl &url, const FeedRequestOptions &options);
    // True from start() until finished() is emitted.
    bool isRunning() const { return m_reply != nullptr; }
    // Drops a running download without a finished(). Not for use from a slot of its reply.
    void cancel();

signals:
    // Each piece of the body as it arrives, within the byte cap, with the answer's status.
    void bodyReceived(int status, const QByteArray &piece);
    // What came before is not the answer's body after all (a redirect followed).
    void bodyDropped();
    void finished(const rss::FeedResponse &response);

private:
    void reply_MetaDataChanged();
    void reply_ReadyRead();
    bool readBody();
    void reply_Redirected(const QUrl &target);
    void settle(bool failed);
    void deliver();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply *m_reply = nullptr;
    QTimer m_deadline;
    FeedRequestOptions m_options;
    FeedResponse m_response;
    bool m_settled = false;
    // Tells a queued delivery from one of a download that was cancelled meanwhile.
    quint64 m_generation = 0;
};

} // namespace rss
