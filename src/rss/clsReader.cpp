#include "rss/clsReader.h"

#include "rss/FeedDownload.h"
#include "rss/FeedParser.h"
#include "rss/NetworkState.h"

namespace rss {

clsReader::clsReader() = default;

clsReader::~clsReader()
{
    *m_alive = false;
    if (m_download) m_download->cancel();
}

bool clsReader::IsOnline() const
{
    return m_onlineCheck ? m_onlineCheck() : systemReportsOnline();
}

void clsReader::GetFeed()
{
    if (m_busy || !IsOnline() || m_feedUrl.isEmpty()) return;
    const QUrl url(m_feedUrl);
    const std::optional<QNetworkProxy> proxy = proxyForSetting(m_proxyServer);
    if (!isFeedAddress(url) || !proxy) return;

    FeedRequestOptions options;
    options.proxy = *proxy;
    options.deadline = m_deadline;

    FeedDownload download;
    const std::shared_ptr<bool> alive = m_alive;
    m_busy = true;
    m_download = &download;
    const FeedResponse response = download.run(url, options);
    if (!*alive) return;
    m_download = nullptr;
    m_busy = false;

    if (!response.completed || response.status != 200) return;
    m_feedXml = decodeXmlText(response.body);
    const ParsedFeed document = parseFeedDocument(response.body);
    if (document.loaded) ParseFeed(document);
}

void clsReader::LoadFromCache(const QString &xmlFeed)
{
    const ParsedFeed document = parseFeedDocument(xmlFeed);
    if (document.loaded) ParseFeed(document);
}

void clsReader::AddNewsItem(const QString &title, const QString &description, const QString &link)
{
    clsHeadLine h;
    h.setHeadLine(title);
    h.setDescription(description);
    h.setArticleLink(link);
    m_newsFeed.append(std::move(h));
}

void clsReader::ParseFeed(const ParsedFeed &document)
{
    if (document.channelTitle) m_channelTitle = *document.channelTitle;
    if (document.channelDescription) m_channelDescription = *document.channelDescription;
    if (document.imageUrl) m_imageUrl = *document.imageUrl;
    for (const FeedHeadline &h : document.headlines) {
        if (m_newsFeed.size() >= MaxHeadlines) break;
        AddNewsItem(h.title, h.description, h.link);
    }
}

} // namespace rss
