#pragma once

#include "rss/clsHeadLine.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace rss {

class FeedDownload;
struct ParsedFeed;

// One news feed: its address, the channel fields shown, and its headlines in memory.
class clsReader {
public:
    static constexpr qsizetype MaxHeadlines = 10000;

    clsReader();
    ~clsReader();
    clsReader(const clsReader &) = delete;
    clsReader &operator=(const clsReader &) = delete;

    bool IsOnline() const;
    // Downloads and parses the feed. The event loop keeps running meanwhile; see isBusy().
    void GetFeed();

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
    // True while GetFeed waits for the server; a second GetFeed then returns at once.
    bool isBusy() const { return m_busy; }
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    // Replaces the system's connection state, for tests.
    void setOnlineCheck(std::function<bool()> check) { m_onlineCheck = std::move(check); }

private:
    void AddNewsItem(const QString &title, const QString &description, const QString &link);
    void ParseFeed(const ParsedFeed &document);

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
    bool m_busy = false;
    FeedDownload *m_download = nullptr;
    // Tells a waiting GetFeed that its reader went away while it waited.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace rss
