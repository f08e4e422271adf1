#include "feeds/frmRSSSearch.h"

#include "core/feeds/HeadlineSearch.h"
#include "feeds/Feeds.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Guard.h"
#include "rss/clsReader.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>

namespace feeds {

namespace {
const QString Title = QStringLiteral("Search RSS");
constexpr double StartWidth = 8000;
constexpr double StartHeight = 6500;
} // namespace

frmRSSSearch::frmRSSSearch(Feeds &feeds)
    : forms::Form(QStringLiteral("frmRSSSearch"), forms::FormStyle{false, true, false}),
      txtSearch(*this, QStringLiteral("txtSearch")), txtRSS(*this, QStringLiteral("txtRSS")),
      chkHeadline(*this, QStringLiteral("chkHeadline")), chkFull(*this, QStringLiteral("chkFull")),
      m_feeds(feeds)
{
    setCaption(Title);
    setKeyPreview(true);
    Move((forms::Screen::Width() - StartWidth) / 2, (forms::Screen::Height() - StartHeight) / 2,
         StartWidth, StartHeight);
    txtSearch.Move(120, 120, StartWidth - 525, 285);
    txtRSS.setMultiLine(true);
    txtRSS.setLocked(true);
    // Results may run to megabytes.
    txtRSS.setHoldsWindowOfLongText(true);
    txtRSS.Move(120, 480, StartWidth - 525, StartHeight - 1500);
    txtRSS.setFontName(QStringLiteral("Verdana"));
    txtRSS.setFontSize(9.75);
    txtRSS.setBackColor(forms::vbInfoBackground);
    txtRSS.setForeColor(forms::vbInfoText);
    chkHeadline.setCaption(QStringLiteral("&Headlines"));
    chkHeadline.setToolTipText(QStringLiteral("Search headlines"));
    chkHeadline.Move(120, StartHeight - 900, 1500, 285);
    chkHeadline.setValue(forms::vbChecked);
    chkFull.setCaption(QStringLiteral("&Descriptions"));
    chkFull.setToolTipText(QStringLiteral("Search descriptions"));
    chkFull.Move(1800, StartHeight - 900, 1800, 285);

    events.Load = [this] { Form_Load(); };
    events.Activate = [this] { Form_Activate(); };
    events.Resize = [this] { Form_Resize(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    events.Unload = [this](int &cancel) { Form_Unload(cancel); };
    txtSearch.events.Change = [this] { txtSearch_Change(); };
    chkHeadline.events.Click = [this] { chkHeadline_Click(); };
    chkFull.events.Click = [this] { chkFull_Click(); };
}

// The headlines are made ready for searching as the window opens, not at the first key.
void frmRSSSearch::Form_Load()
{
    takeFeeds();
    prepareHeadlines(m_searched);
}

void frmRSSSearch::Form_Activate()
{
    txtSearch.SetFocus();
}

void frmRSSSearch::Form_Resize()
{
    const double w = Width(), h = Height();
    // A window too small for the results box leaves it without width or height.
    txtRSS.setWidth(std::max(0.0, w - 525));
    txtRSS.setHeight(std::max(0.0, h - 1500));
    chkFull.setTop(h - 900);
    chkHeadline.setTop(chkFull.Top());
    txtSearch.setWidth(txtRSS.Width());
}

void frmRSSSearch::Form_KeyDown(int &KeyCode, int)
{
    if (KeyCode == forms::vk::Escape) Unload();
}

// The boxes' values are kept for the next opening, the term for the recent list.
void frmRSSSearch::Form_Unload(int &)
{
    m_feeds.setSearchBoxes(chkFull.Value(), chkHeadline.Value());
    const QString term = txtSearch.Text().trimmed();
    txtSearch.setText(term);
    m_feeds.rememberSearch(term);
}

void frmRSSSearch::txtSearch_Change()
{
    Search();
}

void frmRSSSearch::chkHeadline_Click()
{
    Search();
    if (Loaded() && Visible()) txtSearch.SetFocus();
}

void frmRSSSearch::chkFull_Click()
{
    Search();
    if (Loaded() && Visible()) txtSearch.SetFocus();
}

void frmRSSSearch::Search()
{
    const int generation = ++m_generation;
    const QString term = txtSearch.Text();
    if (term.isEmpty()) {
        setCaption(Title);
        return;
    }
    ++m_running;
    try {
        takeFeeds();
        // Typing, Esc and the close box are taken while a search runs longer than a turn; a
        // newer term or a closed window ends this search without touching the results. A
        // shorter search lets nothing else run: events taken inside it would be work for the
        // results it replaces (the text box showing them a step at a time).
        QElapsedTimer turn;
        turn.start();
        const SearchResult found = searchHeadlines(
            term, m_searched, chkHeadline.Value() == forms::vbChecked,
            chkFull.Value() == forms::vbChecked,
            [&] {
                if (turn.elapsed() < m_turnMs) return true;
                // What the events take counts in the next turn: with it, the turn is one pass.
                turn.restart();
                forms::DoEvents();
                return Loaded() && generation == m_generation;
            },
            m_shown ? &*m_shown : nullptr);
        if (!found.stopped) {
            // The same results leave the box as it is, still showing them if it was.
            if (!m_shown || !found.text.isSharedWith(m_shown->text)) txtRSS.setText(found.text);
            setCaption(QStringLiteral("Results: ") + QString::number(found.matches));
            m_shown = found;
        }
    } catch (const std::exception &) {
        if (Loaded() && generation == m_generation) {
            m_shown.reset();
            txtRSS.setText(QStringLiteral("Search Error"));
        }
    }
    --m_running;
}

// The feeds as they are now; a feed unchanged since the last search keeps its plain texts.
void frmRSSSearch::takeFeeds()
{
    const int count = m_feeds.listCount();
    m_searched.resize(size_t(std::max(0, count)), SearchedFeed(QString(), {}));
    for (int k = 0; k < count; ++k) {
        SearchedFeed &feed = m_searched[size_t(k)];
        const rss::clsReader *r = m_feeds.reader(k);
        const QList<rss::clsHeadLine> now = r ? r->NewsFeed() : QList<rss::clsHeadLine>();
        if (now.constData() == feed.headlines.constData() && now.size() == feed.headlines.size())
            continue;
        feed = SearchedFeed(r ? r->ChannelTitle() : QString(), now);
    }
}

} // namespace feeds
