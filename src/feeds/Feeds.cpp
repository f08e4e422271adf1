/*
 * Builds the feed subsystem and answers the slot and settings questions the rest of it asks. The
 * constructor styles the single refresh button, hides and colours the first headline list and
 * styles the first age label, then builds the preview and wires events and commands. Slot lookups
 * keep two links in step: a container's FeedIndex names a slot, and that slot's GroupIndex must
 * name the same container back. The feed settings are changed by copying the current values,
 * editing the copy and handing the whole copy to m_settings.set.
 */
#include "feeds/Feeds.h"

#include "feeds/DetachedRSS.h"
#include "feeds/Glyphs.h"
#include "feeds/frmRSSView.h"
#include "platform/system/Services.h"
#include "rss/FeedLinks.h"
#include "rss/clsReader.h"
#include "storage/Records.h"
#include "workspace/Services.h"

#include <cmath>

namespace feeds {

// The label starts hidden and transparent, sized to its text, in 6.75-point Verdana; its caption
// and tooltip come from startAgeText.
void styleAgeLabel(forms::Label &label)
{
    label.setVisible(false);
    label.setBackStyle(forms::vbTransparent);
    label.setFontName(QStringLiteral("Verdana"));
    label.setFontSize(6.75);
    label.setAutoSize(true);
    startAgeText(label);
}

// Caption and tooltip are both set to "Last Update". AddRSS calls this again on each newly loaded
// label.
void startAgeText(forms::Label &label)
{
    label.setCaption(QStringLiteral("Last Update"));
    label.setToolTipText(QStringLiteral("Last Update"));
}

// The button starts hidden, in bold 11.25 point, with a hand pointer. Its caption starts as
// glyph::Refresh, which is the state refreshBusy reads as idle.
void styleRefreshLabel(forms::Label &label)
{
    label.setVisible(false);
    label.setBackStyle(forms::vbTransparent);
    label.setFontBold(true);
    label.setFontSize(11.25);
    label.setAutoSize(true);
    label.setCaption(glyph::Refresh);
    label.setToolTipText(QStringLiteral("Refresh"));
    label.setPointerShape(Qt::PointingHandCursor);
}

Feeds::Feeds(workspace::Services &ws, const FeedMenus &menus)
    : lblRSSRefresh(ws.window().surface(), QStringLiteral("lblRSSRefresh")),
      PicFeedTip(ws.window().surface(), QStringLiteral("PicFeedTip")),
      txtHeadline(PicFeedTip, QStringLiteral("txtHeadline")),
      txtDescription(PicFeedTip, QStringLiteral("txtDescription")), m_ws(ws), m_window(ws.window()),
      m_menus(menus), m_state(ws.state()),
      m_lists(ws.window().surface(), QStringLiteral("LstRSS"),
              [this](forms::Holder &holder, const QString &name) {
                  return std::make_unique<UserControl1>(holder, name, *this);
              }),
      m_ages(ws.window().surface(), QStringLiteral("lblRSSLastUpdate"))
{
    // The arrow pointer is set before styleRefreshLabel, which then gives the button its hand
    // pointer shape.
    lblRSSRefresh.setMousePointer(forms::vbArrow);
    styleRefreshLabel(lblRSSRefresh);

    // Element 0 of the list array is loaded here, hidden, with fixed feed and back colours. AddRSS
    // relies on later lists and labels copying this first one.
    UserControl1 &first = m_lists[0];
    first.setVisible(false);
    first.setFeedBackColor(0xE1FDFF);
    first.setUCBackBackColor(0x290700);

    // The first age label gets the shared start style, which later labels copy.
    styleAgeLabel(m_ages[0]);

    buildPreview();
    wireEvents();
    wireCommands();
}

Feeds::~Feeds() = default;

void Feeds::wireEvents()
{
    // The preview hides as soon as the pointer reaches it.
    PicFeedTip.events.MouseMove = [this](int, int, double, double) { HideFeedTip(); };
    txtHeadline.labelEvents.MouseMove = [this](int, int, double, double) { HideFeedTip(); };
    txtDescription.labelEvents.MouseMove = [this](int, int, double, double) { HideFeedTip(); };
}

// --- feed slots

int Feeds::RSSCount() const
{
    // The slot count comes from the workspace's feed records, not from the loaded lists or
    // readers.
    return m_ws.records().feeds.count();
}

int Feeds::listCount() const
{
    // UBound is the highest loaded index: with lists 0 to 3 loaded this gives 4.
    return m_lists.UBound() + 1;
}

bool Feeds::hasList(int k) const
{
    return m_lists.exists(k);
}

const rss::clsReader *Feeds::reader(int k) const
{
    // A k of -1 or past the end gives nullptr, and so does a slot whose entry holds no reader.
    if (k < 0 || size_t(k) >= m_readers.size()) return nullptr;
    return m_readers[size_t(k)].get();
}

rss::clsReader *Feeds::RSSReaders(int k)
{
    if (k < 0 || size_t(k) >= m_readers.size()) return nullptr;
    return m_readers[size_t(k)].get();
}

UserControl1 &Feeds::LstRSS(int k)
{
    return m_lists[k];
}

const UserControl1 &Feeds::LstRSS(int k) const
{
    return m_lists[k];
}

forms::Label &Feeds::lblRSSLastUpdate(int k)
{
    return m_ages[k];
}

const forms::Label &Feeds::lblRSSLastUpdate(int k) const
{
    return m_ages[k];
}

const rss::clsReader *Feeds::readerFor(const UserControl1 &list) const
{
    // A GroupIndex of -1 marks a list in a detached window, which reads that window's own
    // DetachedFeed; nullptr when the list has no window.
    if (list.GroupIndex() == -1)
        return list.FrmContainerInstance() ? &list.FrmContainerInstance()->DetachedFeed : nullptr;
    return reader(list.FeedReaderIndex());
}

bool Feeds::isFeedContainer(int Index) const
{
    const workspace::ContainerOps &c = m_ws.containers();
    return c.exists(Index) && c.records()[Index].IsRSS;
}

// The slot whose list lies in container Index; -1 for a container that shows no feed.
int Feeds::feedSlot(int Index) const
{
    // The two links are cross-checked. Container 4 with FeedIndex 2 gives 2 only when slot 2's
    // GroupIndex is also 4; if that GroupIndex is 6, the result is -1.
    if (!isFeedContainer(Index)) return -1;
    const int k = m_ws.containers().records()[Index].FeedIndex;
    return containerOfList(k) == Index ? k : -1;
}

UserControl1 *Feeds::listOfContainer(int Index)
{
    const int k = feedSlot(Index);
    return m_lists.exists(k) ? &m_lists[k] : nullptr;
}

int Feeds::containerOfList(int k) const
{
    const workspace::RecordList<FeedInfo> &feedSlots = m_ws.records().feeds;
    // -1 when slot k has no record or no loaded list.
    return feedSlots.has(k) && m_lists.exists(k) ? feedSlots[k].GroupIndex : -1;
}

qint32 Feeds::noteTextColor() const
{
    return m_ws.containers().notes()[0].ForeColor();
}

void Feeds::openArticle(const QString &link)
{
    // A link that isFeedContainerAddress-style checks reject is dropped silently, and so is any
    // link when no launcher service is set.
    if (!rss::isOpenableFeedLink(link)) return;
    if (sys::Launcher *launcher = sys::services().launcher) launcher->open(link);
}

// --- the settings file

void Feeds::resetToStartValues()
{
    // The hovered headline and the jump position go back to their starts along with the settings.
    m_hoveredHeadline = -1;
    m_rssJumpIndex = 0;
    // The proxy and the recent terms stay as they are.
    FeedSettings start;
    start.ProxyServer = settings().ProxyServer;
    start.RecentSearches = settings().RecentSearches;
    m_settings.set(start);
}

void Feeds::collectSettings(storage::SettingsData &s) const
{
    const FeedSettings &f = settings();
    // Each flag is narrowed to qint16 for the settings record.
    s.RSSchkFullValue = static_cast<qint16>(f.RSSchkFullValue);
    s.RSSchkHeadlineValue = static_cast<qint16>(f.RSSchkHeadlineValue);
    s.RSSViewerOnTop = static_cast<qint16>(f.RSSViewerOnTop);
    s.RSSViewerX = f.RSSViewerX;
    s.RSSViewerY = f.RSSViewerY;
    s.RSSViewerW = f.RSSViewerW;
    s.RSSViewerH = f.RSSViewerH;
    s.ProxyServer = f.ProxyServer;
    s.mnuRSSSearchItem = f.RecentSearches;
}

void Feeds::applySettings(const storage::SettingsData &s)
{
    // The edit starts from the current values, so every field the loop below skips keeps its
    // value.
    FeedSettings f = settings();
    f.RSSchkFullValue = s.RSSchkFullValue;
    f.RSSchkHeadlineValue = s.RSSchkHeadlineValue;
    f.RSSViewerOnTop = s.RSSViewerOnTop;
    f.RSSViewerX = s.RSSViewerX;
    f.RSSViewerY = s.RSSViewerY;
    f.RSSViewerW = s.RSSViewerW;
    f.RSSViewerH = s.RSSViewerH;
    f.ProxyServer = s.ProxyServer;
    // A term the file leaves out keeps what the list holds.
    for (size_t k = 0; k < f.RecentSearches.size(); ++k)
        if (s.mnuRSSSearchItem[k]) f.RecentSearches[k] = s.mnuRSSSearchItem[k]->trimmed();
    m_settings.set(f);
    // The menu is refreshed only after set, so it shows the terms just stored.
    showRecentSearches();
}

void Feeds::setViewerPlace(const ui::WindowBounds &place)
{
    FeedSettings f = settings();
    // Each bound is rounded to the nearest whole twip: a left of 100.5 is stored as 101.
    f.RSSViewerX = qint32(std::lround(place.left));
    f.RSSViewerY = qint32(std::lround(place.top));
    f.RSSViewerW = qint32(std::lround(place.width));
    f.RSSViewerH = qint32(std::lround(place.height));
    m_settings.set(f);
}

void Feeds::setViewerOnTop(bool onTop)
{
    FeedSettings f = settings();
    f.RSSViewerOnTop = onTop ? 1 : 0;
    m_settings.set(f);
}

void Feeds::setSearchBoxes(int full, int headline)
{
    FeedSettings f = settings();
    f.RSSchkFullValue = full;
    f.RSSchkHeadlineValue = headline;
    m_settings.set(f);
}

void Feeds::setProxyServer(const QString &server)
{
    FeedSettings f = settings();
    f.ProxyServer = server;
    m_settings.set(f);
}

} // namespace feeds
