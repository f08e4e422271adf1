// The wheel and the keys act on the current feed (FocusedRSSGroup) wherever the pointer is.
#include "feeds/Feeds.h"

#include "feeds/LabelText.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "rss/clsReader.h"
#include "workspace/Services.h"

#include <algorithm>

using workspace::Option;

namespace feeds {

// A wheel notch scrolls the focused feed's list, not the one under the pointer; if that group has
// no list, nothing scrolls.
void Feeds::MouseWheel(int, int Rotation, int, int)
{
    if (UserControl1 *list = listOfContainer(m_focusedRSSGroup))
        list->scrollByNotch(Rotation, false);
}

void Feeds::MouseHWheel(int, int Rotation, int, int)
{
    if (UserControl1 *list = listOfContainer(m_focusedRSSGroup))
        list->scrollByNotch(Rotation, true);
}

// The pointer goes near the right end of the current feed's title row.
void Feeds::MousetoRSSFeed()
{
    if (!m_window.MouseOnWindow()) return;
    const workspace::ContainerOps &c = m_ws.containers();
    const int F = m_focusedRSSGroup;
    if (!c.exists(F)) return;
    const forms::PictureBox &g = c.bodies()[F];
    // x is the right end of the container body less 500 twips, and y is 170 twips below its top,
    // both offset by the window and turned into pixels. With window left 1500, body left 0, width
    // 3000 and 15 twips per pixel, x = 4000 / 15 ≈ 267.
    const int x = roundHalfEven((m_window.form().Left() + g.Left() + g.Width() - 500) /
                                forms::Screen::TwipsPerPixelX());
    const int y =
        roundHalfEven((m_window.form().Top() + g.Top() + 170) / forms::Screen::TwipsPerPixelY());
    if (sys::Cursor *cursor = sys::services().cursor) cursor->setPos(QPoint(x, y));
}

int Feeds::GetRSSContainerIndex(int FeedIndex) const
{
    const workspace::ContainerOps &c = m_ws.containers();
    for (int i = 0; i < m_ws.records().ContainerCount; ++i)
        if (c.exists(i) && c.records()[i].IsRSS && c.records()[i].FeedIndex == FeedIndex) return i;
    // Falls back to 0 when no existing RSS container has this feed index.
    return 0;
}

void Feeds::JumpToNextRSSFeed()
{
    workspace::ContainerOps &c = m_ws.containers();
    // Starts at `m_rssJumpIndex` (at least 0) and stops at the first visible feed from there on;
    // if none follows, the focus stays where it is.
    for (int i = std::max(0, m_rssJumpIndex); i < listCount(); ++i) {
        const int g = GetRSSContainerIndex(i);
        if (!c.exists(g) || !c.bodies()[g].Visible()) continue;
        m_focusedRSSGroup = g;
        c.RevealContainer(g);
        return;
    }
}

void Feeds::jumpFromKey(bool Backwards)
{
    const int n = listCount();
    if (!Backwards) {
        // The jump index wraps both ways: with 3 feeds, forward from 2 goes to 0 and backward from
        // 0 goes to 2.
        if (++m_rssJumpIndex >= n) m_rssJumpIndex = 0;
    } else {
        if (m_rssJumpIndex == 0) m_rssJumpIndex = n;
        --m_rssJumpIndex;
    }
    JumpToNextRSSFeed();
}

bool Feeds::moveKeySelection(bool Down)
{
    const int F = m_focusedRSSGroup;
    UserControl1 *list = listOfContainer(F);
    // False tells the caller the key was not used: there is no list, its container is hidden, or
    // its feed has no headlines.
    if (!list || !m_ws.containers().bodies()[F].Visible()) return false;
    const rss::clsReader *r = reader(feedSlot(F));
    if (!r || r->Count() < 1) return false;
    if (Down)
        list->RSSKeyDown();
    else
        list->RSSKeyUp();
    return true;
}

bool Feeds::openHoveredHeadline()
{
    UserControl1 *list = listOfContainer(m_focusedRSSGroup);
    if (m_hoveredHeadline == -1 || !list) return false;
    list->OpenFeed(m_hoveredHeadline, m_ws.options().value(Option::RSSOpenDirectly));
    return true;
}

} // namespace feeds
