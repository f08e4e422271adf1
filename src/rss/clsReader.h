#pragma once

#include "rss/FeedDownload.h"
#include "rss/clsHeadLine.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace rss {

struct ParsedFeed;

// How a fetch ended: the HTTP status of a whole answer (0 when none came in time) and
// whether it was read as a feed.
struct FeedFetchResult {
    int status = 0;
    bool parsed = false;
};

// One news feed: its address, the channel fields shown, and its headlines in memory.
class clsReader : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype MaxHeadlines = 10000;

    explicit clsReader(QObject *parent = nullptr);
    ~clsReader() override;

    bool IsOnline() const;
    // Downloads and parses the feed, and returns when that is done. The event loop keeps
    // running meanwhile; see isBusy().
    void GetFeed();
    // Starts downloading the feed and returns at once; fetchFinished() follows, after the
    // answer has been read into the reader. False, and no signal, when nothing was started
    // (offline, no http address, an unusable proxy setting, or a fetch already running).
    bool fetchFeed();
    // Drops a running fetch without a fetchFinished().
    void cancelFetch();

    QString FeedURL() const { return m_feedUrl; }
    void setFeedURL(const QString &strNewURL) { m_feedUrl = strNewURL; }
    QString LastUpdate() const { return m_lastUpdate; }
    void setLastUpdate(const QString &str) { m_lastUpdate = str; }
    int Count() const { return int(m_newsFeed.size()); }
    // The headlines in document order (index 0 is headline 1).
    const QList<clsHeadLine> &NewsFeed() const { return m_newsFeed; }
    // Empties the headlines only.
    void Clear() { m_newsFeed = {}; }
    QString ChannelTitle() const { return m_channelTitle; }
    QString ChannelDescription() const { return m_channelDescription; }
    QString ImageURL() const { return m_imageUrl; }
    QString FeedXML() const { return m_feedXml; }
    void setFeedXML(const QString &strXML) { m_feedXml = strXML; }
    // Parses the text as GetFeed parses a response, without a download and leaving FeedXML.
    void LoadFromCache(const QString &xmlFeed);

    // The proxy setting to fetch through ("host:port"); the caller passes the program's.
    QString ProxyServer() const { return m_proxyServer; }
    void setProxyServer(const QString &proxyServer) { m_proxyServer = proxyServer; }
    // True while a fetch runs; a second GetFeed or fetchFeed then returns at once.
    bool isBusy() const { return m_download.isRunning(); }
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    // Replaces the system's connection state, for tests.
    void setOnlineCheck(std::function<bool()> check) { m_onlineCheck = std::move(check); }

signals:
    void fetchFinished(const rss::FeedFetchResult &result);

private:
    void AddNewsItem(const QString &title, const QString &description, const QString &link);
    void ParseFeed(const ParsedFeed &document);
    void download_BodyReceived(int status, const QByteArray &piece);
    void download_Finished(const FeedResponse &response);

    QString m_feedUrl;
    QList<clsHeadLine> m_newsFeed;
    QString m_channelTitle;
    QString m_channelDescription;
    QString m_imageUrl;
    QString m_feedXml;
    QString m_lastUpdate;

    QString m_proxyServer;
    std::chrono::milliseconds m_deadline{150000};
    std::function<bool()> m_onlineCheck;
    FeedDownload m_download;
    // Parses the answer while it arrives.
    std::unique_ptr<FeedStreamParser> m_parser;
};

} // namespace rss
