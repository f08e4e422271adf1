// Feed containers: making one for a feed, and what the container code asks of one.
#include "feeds/Feeds.h"

#include "core/feeds/FeedAddress.h"
#include "core/feeds/LastUpdateText.h"
#include "feeds/Glyphs.h"
#include "platform/system/Services.h"
#include "rss/HtmlText.h"
#include "rss/clsReader.h"
#include "workspace/Services.h"

#include <exception>

namespace feeds {

namespace {
// The shrink button's Top that marks the title row as lying at the top. It is compared exactly, so
// a Top of 30.5 counts as "not at top".
constexpr double TitleRowTop = 30;
// The cap on headlineTitles: the loop stops once 50 titles are gathered.
constexpr int TooltipHeadlines = 50;
} // namespace

// sURL is trimmed in place, so the caller sees the trimmed address. An address
// isFeedContainerAddress refuses gets a message and false. Otherwise the slot, reader, group
// container, list and age label are made and linked. A std::exception thrown on the way gives
// false, but the appended slot remains.
bool Feeds::AddRSS(QString &sURL, int groupContainer)
{
    sURL = sURL.trimmed();
    if (!isFeedContainerAddress(sURL)) {
        sys::MsgBox(QStringLiteral("Invalid URL: ") + sURL, sys::vbOKOnly | sys::vbExclamation);
        return false;
    }
    try {
        workspace::ContainerOps &c = m_ws.containers();
        workspace::RecordList<FeedInfo> &feedSlots = m_ws.records().feeds;
        // k is the index the new slot will have: with 3 feeds, k is 3.
        const int k = feedSlots.count();
        // The slot is the feed's from here on: a failure further on leaves it unused, so that
        // no two containers ever share a reader and a list.
        feedSlots.append(FeedInfo());
        makeReader(k, sURL);

        c.NewGroup(groupContainer);
        // NewGroup's container is taken to be the last one: with ContainerCount 5 after it, n is
        // 4.
        const int n = m_ws.records().ContainerCount - 1;
        c.makeFeedContainer(n, sURL, k);
        UserControl1 &list = m_lists.Load(k, c.innerArea(n));
        forms::Label &age = m_ages.Load(k, c.innerArea(n));
        // A new label copies the first one, which shows that feed's age or state.
        startAgeText(age);
        list.setGroupIndex(n);
        // This link must match list.setGroupIndex(n) above. containerOfList reads this GroupIndex,
        // and feedSlot(n) yields k only when it equals n. Without it, layout, age and colour calls
        // for container n would find no list.
        feedSlots.edit(k)->GroupIndex = n;
        list.setFontName(m_state.LinkFontName);
        list.setVisible(true);
        // While a workspace is loading, focus stays where it is.
        if (!m_state.Loading) list.SetFocus();
        list.setFeedBackColor(c.notes()[0].BackColor());
        age.setForeColor(m_state.ContainerLabel);
        age.setVisible(true);
        age.ZOrder(0);
        // During loading the container is not placed here.
        if (!m_state.Loading) c.placeNewFeedContainer(n);
        list.Move(80, 360);
        if (m_state.Loading) {
            // The start-up refresh or the user asks for the headlines later.
            addPlaceholderLine(list);
            list.SetScrolls();
            return true;
        }
        // Outside loading, the new container is selected and its first download started; adding
        // true marks it as the download that follows AddRSS.
        c.SelectGroup(n);
        startDownload(k, n, true);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// --- the refresh button

void Feeds::ShowRSSRefresh()
{
    // Only the focused feed's container can hold the button, and nothing happens when that
    // container is gone.
    const int F = m_focusedRSSGroup;
    workspace::ContainerOps &c = m_ws.containers();
    if (!c.exists(F)) return;
    forms::Holder *inner = &c.innerArea(F);
    if (lblRSSRefresh.Container() == inner) {
        // Already in this container, the button keeps its caption, so a busy glyph stays.
        if (!lblRSSRefresh.Visible()) lblRSSRefresh.setVisible(true);
    } else {
        // Moving the button resets the caption to the refresh glyph, so refreshBusy reads false
        // once the button has left a busy feed.
        lblRSSRefresh.setCaption(glyph::Refresh);
        lblRSSRefresh.setForeColor(c.records()[F].ForeColor);
        lblRSSRefresh.setContainer(*inner);
    }
    // The button is aligned with the container's shrink-button row, at x 300.
    lblRSSRefresh.Move(300, c.shrinkButtons()[F].Top());
}

void Feeds::hideRefreshButton()
{
    lblRSSRefresh.setVisible(false);
}

bool Feeds::refreshBusy() const
{
    // The busy state lives only in the button's caption: this is true exactly while the caption is
    // glyph::Busy.
    return lblRSSRefresh.Caption() == glyph::Busy;
}

// --- what the container code asks of a feed container

void Feeds::layoutFeedContainer(int Index)
{
    // Containers with no feed list are left untouched.
    UserControl1 *list = listOfContainer(Index);
    if (!list) return;
    const workspace::ContainerOps &c = m_ws.containers();
    const double BW = c.innerAreas()[Index].Width(), BH = c.innerAreas()[Index].Height();
    // The list keeps its left and top and fills the inner area less fixed margins: an inner area
    // of 2000 by 3000 gives a list of 1840 by 2370.
    list->Move(list->Left(), list->Top(), BW - 160, BH - 630);
    placeLastUpdate(Index, c.shrinkButtons()[Index].Top() == TitleRowTop);
    list->RSS_Resize();
    // Laying out puts the canvas at the top left; it shows the bars' positions again.
    list->showAtScrollValues();
}

void Feeds::placeLastUpdate(int Index, bool titleAtTop)
{
    const int k = feedSlot(Index);
    if (!m_ages.exists(k)) return;
    const double BH = m_ws.containers().innerAreas()[Index].Height();
    // With the title at the top, the label sits near the bottom (inner height 3000 puts it at
    // 2750); otherwise it sits at y 60.
    m_ages[k].Move(100, titleAtTop ? BH - 250 : 60);
}

void Feeds::feedContainerFolded(int Index)
{
    const int k = feedSlot(Index);
    // Folding only hides the age label; the list and reader are not touched.
    if (m_ages.exists(k)) m_ages[k].setVisible(false);
}

void Feeds::feedContainerUnfolded(int Index)
{
    const int k = feedSlot(Index);
    if (!m_ages.exists(k)) return;
    // Unfolding places the label again before showing it, because the inner height may have
    // changed while folded.
    placeLastUpdate(Index, m_ws.containers().shrinkButtons()[Index].Top() == TitleRowTop);
    m_ages[k].setVisible(true);
    hideRefreshButton();
}

// The caption is renewed from the reader's LastUpdate when a reader exists. The container becomes
// the focused group, which ShowRSSRefresh then uses.
void Feeds::feedContainerExpanded(int Index)
{
    const int k = feedSlot(Index);
    if (!m_ages.exists(k)) return;
    if (const rss::clsReader *r = reader(k))
        m_ages[k].setCaption(FormatLastUpdate(r->LastUpdate()));
    m_ages[k].setVisible(true);
    m_focusedRSSGroup = Index;
}

void Feeds::showFeedAge(int Index)
{
    const int k = feedSlot(Index);
    if (!m_ages.exists(k)) return;
    if (const rss::clsReader *r = reader(k))
        m_ages[k].setCaption(FormatLastUpdate(r->LastUpdate()));
}

void Feeds::feedContainerDeleted(int Index)
{
    const int k = feedSlot(Index);
    // The running download is dropped first, so its answer cannot fill the list after the
    // container is gone.
    dropDownload(k);
    // Site icon downloads are keyed by container index, not by slot.
    m_iconDownloads.erase(Index);
    if (k >= 0 && size_t(k) < m_readers.size() && m_readers[size_t(k)])
        m_readers[size_t(k)]->Clear();
    if (m_lists.exists(k)) m_lists[k].sOpenedHeadlines.clear();
}

void Feeds::setFeedContainerColors(int Index, std::optional<qint32> back,
                                   std::optional<qint32> fore)
{
    const int k = feedSlot(Index);
    // Each colour is applied only when given and when its control exists: back goes to the list,
    // fore to the age label.
    if (back && m_lists.exists(k)) m_lists[k].setUCBackBackColor(*back);
    if (fore && m_ages.exists(k)) m_ages[k].setForeColor(*fore);
}

QString Feeds::FormatLastUpdate(const QString &LastUpdate) const
{
    return feeds::FormatLastUpdate(LastUpdate, sys::services().clock->now());
}

QStringList Feeds::headlineTitles(int Index) const
{
    QStringList titles;
    const rss::clsReader *r = reader(feedSlot(Index));
    if (!r) return titles;
    // Titles follow the reader's order; the list is empty for a container with no feed or no
    // reader.
    for (const rss::clsHeadLine &h : r->NewsFeed()) {
        if (titles.size() >= TooltipHeadlines) break;
        titles << h.HeadLine();
    }
    return titles;
}

// --- a headline becomes a note

bool Feeds::CreateNoteFromHeadline(const UserControl1 &list, int Index)
{
    const rss::clsReader *r = readerFor(list);
    // Index must lie within both the reader's headlines and the list's lines.
    if (!r || Index < 0 || Index >= r->Count() || Index >= list.lineCount()) return false;
    const rss::clsHeadLine h = r->NewsFeed().at(Index);
    QString description = h.Description();
    // Tags are stripped before the emptiness check, so a description made only of markup counts as
    // empty.
    rss::StripHTMLTags(description);
    if (description.trimmed().isEmpty()) {
        // Timer hiding is turned off while the modal message is up and turned back on after it.
        m_window.EnableDisableTimerHide(false);
        sys::MsgBox(QStringLiteral("The selected feed description is empty"),
                    sys::vbOKOnly | sys::vbInformation | sys::vbSystemModal,
                    QStringLiteral("Quillfern"));
        m_window.EnableDisableTimerHide(true);
        return false;
    }
    workspace::ContainerOps &c = m_ws.containers();
    // mnuNew_Click's new note is taken to be the last container. It receives the description, a
    // blank line, "Link: " and the link, with the list line's text as title.
    c.mnuNew_Click();
    c.setNoteFromText(m_ws.records().ContainerCount - 1,
                      description + QStringLiteral("\r\n\r\nLink: ") + h.ArticleLink(),
                      list.lineText(Index));
    c.ShrinkBackContainer();
    return true;
}

void Feeds::ApplyDisplayProperties(bool recolourContainers)
{
    for (int k = 0; k < listCount(); ++k) {
        if (!hasList(k)) continue;
        UserControl1 &list = LstRSS(k);
        // Container back colours change only when recolourContainers is set; the note colours and
        // link font are applied to every loaded list.
        if (recolourContainers) list.setUCBackBackColor(m_state.ContainerFor);
        list.setFeedBackColor(m_state.NoteBackColor);
        list.ChangeHeadlinesForeColor(m_state.NoteForeColor);
        list.ChangeHeadlinesFontName(m_state.LinkFontName);
    }
    // On Yes a feed container with a face has it renewed from its site, the badge drawn on the
    // new colour, and its age label takes the container's text colour.
    const workspace::ContainerOps &c = m_ws.containers();
    // recolourContainers is part of the loop condition, so with false no face or label is touched.
    for (int i = 0; recolourContainers && i < c.records().size(); ++i) {
        const containers::ContainerInfo &info = c.records()[i];
        // Only existing feed containers that have a face are renewed; one with an empty Icon keeps
        // its look.
        if (!c.exists(i) || !info.IsRSS || info.Icon.isEmpty()) continue;
        if (const rss::clsReader *r = reader(info.FeedIndex)) {
            QString url = r->FeedURL();
            AddRSSShrinkIcon(url, i);
        }
        lblRSSLastUpdate(info.FeedIndex).setForeColor(m_state.ContainerLabel);
    }
    const forms::Control *holder =
        lblRSSRefresh.Container() ? lblRSSRefresh.Container()->asControl() : nullptr;
    // The button takes the text colour of the control holding it, and keeps its colour when its
    // holder is not a control.
    if (holder) lblRSSRefresh.setForeColor(holder->ForeColor());
}

} // namespace feeds
