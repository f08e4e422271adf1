/*
 * Docks the main window against screen edges. Each method reads the window's bounds and the dock
 * area of its screen, passes them to a pure decision from the ui rules (decideDock, slideTick,
 * dockedPosition, decideUndock, keepReachable), and applies the result: a move, the on-top setting
 * and the docked or surface background colour. DockWhere is the shared edge. The menu commands, a
 * slide decision, Undock and KeepOnScreen write it; TimerSlide and HideToDockedEdge read it. Three
 * timers drive the behaviour: TimerHide docks the window when the pointer leaves and it loses the
 * foreground, TimerShow undocks it when the pointer rests on it, and TimerSlide animates a dock.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "core/ui/DockingRules.h"
#include "feeds/Feeds.h"
#include "items/Reminders.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "ui/Screens.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Attempt.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace app {

using namespace ui;

WindowBounds frmMain::bounds() const
{
    // Bounds in the form's own units, the same ones Move takes back.
    return {Left(), Top(), Width(), Height()};
}

void frmMain::moveTo(const WindowBounds &b)
{
    Move(b.left, b.top, b.width, b.height);
}

// The screen the window belongs to stands for the screen (core/ui/ScreenRules.h).
DockArea frmMain::dockArea() const
{
    return ui::dockAreaOf(bounds());
}

bool frmMain::wideBorder()
{
    return m_ws.options().value(Option::WideDockingBorder);
}

void frmMain::setDockedColor(bool docked)
{
    // Docked windows take DockingColor, all others the surface background colour.
    setBackColor(docked ? m_state.DockingColor : m_state.SurfaceBackColor);
}

bool frmMain::DockMe(bool CanAnimate)
{
    m_ws.shortcuts().HideJumpToLink();
    m_ws.feeds().setHoveredHeadline(-1);
    // Animation needs both the caller's permission and the AnimateDock option.
    const bool animate = CanAnimate && m_ws.options().value(Option::AnimateDock);
    const DockDecision d = decideDock(bounds(), dockArea(), animate, wideBorder());
    // A slide records its edge and leaves the movement to TimerSlide's ticks; a jump moves at
    // once. When neither is set the window stays where it is.
    if (d.startSlide) {
        DockWhere = d.slideEdge;
        TimerSlide.setEnabled(true);
    } else if (d.jump) {
        moveTo(d.moved);
        setDockedColor(true);
    }
    // atEdge picks the SetOnTop flags and is also what the caller gets back.
    if (d.atEdge)
        ui::SetOnTop(this, true, false, false);
    else
        ui::SetOnTop(this, false, true, false);
    // Docking also shrinks back an expanded container and folds an auto-unfolded one, each only
    // when its index isn't -1.
    if (m_state.ExpandedContainer != -1) m_ws.containers().ShrinkBackContainer();
    if (m_ws.containers().AutoUnfolded != -1)
        m_ws.containers().AutoFoldContainer(m_state.CurrentContainer);
    return d.atEdge;
}

void frmMain::TimerSlide_Timer()
{
    // Each tick is recomputed from the current bounds. A tick that doesn't move leaves the timer
    // running, so the slide simply tries again on the next tick.
    const SlideStep s = slideTick(DockWhere, bounds(), dockArea(), wideBorder());
    if (!s.moves) return;
    moveTo(s.moved);
    // Only the final step turns the timer off and sets the on-top flags and the docked colour.
    if (!s.finished) return;
    ui::SetOnTop(this, true, false, false);
    TimerSlide.setEnabled(false);
    setDockedColor(true);
}

void frmMain::HideToDockedEdge()
{
    m_ws.shortcuts().HideJumpToLink();
    m_ws.feeds().setHoveredHeadline(-1);
    // An edge that another screen adjoins takes no strip: the window goes to that edge of the
    // nearest screen where it is an outer one.
    const ScreenList screens = presentScreens();
    WindowBounds w = bounds();
    DockArea area = dockAreaOf(w, screens);
    // Only DockWhere values from DockLeft to DockTop are checked against the area; any other value
    // goes straight to dockedPosition.
    if (DockWhere >= DockLeft && DockWhere <= DockTop && !area.allows(DockWhere)) {
        const int i = nearestScreenDockingAt(DockWhere, w, screens);
        // The window is first pulled inside the chosen screen, and that screen's area is used to
        // place it at the edge.
        w = withinScreen(w, screens[i]);
        area = ui::dockArea(i, screens);
    }
    moveTo(dockedPosition(DockWhere, w, area, wideBorder()));
    ui::SetOnTop(this, true, false, false);
    m_ws.containers().ShrinkBackContainer();
    setDockedColor(true);
}

bool frmMain::IsWindowDocked(const forms::Form &TheForm) const
{
    const WindowBounds w = boundsOf(TheForm);
    // Works on any form, judged against the dock area of that form's own screen.
    return isDocked(w, ui::dockAreaOf(w));
}

bool frmMain::Undock()
{
    // When decideUndock finds nothing to move, the window, DockWhere and its colour are left
    // alone.
    const UndockResult r = decideUndock(bounds(), dockArea());
    if (!r.moved) return false;
    moveTo(r.bounds);
    DockWhere = r.dockWhere;
    setDockedColor(false);
    return true;
}

bool frmMain::MouseOnWindow() const
{
    // The global cursor in pixels is tested against every loaded form, not only this one. Each
    // form's size is converted from twips to pixels, and the edges count as inside. Forms without
    // a widget are skipped.
    const QPoint cursor = sys::services().cursor->pos();
    const double tx = forms::twipsPerPixelX(), ty = forms::twipsPerPixelY();
    for (forms::Form *f : forms::loadedForms()) {
        if (!f->widget()) continue;
        const QPoint origin = f->widget()->mapToGlobal(QPoint(0, 0));
        const QPoint corner = origin + QPoint(forms::twipsToPixels(f->Width(), tx),
                                              forms::twipsToPixels(f->Height(), ty));
        if (cursor.x() >= origin.x() && cursor.x() <= corner.x() && cursor.y() >= origin.y() &&
            cursor.y() <= corner.y())
            return true;
    }
    return false;
}

void frmMain::EnableDisableTimerHide(bool Enable)
{
    // While the floating toolbar is shown, TimerHide keeps its state; the toolbar form, if loaded,
    // is only set on top again.
    if (m_state.ToolbarShown) {
        if (forms::Form *toolbar = forms::findLoadedForm(QStringLiteral("frmToolbar")))
            ui::SetOnTop(toolbar, true, false, false);
        return;
    }
    TimerHide.setEnabled(Enable);
}

void frmMain::CenterWindow()
{
    const ScreenList screens = presentScreens();
    // A negative index from screenOf falls back to screen 0.
    centreOn(screens[std::max(0, screenOf(bounds(), screens))]);
}

void frmMain::centreOn(const WindowBounds &screen)
{
    // Example: a screen at left 0 and width 19200 with a 6000-wide window gives a left of 9600 -
    // 3000 = 6600.
    Move(screen.left + screen.width / 2 - Width() / 2,
         screen.top + screen.height / 2 - Height() / 2);
}

// The screen a dock command sends the window to: its own when that edge is an outer one there.
WindowBounds frmMain::screenDockingAt(int edge) const
{
    const ScreenList screens = presentScreens();
    return screens[std::max(0, nearestScreenDockingAt(edge, bounds(), screens))];
}

// Screens came, went or changed size: a window out of reach comes back, docked again at its
// edge when it was docked, measured where it lay before the window manager moved it. At
// start-up both lists are the screens present.
void frmMain::KeepOnScreen(const ScreenList &before, const ScreenList &now)
{
    // The remembered place is taken and cleared together, so it serves one call only; without one,
    // the current bounds are used.
    const WindowBounds was = std::exchange(m_placeBeforeScreens, std::nullopt).value_or(bounds());
    // Maximised or minimised windows, or an empty screen list, leave the window as it is, but the
    // remembered place is already gone.
    if (WindowState() != forms::vbNormal || now.empty()) return;
    const Placement p = keepReachable(was, before, now, true, stripWidth(wideBorder()));
    if (!p.moved) return;
    // The slide is stopped so that its next tick doesn't pull the window away from the new place.
    TimerSlide.setEnabled(false);
    moveTo(p.bounds);
    if (p.dockedEdge) DockWhere = p.dockedEdge;
    // During loading only the place and edge are recorded; the on-top flags and the colour are
    // left for later.
    if (m_state.Loading) return;
    if (p.dockedEdge) ui::SetOnTop(this, true, false, false);
    setDockedColor(p.dockedEdge != 0);
}

void frmMain::rememberPlaceForScreens(bool remember)
{
    // true stores the current bounds for the next KeepOnScreen; false drops any stored place.
    if (remember)
        m_placeBeforeScreens = bounds();
    else
        m_placeBeforeScreens.reset();
}

void frmMain::TimerHide_Timer()
{
    if (!Visible()) return;
    // With ShowTime on, the caption clock is refreshed on every tick.
    if (m_ws.options().value(Option::ShowTime)) lblCaption.setCaption(clockCaption());
    QWidget *front = sys::services().windows->foreground();
    // While m_autoHideWaits is set, auto-hide stays off until the window is in front or the
    // pointer leaves m_pointerAtStart. After that the flag is cleared for good, as Form_Activate
    // also does.
    if (m_autoHideWaits) {
        if (front != widget() && sys::services().cursor->pos() == m_pointerAtStart) return;
        m_autoHideWaits = false;
    }
    // Docks only when the pointer is over no loaded form, another window is in front and this one
    // isn't docked yet.
    if (!MouseOnWindow() && front != widget() && !IsWindowDocked(*this)) DockMe(true);
}

void frmMain::TimerReminders_Timer()
{
    // A failing due check ends only itself; reminders come while the workspace is hidden too.
    if (m_state.ReminderPending) attempt([&] { m_ws.reminders().CheckReminders(); });
}

void frmMain::Form_Activate()
{
    m_autoHideWaits = false;
}

void frmMain::TimerShow_Timer()
{
    // Clearing the flag on every tick lets the next Form_MouseMove take a fresh button state and
    // ArmPoint.
    ShowTimerArmed = false;
    if (!MouseOnWindow()) {
        TimerShow.setEnabled(false);
        return;
    }
    // Arming with the left button held undocks on the first tick without waiting for the pointer
    // to rest.
    if (ShowAtOnce) {
        Undock();
        TimerShow.setEnabled(false);
        return;
    }
    const QPoint now = sys::services().cursor->pos();
    // A move of more than 3 pixels on either axis restarts the wait from the new point. For
    // example, armed at (500,400) and seen at (502,405): the Y difference is 5, so the timer waits
    // another tick.
    if (std::abs(now.x() - ArmPoint.x()) > 3 || std::abs(now.y() - ArmPoint.y()) > 3) {
        ArmPoint = now;
        return;
    }
    Undock();
    TimerShow.setEnabled(false);
}

void frmMain::mnuDockTop_Click()
{
    const WindowBounds screen = screenDockingAt(DockTop);
    centreOn(screen);
    // The window is placed 100 units above the screen's top, with the rest of it centred.
    setTop(screen.top - 100);
    DockWhere = DockTop;
    m_ws.changes().changed();
}

void frmMain::mnuDockLeft_Click()
{
    const WindowBounds screen = screenDockingAt(DockLeft);
    centreOn(screen);
    setLeft(screen.left - 100);
    DockWhere = DockLeft;
    m_ws.changes().changed();
}

void frmMain::mnuDockRight_Click()
{
    const WindowBounds screen = screenDockingAt(DockRight);
    centreOn(screen);
    // The right edge of the window ends 100 units beyond the screen's right edge.
    setLeft(screen.right() - Width() + 100);
    DockWhere = DockRight;
    m_ws.changes().changed();
}

void frmMain::mnuDockNow_Click()
{
    HideToDockedEdge();
}

void frmMain::mnuAnimateDock_Click()
{
    m_ws.options().toggle(Option::AnimateDock);
    m_ws.changes().changed();
}

void frmMain::mnuWideDockingBorder_Click()
{
    m_ws.options().toggle(Option::WideDockingBorder);
    m_ws.changes().changed();
}

void frmMain::UpdateDockMenuChecks()
{
    mnuDockTop.Checked = DockWhere == DockTop;
    mnuDockLeft.Checked = DockWhere == DockLeft;
    mnuDockRight.Checked = DockWhere == DockRight;
}

void frmMain::PicDock_MouseDown(int Button, int Shift, double X, double Y)
{
    // Inverting the button's own picture makes it look pressed.
    if (Button == forms::vbLeftButton)
        PicDock.PaintPicture(PicDock.Picture(), 0, 0, 900, 900, 0, 0, 900, 900, forms::vbDstInvert);
}

void frmMain::PicDock_MouseUp(int Button, int Shift, double X, double Y)
{
    if (Button == forms::vbLeftButton) {
        // The picture is restored before docking and is then refreshed.
        PicDock.PaintPicture(PicDock.Picture(), 0, 0, 900, 900, 0, 0, 900, 900, forms::vbDstInvert);
        HideToDockedEdge();
        PicDock.Refresh();
        return;
    }
    // Any other button opens the dock menu, with its checks refreshed first to show the current
    // DockWhere.
    UpdateDockMenuChecks();
    forms::PopupMenu(mnuDock, &mnuDockNow);
}

} // namespace app
