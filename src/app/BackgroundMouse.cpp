/*
 * Mouse handlers for the workspace background that run the rubber-band selection. A press records
 * the anchor in BandAnchorX/Y, and a right press opens the main menu. Left-button moves show
 * SelectRect and grow it from that anchor. A release selects the links and groups inside it, then
 * hides it. SelectRect's visibility is the state the three handlers share: it turns on only on the
 * first left-button move, so a click without a drag never selects by band. A release without Shift
 * alone or Ctrl alone first clears the existing selection and may show or fade the floating
 * toolbar.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "core/shortcuts/BandSelection.h"
#include "feeds/Feeds.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"

namespace app {

namespace {
// Only these exact modifier states keep the current selection while the band adds to it; any other
// combination starts a fresh selection.
constexpr int kShiftAlone = forms::vbShiftMask, kCtrlAlone = forms::vbCtrlMask;

// A control's placement as a rectangle in the same units as its Left/Top, which is what the band
// helpers take.
QRectF rectOf(const forms::Control &c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}
} // namespace

void frmMain::picBack_MouseDown(int Button, int Shift, double X, double Y)
{
    containers::Containers &c = m_ws.containers();
    // The anchor is rounded to whole units; each later move grows the band from this point.
    BandAnchorX = containers::roundLong(X);
    BandAnchorY = containers::roundLong(Y);
    c.HideGrid();
    m_ws.shortcuts().HideJumpToLink();
    c.resumeShrinkBack();
    // A left press ends here: the band only appears once the pointer moves.
    if (Button != forms::vbRightButton) return;
    // Hides any band still showing before the menu opens.
    SelectRect.setVisible(false);
    // The menu would wait behind the download.
    if (m_ws.feeds().RSSBusy()) {
        sys::services().sound->beep();
        return;
    }
    ShowMainMenu();
}

// Every move over the background, with or without a button, is where new items will appear.
void frmMain::picBack_MouseMove(int Button, int Shift, double X, double Y)
{
    feeds::Feeds &feedLists = m_ws.feeds();
    feedLists.setHoveredHeadline(-1);
    feedLists.HideFeedTip();
    // The pointer position and container -1 are recorded even when no button is down.
    m_state.LastClickX = static_cast<float>(X);
    m_state.LastClickY = static_cast<float>(Y);
    m_state.LastClickContainer = -1;
    containers::Containers &c = m_ws.containers();
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    c.ShrinkBackContainer();
    Form_MouseMove(Button, Shift, X, Y);
    // Hovering with no button, or dragging with any button but the left, only clears the link
    // underlines and never builds a band.
    if (Button != forms::vbLeftButton) {
        links.RemoveUnderlines(-1);
        return;
    }
    if (links.tagFilterShown()) return; // no band while the tag filter is shown
    // Each left-drag move without Shift alone or Ctrl alone unselects the links again, so only
    // what the band covers at release ends up selected.
    if (Shift != kShiftAlone && Shift != kCtrlAlone) links.UnselectAllLinks(true);
    // The first move of a drag sets up the band: it is coloured, put in front, shown as a 1x1
    // rectangle at the pointer, and the links are painted as text until the release calls
    // EndLinksAsText.
    if (!SelectRect.Visible()) {
        SelectRect.setBorderColor(m_state.SurfaceForeColor);
        SelectRect.ZOrder(0);
        SelectRect.setVisible(true);
        links.PaintLinksAsText(picBack);
        SelectRect.Move(X, Y, 1, 1);
    }
    // The new band comes from its previous rectangle, the fixed anchor and the current pointer.
    const QRectF band =
        shortcuts::growBand(rectOf(SelectRect), QPointF(BandAnchorX, BandAnchorY), QPointF(X, Y));
    SelectRect.Move(band.left(), band.top(), band.width(), band.height());
}

void frmMain::picBack_MouseUp(int Button, int Shift, double X, double Y)
{
    containers::Containers &c = m_ws.containers();
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    // Only the low three modifier bits are kept, so further bits don't break the Ctrl-alone test;
    // Shift plus Ctrl gives neither lone value and clears the selection.
    const int s = Shift & 7;
    if (Shift != kCtrlAlone && s != kShiftAlone) {
        const bool unselectedLinks = links.UnselectAllLinks(true);
        const bool unselectedGroups = c.UnselectAllGroups();
        // The floating toolbar is offered only when nothing was selected.
        if (!unselectedLinks && !unselectedGroups && m_ws.options().value(Option::AddNewToolbar)) {
            if (m_state.ToolbarShown) {
                m_ws.appearance().FadeOutFloatingToolbar();
                TimerHide.setEnabled(true);
            } else if (Y > 360) {
                m_ws.appearance().ShowFloatingToolbarAt(X, Y); // below the caption row
            }
        }
    }
    // A release with no band showing, that is a click without a drag, stops here.
    if (!SelectRect.Visible()) return;

    links.EndLinksAsText(picBack);
    const QRectF band = rectOf(SelectRect);
    // With Ctrl alone the band's links are handled in that mode; the link toolbar appears only
    // when SelectLinksInBand returns true.
    if (links.SelectLinksInBand(band, picBack, s == kCtrlAlone)) links.ShowLinkToolbar(picBack);
    // Every container slot up to UBound inclusive is tested; missing, hidden or off-workspace
    // bodies are skipped.
    for (int i = 0; i <= c.bodies().UBound(); ++i) {
        if (!c.exists(i) || !c.bodies()[i].Visible() || !c.onWorkspace(i)) continue;
        if (!shortcuts::bodyInsideBand(rectOf(c.bodies()[i]), band)) continue;
        // Ctrl alone toggles: a group whose title is bold is unselected, any other is selected.
        if (s == kCtrlAlone && c.titles()[i].FontBold())
            c.UnselectGroup(i);
        else
            c.SelectGroup(i);
    }
    SelectRect.setVisible(false);
}

} // namespace app
