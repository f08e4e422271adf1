#include "app/BandRules.h"
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/system/Services.h"

namespace app {

namespace {
constexpr int kShiftAlone = forms::vbShiftMask, kCtrlAlone = forms::vbCtrlMask;

BandRect bandOf(const forms::Control &c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}
} // namespace

void frmMain::picBack_MouseDown(int Button, int Shift, double X, double Y)
{
    containers::Containers &c = m_ws.containers();
    c.LastClickOnBackground = true;
    BandAnchorX = containers::roundLong(X);
    BandAnchorY = containers::roundLong(Y);
    c.HideGrid();
    // The quick-search panel closes here (HideJumpToLink) once shortcuts are built.
    if (c.ShrinkBackSuspended) {
        c.ShrinkBackSuspended = false;
        c.ShrinkBackContainer();
    }
    if (Button != forms::vbRightButton) return;
    SelectRect.setVisible(false);
    // The menu would wait behind the download.
    if (m_state.RSSBusy) {
        sys::services().sound->beep();
        return;
    }
    ShowMainMenu();
}

// Every move over the background, with or without a button, is where new items will appear.
void frmMain::picBack_MouseMove(int Button, int Shift, double X, double Y)
{
    m_state.HoveredHeadline = -1;
    // The feed lists' headline preview (PicFeedTip) is hidden here once feeds are built.
    m_state.LastClickX = static_cast<float>(X);
    m_state.LastClickY = static_cast<float>(Y);
    containers::Containers &c = m_ws.containers();
    c.ShrinkBackContainer();
    Form_MouseMove(Button, Shift, X, Y);
    if (Button != forms::vbLeftButton) {
        // The shortcuts' hover underlines are removed here (RemoveUnderlines) once shortcuts
        // are built.
        return;
    }
    // Once shortcuts and tags are built: no band while the tag filter (FrameLinkGroup) is
    // shown, and unless Shift or Ctrl is held alone the shortcuts are unselected
    // (UnselectAllLinks) on every move.
    if (!SelectRect.Visible()) {
        SelectRect.setBorderColor(picBack.ForeColor());
        SelectRect.ZOrder(0);
        SelectRect.setVisible(true);
        // The shortcuts on the background are printed as text under the band
        // (PaintLinksAsText) once shortcuts are built.
        SelectRect.Move(X, Y, 1, 1);
    }
    const BandRect band = growBand(bandOf(SelectRect), BandAnchorX, BandAnchorY, X, Y);
    SelectRect.Move(band.left, band.top, band.width, band.height);
}

void frmMain::picBack_MouseUp(int Button, int Shift, double X, double Y)
{
    containers::Containers &c = m_ws.containers();
    const int s = Shift & 7;
    if (Shift != kCtrlAlone && s != kShiftAlone) {
        // The shortcuts are unselected here too (UnselectAllLinks) once shortcuts are built;
        // the toolbar is offered only when neither had anything selected.
        const bool unselected = c.UnselectAllGroups();
        if (!unselected && mnuAddNewToolbar.Checked) {
            if (m_state.ToolbarShown) {
                // The kept floating toolbar fades out (its TimerFadeOut) once it is built.
                TimerHide.setEnabled(true);
            }
            // Otherwise a click below the caption row (Y > 360) that did not move shows the
            // floating toolbar there (ShowFloatingToolbarAt) once it is built.
        }
    }
    if (!SelectRect.Visible()) return;

    // Once shortcuts are built: their printed captions are cleared, picBack's text colour
    // comes back, the labels inside the band are selected (or toggled with Ctrl alone) and
    // the mini toolbar shows for them (ShowLinkToolbar).
    const BandRect band = bandOf(SelectRect);
    for (int i = 0; i <= c.Group.UBound(); ++i) {
        if (!c.exists(i) || !c.Group[i].Visible() || !c.onWorkspace(i)) continue;
        if (!liesInsideBand(bandOf(c.Group[i]), band)) continue;
        if (s == kCtrlAlone && c.lblName[i].FontBold())
            c.UnselectGroup(i);
        else
            c.SelectGroup(i);
    }
    SelectRect.setVisible(false);
}

} // namespace app
