// A detached RSS container's window: its own reader and list, refreshed on demand (the
// refresh button, F5, the placeholder line) and, when the user asks for it, every 5, 10 or 30
// minutes. A download never holds the window: the list is filled when the answer is in.
#include "feeds/DetachedRSS.h"

#include "core/feeds/LastUpdateText.h"
#include "feeds/Feeds.h"
#include "feeds/Glyphs.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/system/Services.h"
#include "rss/HtmlText.h"
#include "workspace/Services.h"

#include <QApplication>

#include <exception>
#include <memory>

namespace feeds {

namespace {

const QString Loading = QStringLiteral("Loading...");
const QString LoadingFailed = QStringLiteral("Loading Failed");
constexpr qint32 ErrorColor = 255;
constexpr int F5 = 116;
constexpr int DescriptionStart = 50;

std::vector<forms::MenuRow> refreshMenuRows()
{
    return {
        {.level = 0, .name = "mnuRefreshRSS", .caption = "mnuRefreshRSS", .visible = false},
        {.level = 1, .name = "mnu30", .caption = "30 Minutes"},
        {.level = 1, .name = "mnu10", .caption = "10 Minutes"},
        {.level = 1, .name = "mnu5", .caption = "5 Minutes"},
    };
}

} // namespace

DetachedRSS::DetachedRSS(Feeds &feeds, forms::Form &window, forms::PictureBox &border,
                         int container)
    : LstRSS(window, QStringLiteral("LstRSS"), feeds),
      lblRSSLastUpdate(border, QStringLiteral("lblRSSLastUpdate")),
      lblRSSRefresh(border, QStringLiteral("lblRSSRefresh")),
      lblSetUpdateTime(border, QStringLiteral("lblSetUpdateTime")), menus(refreshMenuRows()),
      mnuRefreshRSS(menus.item(QStringLiteral("mnuRefreshRSS"))),
      mnu30(menus.item(QStringLiteral("mnu30"))), mnu10(menus.item(QStringLiteral("mnu10"))),
      mnu5(menus.item(QStringLiteral("mnu5"))), m_feeds(feeds), m_window(window), m_border(border),
      m_container(container)
{
    LstRSS.setVisible(false);

    styleAgeLabel(lblRSSLastUpdate);

    // Both buttons sit at the left of the title row, in front of the title.
    lblRSSRefresh.Move(120, 30);
    styleRefreshLabel(lblRSSRefresh);

    lblSetUpdateTime.Move(420, 15);
    lblSetUpdateTime.setBackStyle(forms::vbTransparent);
    lblSetUpdateTime.setFontSize(12.75);
    lblSetUpdateTime.setAutoSize(true);
    lblSetUpdateTime.setCaption(glyph::Clock);
    lblSetUpdateTime.setToolTipText(QStringLiteral("Auto-Refresh"));
    lblSetUpdateTime.setPointerShape(Qt::PointingHandCursor);
    lblSetUpdateTime.setVisible(false);

    DetachedFeed.setDeadline(feeds.feedDeadline());
    if (feeds.onlineCheck()) DetachedFeed.setOnlineCheck(feeds.onlineCheck());
    wireEvents();
}

DetachedRSS::~DetachedRSS()
{
    TimerRefreshRSS.setEnabled(false);
}

void DetachedRSS::wireEvents()
{
    lblRSSRefresh.events.MouseUp = [this](int b, int s, double x, double y) {
        lblRSSRefresh_MouseUp(b, s, x, y);
    };
    lblSetUpdateTime.events.MouseUp = [this](int b, int s, double x, double y) {
        lblSetUpdateTime_MouseUp(b, s, x, y);
    };
    lblRSSLastUpdate.events.MouseMove = [this](int b, int s, double x, double y) {
        lblRSSLastUpdate_MouseMove(b, s, x, y);
    };
    mnu30.onClick = [this] { mnu30_Click(); };
    mnu10.onClick = [this] { mnu10_Click(); };
    mnu5.onClick = [this] { mnu5_Click(); };
    TimerRefreshRSS.onTimer = [this] { TimerRefreshRSS_Timer(); };
    QObject::connect(&DetachedFeed, &rss::clsReader::fetchFinished, &DetachedFeed,
                     [this](const rss::FeedFetchResult &) {
                         forms::runGuarded("detached feed download", [&] { fetchFinished(); });
                     });
}

// --- refreshing

void DetachedRSS::RefreshFeed()
{
    if (m_fetching) return;
    // Only the placeholder turns into "Loading...": the error lines stay until the answer.
    if (LstRSS.iListCount == 1 && LstRSS.lineCount() > 0) LstRSS.ChangeHeadLine(Loading, 0);
    lblRSSLastUpdate.setCaption(Loading);
    DetachedFeed.Clear();
    // The proxy is read at each download.
    DetachedFeed.setProxyServer(m_feeds.settings().ProxyServer);
    if (DetachedFeed.fetchFeed()) {
        m_fetching = true;
        return;
    }
    fillList();
}

void DetachedRSS::fetchFinished()
{
    if (!m_fetching) return;
    m_fetching = false;
    fillList();
}

// Every way out leaves the window refreshable: neither the label nor the button stays busy.
void DetachedRSS::fillList()
{
    try {
        LstRSS.Clear();
        m_feeds.fillLines(LstRSS, DetachedFeed);
        if (DetachedFeed.Count() > 0) {
            LstRSS.HideLineUnderline();
            const QString now = lastUpdateText(sys::services().clock->now());
            lblRSSLastUpdate.setCaption(now);
            LastUpdateText = now;
        } else {
            lblRSSLastUpdate.setCaption(LoadingFailed);
            m_feeds.addErrorLines(LstRSS);
            LstRSS.ChangeHeadlinesForeColor(ErrorColor);
        }
        LstRSS.RSS_Resize();
        LstRSS.SetScrolls();
    } catch (const std::exception &) {
        if (lblRSSLastUpdate.Caption() == Loading) lblRSSLastUpdate.setCaption(LoadingFailed);
    }
    if (m_buttonRefresh) {
        m_buttonRefresh = false;
        lblRSSRefresh.setCaption(glyph::Refresh);
    }
}

void DetachedRSS::lblRSSRefresh_MouseUp(int Button, int, double, double)
{
    if (Button != forms::vbLeftButton || lblRSSRefresh.Caption() == glyph::Busy) return;
    lblRSSRefresh.setCaption(glyph::Busy);
    m_buttonRefresh = true;
    // A refresh already running ends the busy glyph when it fills the list.
    if (!m_fetching) RefreshFeed();
}

void DetachedRSS::Form_KeyDown(int &KeyCode, int)
{
    if (KeyCode != F5 || !LstRSS.Visible()) return;
    KeyCode = 0;
    lblRSSRefresh_MouseUp(forms::vbLeftButton, 0, 0, 0);
}

// --- the automatic refresh

void DetachedRSS::lblSetUpdateTime_MouseUp(int Button, int, double, double)
{
    if (Button != forms::vbLeftButton) return;
    if (autoRefreshOn()) {
        showAutoRefresh(false);
        TimerRefreshRSS.setEnabled(false);
        return;
    }
    forms::PopupMenu(mnuRefreshRSS);
}

void DetachedRSS::mnu30_Click()
{
    SetRefreshInterval(30);
}

void DetachedRSS::mnu10_Click()
{
    SetRefreshInterval(10);
}

void DetachedRSS::mnu5_Click()
{
    SetRefreshInterval(5);
}

void DetachedRSS::SetRefreshInterval(int Minutes)
{
    RefreshMinuteCount = 0;
    RefreshInterval = Minutes;
    showAutoRefresh(true);
    // The minutes count from the choice: the minute already under way would come short.
    TimerRefreshRSS.setEnabled(false);
    TimerRefreshRSS.setEnabled(true);
}

// Bold alone hardly changes a symbol: while the automatic refresh is on, the clock is also
// drawn in reverse, on its own colour.
void DetachedRSS::showAutoRefresh(bool on)
{
    forms::Label &clock = lblSetUpdateTime;
    const bool reversed = clock.BackStyle() == forms::vbOpaque;
    if (on && !reversed) {
        clock.setBackColor(clock.ForeColor());
        clock.setForeColor(m_border.BackColor());
        clock.setBackStyle(forms::vbOpaque);
    } else if (!on && reversed) {
        clock.setForeColor(clock.BackColor());
        clock.setBackStyle(forms::vbTransparent);
    }
    clock.setFontBold(on);
}

// The timer counts minutes even while the automatic refresh is off.
void DetachedRSS::TimerRefreshRSS_Timer()
{
    ++RefreshMinuteCount;
    if (RefreshMinuteCount < RefreshInterval) return;
    RefreshMinuteCount = 0;
    if (autoRefreshOn()) lblRSSRefresh_MouseUp(forms::vbLeftButton, 0, 0, 0);
}

// --- the last-update label

void DetachedRSS::lblRSSLastUpdate_MouseMove(int, int, double, double)
{
    if (!LastUpdateText.isEmpty()) lblRSSLastUpdate.setCaption(LastUpdateText);
}

void DetachedRSS::Form_MouseMove()
{
    if (LastUpdateText.isEmpty()) return;
    const QString age = m_feeds.FormatLastUpdate(LastUpdateText);
    if (lblRSSLastUpdate.Caption() != age) lblRSSLastUpdate.setCaption(age);
}

void DetachedRSS::showDescriptionStart(int Index)
{
    if (Index < 0 || Index >= DetachedFeed.Count()) return;
    QString description = DetachedFeed.NewsFeed().at(Index).Description();
    const QString plain = rss::StripHTMLTags(description);
    lblRSSLastUpdate.setCaption(plain.left(DescriptionStart) + QStringLiteral("..."));
}

// --- what the window hands on

void DetachedRSS::MouseWheel(int, int Rotation, int, int)
{
    LstRSS.scrollByNotch(Rotation, false);
}

void DetachedRSS::MouseHWheel(int, int Rotation, int, int)
{
    LstRSS.scrollByNotch(Rotation, true);
}

// The window takes the focus from the program's other windows, never from another program:
// pointing at the list must not take the keys away from what the user types elsewhere.
void DetachedRSS::focusWindow()
{
    QWidget *w = m_window.widget();
    if (!w || w->isActiveWindow()) return;
    if (QApplication::activeWindow())
        m_window.SetFocus();
    else
        w->setFocus(Qt::OtherFocusReason);
}

// A late answer never reaches a closed window.
void DetachedRSS::Form_Unload()
{
    TimerRefreshRSS.setEnabled(false);
    DetachedFeed.cancelFetch();
    m_fetching = false;
    if (LstRSS.Visible()) DetachedFeed.Clear();
}

// --- setting up a detached feed container's window

std::unique_ptr<workspace::DetachedFeedPart> Feeds::DetachFeed(forms::Form &window,
                                                               forms::PictureBox &border, int Index)
{
    const int k = feedSlot(Index);
    auto owned = std::make_unique<DetachedRSS>(*this, window, border, Index);
    DetachedRSS &d = *owned;
    const workspace::ContainerOps &c = m_ws.containers();
    const containers::ContainerInfo &r = c.records()[Index];

    UserControl1 &list = d.LstRSS;
    list.setVisible(true);
    list.setFontName(m_state.LinkFontName);
    list.setFeedBackColor(c.notes()[0].BackColor());
    if (k >= 0) list.setUCBackBackColor(m_lists[k].UCBackBackColor());
    list.Move(80, 360, r.OldWidth - 160, r.OldHeight - 630);
    if (const rss::clsReader *workspaceReader = reader(r.FeedIndex))
        d.DetachedFeed.setFeedURL(workspaceReader->FeedURL());

    const qint32 titleColor = c.records()[Index].ForeColor;
    for (forms::Label *label : {&d.lblSetUpdateTime, &d.lblRSSRefresh, &d.lblRSSLastUpdate})
        label->setForeColor(titleColor);
    d.lblSetUpdateTime.setVisible(true);
    d.lblRSSRefresh.setVisible(true);
    d.lblSetUpdateTime.ZOrder(0);
    d.lblRSSRefresh.ZOrder(0);
    d.lblRSSLastUpdate.Move(130, window.Height() - 310);
    d.lblRSSLastUpdate.setVisible(true);
    d.lblRSSLastUpdate.ZOrder(0);

    addPlaceholderLine(list);
    list.setGroupIndex(-1);
    list.setFrmContainerInstance(&d);
    list.RSS_Resize();
    list.SetScrolls();
    // F5 reaches the window wherever its focus is.
    window.setKeyPreview(true);
    list.SetFocus();
    return owned;
}

void Feeds::detachedWindowShown(workspace::DetachedFeedPart &part, int Index)
{
    const workspace::ContainerOps &c = m_ws.containers();
    if (!c.exists(Index)) return;
    const rss::clsReader *workspaceReader = reader(c.records()[Index].FeedIndex);
    // The feeds made the window's feed part.
    if (workspaceReader && workspaceReader->Count() > 0)
        static_cast<DetachedRSS &>(part).RefreshFeed();
}

} // namespace feeds
