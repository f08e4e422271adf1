#include "app/Attempt.h"
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "feeds/Feeds.h"
#include "items/Reminders.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "ui/TopmostRegistry.h"
#include "ui/core/DockingRules.h"

#include <cstdlib>

namespace app {

using namespace ui;

WindowBounds frmMain::bounds() const
{
    return {Left(), Top(), Width(), Height()};
}

void frmMain::moveTo(const WindowBounds &b)
{
    Move(b.left, b.top, b.width, b.height);
}

double frmMain::screenWidth() const
{
    return forms::Screen::Width();
}

bool frmMain::wideBorder()
{
    return mnuWideDockingBorder.Checked;
}

void frmMain::setDockedColor(bool docked)
{
    setBackColor(docked ? m_state.DockingColor : picBack.BackColor());
}

bool frmMain::DockMe(bool CanAnimate)
{
    m_ws.shortcuts().HideJumpToLink();
    m_ws.feeds().setHoveredHeadline(-1);
    const bool animate = CanAnimate && mnuAnimateDock.Checked;
    const DockDecision d = decideDock(bounds(), screenWidth(), animate, wideBorder());
    if (d.startSlide) {
        DockWhere = d.slideEdge;
        TimerSlide.setEnabled(true);
    } else if (d.jump) {
        moveTo(d.moved);
        setDockedColor(true);
    }
    if (d.atEdge)
        ui::SetOnTop(this, true, false, false);
    else
        ui::SetOnTop(this, false, true, false);
    if (m_state.ExpandedContainer != -1) m_ws.containers().ShrinkBackContainer();
    if (m_ws.containers().AutoUnfolded != -1)
        m_ws.containers().AutoFoldContainer(m_state.CurrentContainer);
    return d.atEdge;
}

void frmMain::TimerSlide_Timer()
{
    const SlideStep s = slideTick(DockWhere, bounds(), screenWidth(), wideBorder());
    if (!s.moves) return;
    moveTo(s.moved);
    if (!s.finished) return;
    ui::SetOnTop(this, true, false, false);
    TimerSlide.setEnabled(false);
    setDockedColor(true);
}

void frmMain::HideToDockedEdge()
{
    m_ws.shortcuts().HideJumpToLink();
    m_ws.feeds().setHoveredHeadline(-1);
    moveTo(dockedPosition(DockWhere, bounds(), screenWidth(), wideBorder()));
    ui::SetOnTop(this, true, false, false);
    m_ws.containers().ShrinkBackContainer();
    setDockedColor(true);
}

bool frmMain::IsWindowDocked(const forms::Form &TheForm) const
{
    return isDocked({TheForm.Left(), TheForm.Top(), TheForm.Width(), TheForm.Height()},
                    screenWidth());
}

bool frmMain::Undock()
{
    const UndockResult r = decideUndock(bounds(), screenWidth());
    if (!r.moved) return false;
    moveTo(r.bounds);
    DockWhere = r.dockWhere;
    setDockedColor(false);
    return true;
}

bool frmMain::MouseOnWindow() const
{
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
    if (m_state.ToolbarShown) {
        if (forms::Form *toolbar = forms::findLoadedForm(QStringLiteral("frmToolbar")))
            ui::SetOnTop(toolbar, true, false, false);
        return;
    }
    TimerHide.setEnabled(Enable);
}

void frmMain::CenterWindow()
{
    Move(screenWidth() / 2 - Width() / 2, forms::Screen::Height() / 2 - Height() / 2);
}

void frmMain::TimerHide_Timer()
{
    // A failing due check ends only itself; reminders come while the workspace is hidden too.
    if (m_state.ReminderPending) attempt([&] { m_ws.reminders().CheckReminders(); });
    if (!Visible()) return;
    if (mnuShowTime.Checked) lblCaption.setCaption(clockCaption());
    QWidget *front = sys::services().windows->foreground();
    if (!MouseOnWindow() && front != widget() && !IsWindowDocked(*this)) DockMe(true);
}

void frmMain::TimerShow_Timer()
{
    ShowTimerArmed = false;
    if (!MouseOnWindow()) {
        TimerShow.setEnabled(false);
        return;
    }
    if (ShowAtOnce) {
        Undock();
        TimerShow.setEnabled(false);
        return;
    }
    const QPoint now = sys::services().cursor->pos();
    if (std::abs(now.x() - ArmPoint.x()) > 3 || std::abs(now.y() - ArmPoint.y()) > 3) {
        ArmPoint = now;
        return;
    }
    Undock();
    TimerShow.setEnabled(false);
}

void frmMain::mnuDockTop_Click()
{
    CenterWindow();
    setTop(-100);
    DockWhere = DockTop;
    SaveDesktop(true, false);
}

void frmMain::mnuDockLeft_Click()
{
    CenterWindow();
    setLeft(-100);
    DockWhere = DockLeft;
    SaveDesktop(true, false);
}

void frmMain::mnuDockRight_Click()
{
    CenterWindow();
    setLeft(screenWidth() - Width() + 100);
    DockWhere = DockRight;
    SaveDesktop(true, false);
}

void frmMain::mnuDockNow_Click()
{
    HideToDockedEdge();
}

void frmMain::mnuAnimateDock_Click()
{
    forms::MenuItem &item = mnuAnimateDock;
    item.Checked = !item.Checked;
    SaveDesktop(true, false);
}

void frmMain::mnuWideDockingBorder_Click()
{
    forms::MenuItem &item = mnuWideDockingBorder;
    item.Checked = !item.Checked;
    SaveDesktop(true, false);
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
        PicDock.PaintPicture(PicDock.Picture(), 0, 0, 900, 900, 0, 0, 900, 900, forms::vbDstInvert);
        HideToDockedEdge();
        PicDock.Refresh();
        return;
    }
    UpdateDockMenuChecks();
    forms::PopupMenu(mnuDock, &mnuDockNow);
}

} // namespace app
