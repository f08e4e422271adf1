// The workspace's controls for feeds: the wandering refresh button, the age labels, the RSS
// button of the frame with its menu, and the RSS items of the container menu.
#include "feeds/Feeds.h"

#include "feeds/Glyphs.h"
#include "feeds/frmAddRSS.h"
#include "platform/forms/Events.h"
#include "platform/forms/Guard.h"
#include "platform/system/Services.h"
#include "rss/FeedLinks.h"
#include "rss/clsReader.h"
#include "workspace/Services.h"

#include <QTimer>

using workspace::Option;

namespace feeds {

// The age-label handlers receive the index k of the label that raised the event as their first
// argument.
void Feeds::wireCommands()
{
    lblRSSRefresh.events.MouseUp = [this](int b, int s, double x, double y) {
        lblRSSRefresh_MouseUp(b, s, x, y);
    };
    m_ages.MouseDown = [this](int k, int b, int s, double x, double y) {
        lblRSSLastUpdate_MouseDown(k, b, s, x, y);
    };
    m_ages.MouseMove = [this](int k, int b, int s, double x, double y) {
        lblRSSLastUpdate_MouseMove(k, b, s, x, y);
    };
}

// --- the refresh button

// The container whose inner area holds the button.
int Feeds::containerOfRefreshButton() const
{
    // Compares the button's container pointer with the address of each container's inner area, up
    // to ContainerCount.
    const workspace::ContainerOps &c = m_ws.containers();
    for (int i = 0; i < m_ws.records().ContainerCount; ++i)
        if (c.exists(i) && lblRSSRefresh.Container() == &c.innerAreas()[i]) return i;
    return -1;
}

void Feeds::lblRSSRefresh_MouseUp(int Button, int, double, double)
{
    if (Button != forms::vbLeftButton) return;
    const int i = containerOfRefreshButton();
    const int k = feedSlot(i);
    if (k < 0) return;
    // RefreshRSS may return early, or finish at once when no download can start. So only a running
    // download hands the glyph reset to refreshEnded through m_buttonRefresh; in every other case
    // the Refresh glyph is restored here.
    lblRSSRefresh.setCaption(glyph::Busy);
    RefreshRSS(k, i);
    if (downloading(k))
        m_buttonRefresh = k;
    else
        lblRSSRefresh.setCaption(glyph::Refresh);
}

void Feeds::refreshFocusedFeed()
{
    // Acts only when the focused container is a feed with a visible body. It shows the button,
    // then presses it as a left click; the handler ignores the position.
    const int F = m_focusedRSSGroup;
    if (feedSlot(F) < 0 || !m_ws.containers().bodies()[F].Visible()) return;
    ShowRSSRefresh();
    lblRSSRefresh_MouseUp(forms::vbLeftButton, 0, 1, 1);
}

// --- the age labels

void Feeds::lblRSSLastUpdate_MouseDown(int, int Button, int, double, double)
{
    // A left press suspends the containers' auto-shrink.
    if (Button == forms::vbLeftButton) m_ws.containers().SuspendAutoShrink();
}

void Feeds::lblRSSLastUpdate_MouseMove(int k, int, int, double, double)
{
    // The tip is rebuilt from the reader's LastUpdate on every move over the label.
    const rss::clsReader *r = reader(k);
    if (r && m_ages.exists(k)) m_ages[k].setToolTipText(FormatLastUpdate(r->LastUpdate()));
}

// --- refreshing feeds one after the other

void Feeds::mnuRSSRefreshAll_Click()
{
    // Only one chain runs at a time, so a second request made while one is running is ignored.
    if (m_chain.active) return;
    workspace::ContainerOps &c = m_ws.containers();
    // Hiding by timer stays off for the whole chain. refreshChainStep turns it back on when the
    // chain ends.
    m_window.EnableDisableTimerHide(false);
    std::vector<int> feeds;
    for (int i = 0; i < m_ws.records().ContainerCount; ++i)
        if (feedSlot(i) >= 0) feeds.push_back(i);
    // The denominator of the progress text counts visible lists, not the feed containers gathered
    // above.
    int total = 0;
    for (int k = 0; k <= m_lists.UBound(); ++k)
        if (m_lists.exists(k) && m_lists[k].Visible()) ++total;
    lblRSSRefresh.setVisible(true);
    if (!m_state.Loading) c.UnselectAllGroups();
    // Marks the chain active and "all", with the feeds gathered above, both counters at zero, the
    // total, and no slot awaited.
    m_chain = {true, true, std::move(feeds), 0, 0, total, -1};
    refreshChainStep();
}

void Feeds::mnuRSSRefreshSelected_Click()
{
    if (m_chain.active) return;
    workspace::ContainerOps &c = m_ws.containers();
    // The current container joins the selection. Selected containers are the visible feeds with
    // bold titles.
    c.SelectGroup(m_state.CurrentContainer);
    std::vector<int> selected;
    for (int i = 0; i < m_ws.records().ContainerCount; ++i)
        if (feedSlot(i) >= 0 && c.bodies()[i].Visible() && c.titles()[i].FontBold())
            selected.push_back(i);
    if (selected.empty()) return;
    c.UnselectAllGroups();
    const int m = int(selected.size());
    // Here the total is the number of selected feeds, and the chain is not "all".
    m_chain = {true, false, std::move(selected), 0, 0, m, -1};
    refreshChainStep();
}

bool Feeds::refreshChainRunning() const
{
    return m_chain.active;
}

// The next feed of the chain; it goes on when that feed's download has ended.
void Feeds::refreshChainStep()
{
    workspace::ContainerOps &c = m_ws.containers();
    // Skips containers that are no longer feeds or, in the "all" chain, are hidden. Each feed it
    // keeps raises done, so the third of five shows "Name [3/5]".
    while (m_chain.next < int(m_chain.containers.size())) {
        const int i = m_chain.containers[size_t(m_chain.next++)];
        const int k = feedSlot(i);
        if (k < 0 || (m_chain.all && !c.bodies()[i].Visible())) continue;
        m_focusedRSSGroup = i;
        if (m_chain.all) ShowRSSRefresh();
        ++m_chain.done;
        const QString progress = c.records()[i].Name + QStringLiteral(" [") +
                                 QString::number(m_chain.done) + QLatin1Char('/') +
                                 QString::number(m_chain.total) + QLatin1Char(']');
        if (m_chain.all && m_window.splashShown())
            m_window.SetSplashStatus(progress);
        else
            m_window.showCaption(progress);
        // This is set before RefreshRSS so refreshChainStepDone can match the slot whose download
        // ends.
        m_chain.waitingFor = k;
        RefreshRSS(k, i);
        // A running download pauses the chain until refreshChainStepDone resumes it. A refresh
        // that was skipped or ended at once moves straight on to the next container.
        if (downloading(k)) return;
    }
    m_chain.waitingFor = -1;
    m_window.SetCaptionVersion();
    // Only the "all" chain turned hiding by timer off, so only it turns it back on.
    if (m_chain.all) m_window.EnableDisableTimerHide(true);
    m_chain.active = false;
}

// Pending window events run before the next feed starts.
void Feeds::refreshChainStepDone(int k)
{
    // Only the end of the awaited slot advances the chain; ends of other refreshes are ignored.
    if (!m_chain.active || m_chain.waitingFor != k) return;
    m_chain.waitingFor = -1;
    // A zero timer defers the next step to the event loop, and active is checked again when it
    // runs.
    QTimer::singleShot(0, &m_context, [this] {
        forms::runGuarded("feed refresh", [&] {
            if (m_chain.active) refreshChainStep();
        });
    });
}

// --- the RSS button of the frame

void Feeds::PicRSSRefreshALL_MouseDown(int Button, int, double, double)
{
    if (Button != forms::vbLeftButton) return;
    m_window.invertToolbarButton(workspace::ToolbarButton::RssRefreshAll);
}

void Feeds::PicRSSRefreshALL_MouseUp(int Button, int, double, double)
{
    if (Button != forms::vbLeftButton) return;
    // The second inversion undoes the one from the press before the menu opens; the button is
    // redrawn afterwards.
    m_window.invertToolbarButton(workspace::ToolbarButton::RssRefreshAll);
    forms::PopupMenu(m_menus.mnuRSSNewsFeeds, &m_menus.mnuRSSRefreshAll);
    m_window.refreshToolbarButton(workspace::ToolbarButton::RssRefreshAll);
}

// --- the container menu's RSS items, on the container pressed last

const rss::clsReader *Feeds::currentReader() const
{
    // Callers treat a null reader as "the container pressed last is not a feed".
    return reader(feedSlot(m_state.CurrentContainer));
}

void Feeds::mnuRSSCopyURL_Click()
{
    const rss::clsReader *r = currentReader();
    if (!r) return;
    // Nothing is copied when no clipboard service exists.
    if (sys::Clipboard *clipboard = sys::services().clipboard) clipboard->setText(r->FeedURL());
}

// The feed's own address in the browser; only a web address is handed on.
void Feeds::mnuRSSOpenWebsite_Click()
{
    const rss::clsReader *r = currentReader();
    if (!r) return;
    m_window.PreLaunch();
    openArticle(r->FeedURL());
}

// --- the options of the RSS menu

// A blank answer removes the proxy; Cancel keeps it as it was.
void Feeds::mnuRSSSetProxy_Click()
{
    // A Cancel leaves the answer empty and skips both branches. Whitespace alone counts as blank,
    // and RSSSetProxy records whether a proxy is set. Changes are marked either way.
    m_window.EnableDisableTimerHide(false);
    const std::optional<QString> answer = sys::services().inputBox->askOrCancel(
        QStringLiteral("Proxy Server:"), settings().ProxyServer);
    if (answer) {
        if (!answer->trimmed().isEmpty()) {
            setProxyServer(*answer);
            m_ws.options().set(Option::RSSSetProxy, true);
        } else {
            setProxyServer(QString());
            m_ws.options().set(Option::RSSSetProxy, false);
        }
    }
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

void Feeds::mnuAddRSS_Click()
{
    m_window.EnableDisableTimerHide(false);
    {
        // The dialog lives in this block, so it is destroyed before hiding by timer resumes.
        frmAddRSS dialog(*this);
        dialog.Load();
        dialog.Show(forms::vbModal, &m_window.form());
        dialog.Unload();
    }
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

void Feeds::mnuRSSSettingsAddNew_Click()
{
    mnuAddRSS_Click();
}

} // namespace feeds
