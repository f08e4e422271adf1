/*
 * Fetches one feed and keeps what it read. fetchFeed checks the connection, address and proxy,
 * then starts a FeedDownload whose pieces feed a FeedStreamParser as they arrive. When the
 * download finishes, the parsed channel fields and headlines are merged into the reader and
 * fetchFinished reports the outcome. GetFeed wraps the same path in a local event loop, and
 * LoadFromCache reuses ParseFeed for text already held.
 */
#include "rss/clsReader.h"

#include "rss/FeedDownload.h"
#include "rss/FeedParser.h"
#include "rss/NetworkState.h"

#include <QEventLoop>

namespace rss {

clsReader::clsReader(QObject *parent) : QObject(parent)
{
    connect(&m_download, &FeedDownload::bodyReceived, this, &clsReader::download_BodyReceived);
    // A dropped body throws away the half-read parse, so the next piece with status 200 starts a
    // fresh parser.
    connect(&m_download, &FeedDownload::bodyDropped, this, [this] { m_parser.reset(); });
    connect(&m_download, &FeedDownload::finished, this, &clsReader::download_Finished);
}

clsReader::~clsReader() = default;

bool clsReader::IsOnline() const
{
    return m_onlineCheck ? m_onlineCheck() : systemReportsOnline();
}

void clsReader::GetFeed()
{
    // False means nothing was started and no fetchFinished will come, so waiting would never end.
    if (!fetchFeed()) return;
    // The answer always comes from the event loop, never inside fetchFeed(). A reader
    // deleted meanwhile ends the wait too; nothing of it is touched afterwards.
    QEventLoop wait;
    connect(this, &clsReader::fetchFinished, &wait, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
}

bool clsReader::fetchFeed()
{
    if (isBusy() || !IsOnline() || m_feedUrl.isEmpty()) return false;
    const QUrl url(m_feedUrl);
    // An empty optional means the proxy setting cannot be used, and the fetch is then refused just
    // like a bad address.
    const std::optional<QNetworkProxy> proxy = proxyForSetting(m_proxyServer);
    if (!isFeedAddress(url) || !proxy) return false;

    FeedRequestOptions options;
    options.proxy = *proxy;
    options.deadline = m_deadline;
    m_parser.reset();
    return m_download.start(url, options);
}

void clsReader::cancelFetch()
{
    m_download.cancel();
    m_parser.reset();
}

// Only an answer with status 200 is parsed; the parse keeps what it read to itself until
// the whole answer has come.
void clsReader::download_BodyReceived(int status, const QByteArray &piece)
{
    if (status != 200) return;
    if (!m_parser) m_parser = std::make_unique<FeedStreamParser>();
    m_parser->addBytes(piece);
}

void clsReader::download_Finished(const FeedResponse &response)
{
    // The parser is taken out before the signal, so a fetch started from a fetchFinished handler
    // begins without it; it is freed on return.
    const std::unique_ptr<FeedStreamParser> parser = std::move(m_parser);
    FeedFetchResult result;
    result.status = response.status;
    if (response.completed && response.status == 200) {
        // This is set for every whole 200 answer, even one that then fails to load as a feed.
        m_feedXml = decodeXmlText(response.body);
        const ParsedFeed document = parser ? parser->finish() : ParsedFeed();
        if (document.loaded) {
            ParseFeed(document);
            result.parsed = true;
        }
    }
    emit fetchFinished(result);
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
        // The cap counts headlines already held, since nothing clears them here: with 9,990 kept,
        // a feed of 50 adds only 10.
        if (m_newsFeed.size() >= MaxHeadlines) break;
        AddNewsItem(h.title, h.description, h.link);
    }
}

} // namespace rss
