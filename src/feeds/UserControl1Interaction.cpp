// Working with a headline list: pointing, the keys, clicks, the context menu and the empty
// area. The preview box is the workspace's; a list in a detached window has none.
#include "feeds/UserControl1.h"

#include "feeds/DetachedRSS.h"
#include "feeds/Feeds.h"
#include "feeds/HeadlineView.h"
#include "platform/forms/Events.h"
#include "platform/forms/Twips.h"
#include "rss/FeedLinks.h"
#include "rss/HtmlText.h"
#include "rss/clsReader.h"
#include "ui/MouseFlush.h"
#include "workspace/Services.h"

using workspace::Option;

namespace feeds {

namespace {
// The colour a line takes while it is selected with the arrow keys; `RestoreSelectedColor` sets it
// back to `normalColor` once the selection moves on.
constexpr qint32 KeySelectedColor = 0x8000;
} // namespace

// True only when this list has a reader and that reader holds at least one headline; the preview,
// the context menu and `OpenFeed` use it to tell real headlines from the other lines.
bool UserControl1::feedHasHeadlines() const
{
    const rss::clsReader *r = m_feeds.readerFor(*this);
    return r && r->Count() > 0;
}

void UserControl1::placeUnderline(int Index)
{
    const HeadlineLine &l = line(Index);
    // The underline starts at the line's left edge at its bottom; its third field gets the
    // measured text width plus 400 twips, so a text 1000 twips wide gives 1400.
    m_underline = {l.left, l.top + l.height, lineWidth(Index) + 400, 0};
    m_underlineShown = true;
    repaintView();
}

void UserControl1::RestoreSelectedColor()
{
    // Skips -1 (no key selection) and any stored index that no longer names a line.
    if (m_keySelected < 0 || m_keySelected >= lineCount()) return;
    setForeColor(m_keySelected, normalColor());
}

// Runs as the pointer moves over line `Index`: it sets the hand cursor, removes the key colour,
// underlines the line and shows its preview, or a detached window's description start.
void UserControl1::LblHeadline_MouseMove(int Index, int Button, int, double X, double)
{
    // Arming comes before the index check, so even a move with an out-of-range index keeps the
    // workspace reveal going.
    armWorkspaceReveal(Button);
    if (Index < 0 || Index >= lineCount()) return;
    // The cursor is set only on the change from the arrow, not on every move.
    if (!m_handPointer) {
        m_handPointer = true;
        m_viewWidget->setCursor(Qt::PointingHandCursor);
    }
    RestoreSelectedColor();
    m_feeds.setHoveredHeadline(Index);
    // No new underline while one is already shown or while a refresh is busy; `iUnderlinedLabel`
    // still follows the pointer.
    if (!m_underlineShown && !m_feeds.refreshBusy()) placeUnderline(Index);
    iUnderlinedLabel = Index;
    // The placeholder and the error lines have no preview.
    if (m_groupIndex != -1 && (m_feedReaderIndex == -1 || !feedHasHeadlines())) return;
    // The preview is not shown again while the tip is up for this same line, so small moves within
    // one line do not redraw it.
    if (m_groupIndex != -1 && m_feeds.PicFeedTip.Visible() && m_previewed == Index) return;
    m_previewed = Index;
    // A detached window has no preview: its age label shows the description's start.
    if (m_groupIndex == -1) {
        if (m_window) m_window->showDescriptionStart(Index);
        return;
    }
    // The preview's x is the line's left, plus the pointer X turned from pixels into twips, plus
    // 600; with left 405, X 20 and 15 twips per pixel that is 405 + 300 + 600 = 1305.
    m_feeds.ShowHeadlinePreview(*this, Index, line(Index).left + X * forms::twipsPerPixelX() + 600);
}

// A move over a list on the docked workspace brings the workspace back, as one over its
// background does; a detached window's list has its own docking.
void UserControl1::armWorkspaceReveal(int Button)
{
    if (m_groupIndex != -1) m_feeds.workspace().window().ArmShowTimer(Button);
}

void UserControl1::LblHeadline_MouseLeave(int)
{
    HideLineUnderline();
}

void UserControl1::LblHeadline_MouseDown(int, int, int, double, double)
{
    FocusRSSList();
}

void UserControl1::LblHeadline_MouseUp(int Index, int Button, int Shift, double, double)
{
    // -1 means no line is marked, so the release does nothing.
    if (iUnderlinedLabel == -1) return;
    if (Button != forms::vbLeftButton) {
        // Any button other than the left one offers the context menu, but only on a feed with real
        // headlines; its items act on `iUnderlinedLabel`.
        if (m_feedReaderIndex != -1 && feedHasHeadlines()) forms::PopupMenu(mnuRightClick);
        return;
    }
    if (iUnderlinedLabel < lineCount() && line(iUnderlinedLabel).text == HeadlinePlaceholder) {
        HideLineUnderline();
        if (m_groupIndex == -1) {
            if (m_window) m_window->lblRSSRefresh_MouseUp(forms::vbLeftButton, 0, 0, 0);
            return;
        }
        ChangeHeadLine(QStringLiteral("Downloading latest headlines..."), 0);
        // The refresh button lies on this container since the press (FocusRSSList).
        m_feeds.lblRSSRefresh_MouseUp(forms::vbLeftButton, 0, 0, 0);
        return;
    }
    // Shift alone, with neither Ctrl nor Alt, opens the underlined line's website; any other
    // combination opens `Index` the usual way.
    if ((Shift & 7) == forms::vbShiftMask)
        OpenFeed(iUnderlinedLabel, true);
    else
        OpenFeed(Index, false);
    HideLineUnderline();
}

void UserControl1::OpenFeed(int Index, bool Website)
{
    // This is the same guard as the preview: a docked list without a reader index or without
    // headlines opens nothing.
    if (m_groupIndex != -1 && (m_feedReaderIndex == -1 || !feedHasHeadlines())) return;
    const rss::clsReader *r = m_feeds.readerFor(*this);
    // `Index` must lie within both the shown lines and the reader's headlines, because the two
    // counts can differ.
    if (!r || Index < 0 || Index >= lineCount() || Index >= r->Count()) return;
    const rss::clsHeadLine h = r->NewsFeed().at(Index);
    workspace::WorkspaceWindow &main = m_feeds.workspace().window();
    // The viewer is used only on a docked list, only for a plain open, and only when the option to
    // open directly is off. Every other case sends the article link to the browser.
    const bool inViewer = m_groupIndex != -1 && !Website &&
                          !m_feeds.workspace().options().value(Option::RSSOpenDirectly);
    // A link the browser cannot take leaves the line unread and the window where it is.
    const QString address =
        inViewer ? QString() : rss::feedLinkToOpen(h.ArticleLink(), r->FeedURL());
    if (!inViewer && address.isEmpty()) return;
    // The line is marked read and recorded only once the open will go ahead.
    SetRead(Index);
    AddToOpenedHeadlines(Index);
    if (inViewer) {
        m_feeds.setFocusedRSSGroup(m_groupIndex);
        iUnderlinedLabel = Index;
        m_feeds.ShowRSSViewer();
        return;
    }
    // Before the browser opens, the docked workspace or the detached window's container runs its
    // own pre-launch step.
    if (m_groupIndex != -1)
        main.PreLaunch();
    else if (m_window)
        m_feeds.workspace().containers().PreLaunchDetached(m_window->container());
    m_feeds.openArticle(address);
}

// --- the keys

void UserControl1::RSSKeyDown()
{
    const int last = lineCount() - 1;
    iUnderlinedLabel = iUnderlinedLabel >= last ? 0 : iUnderlinedLabel + 1;
    SelectHeadline(iUnderlinedLabel);
}

void UserControl1::RSSKeyUp()
{
    // Moving up from the first line, or from none, wraps to the last line. The view scrolls to the
    // bottom first so that line is in view.
    if (iUnderlinedLabel <= 0) {
        setVScrollVal(VScrollMax());
        iUnderlinedLabel = lineCount() - 1;
    } else {
        --iUnderlinedLabel;
    }
    SelectHeadline(iUnderlinedLabel);
}

void UserControl1::SelectHeadline(int Index)
{
    if (Index < 0 || Index >= lineCount()) return;
    workspace::attempt([&] { m_feeds.MousetoRSSFeed(); });
    m_feeds.setHoveredHeadline(Index);
    placeUnderline(Index);
    const HeadlineLine &l = line(Index);
    const double bottom = l.top + l.height;
    // The view scrolls when the line's bottom passes the view's lower edge (scroll value plus bar
    // height plus 60, less one line height) or when the selection moved upward. It jumps to the
    // maximum near the end; otherwise the value becomes bottom minus 180, so top 1200 and height
    // 240 give 1260.
    if (bottom >= VScrollVal() + VScroll1.Height() + 60 - line(0).height || m_keySelected > Index) {
        if (VScrollMax() <= l.top + 60)
            setVScrollVal(VScrollMax());
        else
            setVScrollVal(roundHalfEven(l.top + l.height - 180));
    }
    workspace::attempt([&] { m_feeds.ShowHeadlinePreview(*this, Index, 1590); });
    m_feeds.workspace().window().takeForeground();
    // The old key selection loses its colour before the new index is stored, so one line at a time
    // carries `KeySelectedColor`.
    RestoreSelectedColor();
    m_keySelected = Index;
    setForeColor(Index, KeySelectedColor);
}

// --- the context menu: a headline becomes a note

void UserControl1::mnuCreateNote_Click()
{
    m_feeds.CreateNoteFromHeadline(*this, iUnderlinedLabel);
}

void UserControl1::mnuCreateNoteDetach_Click()
{
    // The new note is detached only if it was created; it is taken to be the last container,
    // `ContainerCount - 1`.
    if (!m_feeds.CreateNoteFromHeadline(*this, iUnderlinedLabel)) return;
    workspace::ContainerOps &c = m_feeds.workspace().containers();
    c.DetachSelectedContainer(m_feeds.workspace().records().ContainerCount - 1);
}

void UserControl1::mnuOpenInBrowser_Click()
{
    workspace::WorkspaceWindow &main = m_feeds.workspace().window();
    // The hide timer is off while the link opens. The call passes Shift so it always takes the
    // website route for the underlined line.
    main.EnableDisableTimerHide(false);
    LblHeadline_MouseUp(iUnderlinedLabel, forms::vbLeftButton, forms::vbShiftMask, 0, 0);
    main.EnableDisableTimerHide(true);
}

// --- the empty area

void UserControl1::FocusRSSList()
{
    // A detached list only focuses its window. A docked list becomes the focused RSS group, its
    // container is focused, and the refresh button is shown on it.
    if (m_groupIndex == -1) {
        if (m_window) m_window->focusWindow();
        return;
    }
    m_feeds.setFocusedRSSGroup(m_groupIndex);
    m_feeds.workspace().containers().focusContainer(m_groupIndex);
    m_feeds.ShowRSSRefresh();
}

void UserControl1::rightPressOnCanvas()
{
    workspace::ContainerOps &c = m_feeds.workspace().containers();
    // A right press on the empty area holds off automatic expansion, shrinks back the expanded
    // container, and then folds this list's container.
    c.holdOffAutoExpand();
    c.ShrinkBackContainer();
    c.AutoFoldContainer(m_groupIndex);
}

void UserControl1::PicFeed_MouseDown(int Button, int, double, double)
{
    FocusRSSList();
    if (Button == forms::vbRightButton) {
        rightPressOnCanvas();
        return;
    }
    // A left press on a detached list's empty area undocks its window if the workspace has it
    // docked; docked lists stop here.
    if (m_groupIndex != -1 || !m_window) return;
    if (m_feeds.workspace().window().IsWindowDocked(m_window->window()))
        m_feeds.workspace().containers().UndockDetached(m_window->container());
}

void UserControl1::PicFeed_DblClick()
{
    // A double-click acts as a right press, then holds off title dragging and discards queued
    // mouse events.
    PicFeed_MouseDown(forms::vbRightButton, 0, 0, 0);
    m_feeds.workspace().containers().holdOffTitleDrag();
    FlushMouseEvents();
}

void UserControl1::PicFeed_MouseMove(int Button, int, double, double)
{
    armWorkspaceReveal(Button);
    if (m_handPointer) {
        m_handPointer = false;
        m_viewWidget->unsetCursor();
    }
    FocusRSSList();
    if (m_groupIndex == -1) return;
    // Moving over a docked list's empty area shrinks back the expanded container unless that
    // container is this list's own.
    if (m_feeds.workspace().state().ExpandedContainer != m_groupIndex)
        m_feeds.workspace().containers().ShrinkBackContainer();
}

void UserControl1::picBack_MouseDown(int Button, int Shift, double X, double Y)
{
    // The background forwards to the canvas handlers, though its double-click skips the title-drag
    // hold and the flush.
    PicFeed_MouseDown(Button, Shift, X, Y);
}

void UserControl1::picBack_DblClick()
{
    PicFeed_MouseDown(forms::vbRightButton, 0, 0, 0);
}

void UserControl1::picBack_MouseMove(int Button, int Shift, double X, double Y)
{
    PicFeed_MouseMove(Button, Shift, X, Y);
}

void UserControl1::Scroll_GotFocus()
{
    FocusRSSList();
}

} // namespace feeds
