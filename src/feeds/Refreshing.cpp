// Downloading a feed and filling its list. A download never holds the window: the reader
// fetches on the event loop and the list is filled when the answer is in, in the order the
// steps would run if the download blocked.
#include "feeds/Feeds.h"

#include "core/feeds/HeadlineSearch.h"
#include "core/feeds/LastUpdateText.h"
#include "feeds/Glyphs.h"
#include "feeds/frmRSSView.h"
#include "platform/forms/Guard.h"
#include "platform/system/Services.h"
#include "rss/HtmlText.h"
#include "rss/clsReader.h"
#include "workspace/Services.h"

#include <exception>

using workspace::Option;

namespace feeds {

namespace {
const QString Loading = QStringLiteral("Loading...");
const QString LoadingFailed = QStringLiteral("Loading Failed");
const QString UntitledName = QStringLiteral("Container");
constexpr int MostHeadlines = 31;
constexpr qint32 HighlightColor = 255;
constexpr qint32 ErrorColor = 255;
constexpr qint32 PlaceholderColor = 0x8000;
} // namespace

rss::clsReader &Feeds::makeReader(int k, const QString &url)
{
    if (m_readers.size() < size_t(k) + 1) m_readers.resize(size_t(k) + 1);
    if (m_downloadsOf.size() < size_t(k) + 1) m_downloadsOf.resize(size_t(k) + 1);
    auto reader = std::make_unique<rss::clsReader>();
    reader->setFeedURL(url);
    if (m_onlineCheck) reader->setOnlineCheck(m_onlineCheck);
    QObject::connect(reader.get(), &rss::clsReader::fetchFinished, reader.get(),
                     [this, k](const rss::FeedFetchResult &) {
                         forms::runGuarded("feed download", [&] { downloadFinished(k); });
                     });
    m_readers[size_t(k)] = std::move(reader);
    return *m_readers[size_t(k)];
}

// Starts the download of slot k for container; the fill follows in finishDownload, at once
// when nothing could be started.
void Feeds::startDownload(int k, int container, bool adding)
{
    SlotDownload &d = m_downloadsOf[size_t(k)];
    d.container = container;
    d.adding = adding;
    rss::clsReader &reader = *m_readers[size_t(k)];
    // The proxy is read at each download.
    reader.setProxyServer(settings().ProxyServer);
    reader.setDeadline(m_deadline);
    if (!reader.fetchFeed()) {
        finishDownload(k);
        return;
    }
    d.running = true;
    downloadStarted();
}

void Feeds::downloadFinished(int k)
{
    if (size_t(k) >= m_downloadsOf.size() || !m_downloadsOf[size_t(k)].running) return;
    m_downloadsOf[size_t(k)].running = false;
    downloadEnded();
    finishDownload(k);
}

bool Feeds::downloading(int k) const
{
    return k >= 0 && size_t(k) < m_downloadsOf.size() && m_downloadsOf[size_t(k)].running;
}

// Every way out leaves the feed refreshable: its age label never stays at "Loading...".
void Feeds::finishDownload(int k)
{
    const SlotDownload d = m_downloadsOf[size_t(k)];
    UserControl1 &list = m_lists[k];
    const int selected = d.adding ? d.container : containerOfList(k);
    try {
        const bool none = m_readers[size_t(k)]->Count() < 1;
        if (d.adding) {
            if (none)
                ShowRSSError(k);
            else
                FillRSSHeadlines(d.container);
        } else {
            list.Clear();
            if (none) {
                m_ages[k].setCaption(LoadingFailed);
                ShowRSSError(k);
            } else {
                list.HideLineUnderline();
                FillRSSHeadlines(d.container);
            }
        }
    } catch (const std::exception &) {
        if (m_ages[k].Caption() == Loading) m_ages[k].setCaption(LoadingFailed);
    }
    refreshEnded(k, selected);
}

void Feeds::refreshEnded(int k, int selected)
{
    workspace::ContainerOps &c = m_ws.containers();
    if (c.exists(selected)) c.UnselectGroup(selected);
    if (m_buttonRefresh == k) {
        m_buttonRefresh = -1;
        lblRSSRefresh.setCaption(glyph::Refresh);
    }
    if (frmRSSView *v = viewer()) v->refreshEnded(k);
    refreshChainStepDone(k);
}

// The list keeps what it showed; the age label no longer says "Loading...", so the feed can
// be refreshed again.
void Feeds::dropDownload(int k)
{
    if (!downloading(k)) return;
    SlotDownload &d = m_downloadsOf[size_t(k)];
    m_readers[size_t(k)]->cancelFetch();
    d.running = false;
    downloadEnded();
    if (m_ages.exists(k) && m_ages[k].Caption() == Loading) m_ages[k].setCaption(LoadingFailed);
    refreshEnded(k, d.adding ? d.container : containerOfList(k));
}

void Feeds::RefreshRSS(int Index, int ConIndex)
{
    if (!m_lists.exists(Index) || !m_ages.exists(Index) || !RSSReaders(Index)) return;
    if (m_ages[Index].Caption() == Loading || downloading(Index)) return;
    m_ages[Index].setCaption(Loading);
    m_readers[size_t(Index)]->Clear();
    workspace::ContainerOps &c = m_ws.containers();
    const int holder = containerOfList(Index);
    if (c.exists(holder)) c.SelectGroup(holder);
    startDownload(Index, ConIndex, false);
}

void Feeds::FillRSSHeadlines(int groupIndex)
{
    const int r = feedSlot(groupIndex);
    if (r < 0 || !RSSReaders(r)) return;
    rss::clsReader &reader = *m_readers[size_t(r)];
    UserControl1 &list = m_lists[r];
    workspace::ContainerOps &c = m_ws.containers();
    const QString now = lastUpdateText(sys::services().clock->now());
    reader.setLastUpdate(now);
    m_ages[r].setCaption(now);
    if (c.records()[groupIndex].Name == UntitledName) c.setTitle(groupIndex, reader.ChannelTitle());
    QString address = reader.FeedURL();
    AddRSSShrinkIcon(address, groupIndex);
    list.setFeedReaderIndex(r);
    fillLines(list, reader);
    list.RSS_Resize();
    list.SetScrolls();
}

void Feeds::fillLines(UserControl1 &list, const rss::clsReader &reader)
{
    const bool highlight = m_ws.options().value(Option::HighlightRSS);
    const QList<rss::clsHeadLine> &headlines = reader.NewsFeed();
    for (int i = 0; i < headlines.size() && i < MostHeadlines; ++i) {
        const rss::clsHeadLine &h = headlines.at(i);
        QString title = h.HeadLine();
        const QString shown = rss::StripHTMLTags(title);
        list.AddHeadLine(shown, i);
        // Opened lines were recorded as they were shown, so they are looked for that way.
        QString tag;
        if (!list.sOpenedHeadlines.isEmpty() && list.sOpenedHeadlines.contains(shown)) {
            list.SetRead(i);
        } else if (highlight && NeedToHighlight(h, tag)) {
            list.setForeColor(i, HighlightColor);
            list.ChangeHeadLine(tag + QLatin1Char(' ') + shown, i);
        }
    }
}

void Feeds::ShowRSSError(int Index)
{
    if (!m_lists.exists(Index)) return;
    UserControl1 &list = m_lists[Index];
    addErrorLines(list);
    list.RSS_Resize();
    list.ChangeHeadlinesForeColor(ErrorColor);
    list.SetScrolls();
}

void Feeds::addPlaceholderLine(UserControl1 &list)
{
    list.AddHeadLine(HeadlinePlaceholder, 0);
    list.ChangeHeadlinesForeColor(PlaceholderColor);
}

void Feeds::addErrorLines(UserControl1 &list)
{
    const QString lines[] = {
        QStringLiteral("Error opening RSS news feed"),
        QStringLiteral("Check your internet connection and/or the Proxy Server address"),
        QStringLiteral("Click the Refresh button to try again"),
        QStringLiteral("* Make sure you have MSXML6 installed-See the readme.txt file for more"),
    };
    for (int i = 0; i < 4; ++i)
        list.AddHeadLine(lines[i], i);
}

// The recent search terms are the highlight terms; the placeholder of an empty list and a
// blank entry are no terms.
bool Feeds::NeedToHighlight(const rss::clsHeadLine &NewsFeed, QString &str) const
{
    for (const std::optional<QString> &term : settings().RecentSearches) {
        if (!term || *term == NoRecentSearch || term->isEmpty()) continue;
        if (NewsFeed.HeadLine().contains(*term, Qt::CaseInsensitive) ||
            NewsFeed.Description().contains(*term, Qt::CaseInsensitive)) {
            str = QLatin1Char('[') + *term + QLatin1Char(']');
            return true;
        }
    }
    return false;
}

} // namespace feeds
