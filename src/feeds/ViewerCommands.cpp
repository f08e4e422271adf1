// The RSS viewer: opened from a headline or from the RSS menu, one window at a time.
#include "feeds/Feeds.h"

#include "feeds/frmRSSView.h"
#include "platform/system/Services.h"
#include "rss/clsReader.h"
#include "ui/Screens.h"
#include "workspace/Services.h"

namespace feeds {

frmRSSView *Feeds::viewer()
{
    return m_viewer && m_viewer->Loaded() ? m_viewer.get() : nullptr;
}

ui::WindowBounds Feeds::viewerPlace(const ui::ScreenList &now) const
{
    const FeedSettings &f = settings();
    const ui::WindowBounds kept{double(f.RSSViewerX), double(f.RSSViewerY), double(f.RSSViewerW),
                                double(f.RSSViewerH)};
    return ui::keepReachable(kept, now, now, false, 0).bounds;
}

void Feeds::KeepViewerOnScreen(const ui::ScreenList &now)
{
    if (frmRSSView *v = viewer()) {
        ui::keepOnScreen(*v, now);
        return;
    }
    setViewerPlace(viewerPlace(now));
}

// Opens on the feed of FocusedRSSGroup at its underlined headline (the first when none).
void Feeds::ShowRSSViewer()
{
    const int f = feedSlot(m_focusedRSSGroup);
    if (f < 0) return;
    const bool shown = viewer() && m_viewer->Visible();
    if (!shown) {
        m_viewer = std::make_unique<frmRSSView>(*this);
        m_viewer->Load();
        const workspace::ContainerOps &c = m_ws.containers();
        for (int i = 0; i < listCount(); ++i) {
            const int holder = containerOfList(i);
            m_viewer->cboFeeds.AddItem(c.exists(holder) ? c.records()[holder].Name : QString());
        }
        m_window.DockMe(false);
    }
    frmRSSView &v = *m_viewer;
    const UserControl1 &list = m_lists[f];
    v.CurIndex = list.iUnderlinedLabel + 1;
    if (v.CurIndex == 0) v.CurIndex = 1;
    if (!shown) {
        // While hidden the box only notes the feed (or refreshes an empty one).
        v.FeedIndex = f;
        v.cboFeeds.setListIndex(list.FeedReaderIndex());
    }
    v.FeedIndex = f;
    v.DisplayRSS();
    if (!shown) v.Show();
}

void Feeds::mnuRSSViewer_Click()
{
    for (int k = 0; k < listCount(); ++k) {
        const rss::clsReader *r = reader(k);
        if (!r || r->Count() <= 1) continue;
        m_focusedRSSGroup = containerOfList(k);
        ShowRSSViewer();
        return;
    }
    m_window.EnableDisableTimerHide(false);
    sys::MsgBox(QStringLiteral("No RSS news feeds to display.\r\nRefresh one of the RSS "
                               "containers and click one of the headlines."),
                sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    m_window.EnableDisableTimerHide(true);
}

} // namespace feeds
