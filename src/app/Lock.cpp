#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "workspace/ItemAt.h"

namespace app {

namespace {
constexpr forms::WinColor kFlashRed = 255;
}

void frmMain::LockWorkspace()
{
    m_ws.shortcuts().HideLinkToolbar(true);
    PicUnLockToolbar.setVisible(false);
    PicLockToolbar.setVisible(true);
    m_ws.options().set(Option::Lock, true);
}

void frmMain::UnlockWorkspace()
{
    m_ws.options().set(Option::Lock, false);
    PicLockToolbar.setVisible(false);
    PicUnLockToolbar.setVisible(true);
}

void frmMain::mnuLock_Click()
{
    if (m_ws.options().value(Option::Lock))
        UnlockWorkspace();
    else
        LockWorkspace();
    m_ws.changes().changed();
}

void frmMain::PicLockToolbar_Click()
{
    UnlockWorkspace();
}

void frmMain::PicUnLockToolbar_Click()
{
    LockWorkspace();
}

void frmMain::mnuUnlockRightClick_Click()
{
    UnlockWorkspace();
}

void frmMain::BrieflyUnlock()
{
    if (!m_ws.options().value(Option::Lock)) return;
    PlayLockSound();
    UnlockWorkspace();
    TimerBrieflyUnlock.setEnabled(true);
}

void frmMain::TimerBrieflyUnlock_Timer()
{
    PlayLockSound();
    LockWorkspace();
    TimerBrieflyUnlock.setEnabled(false);
}

void frmMain::PlayLockSound()
{
    sys::services().sound->play(QStringLiteral("lock.wav"));
}

void frmMain::ShowLockedWarning(const forms::Control &Ctl, bool Flash)
{
    // The lock shows on the surface the control lies on, handed out by that surface's owner.
    const ItemAt surface = m_ws.itemOf(Ctl.Container());
    if (surface.is(ItemKind::Container))
        ImgLock.setContainer(m_ws.containers().innerArea(surface.index));
    else if (surface.is(ItemKind::Background))
        ImgLock.setContainer(picBack);
    ImgLock.ZOrder(0);
    ImgLock.Move(Ctl.Left(), Ctl.Top() - 300);
    ImgLock.setVisible(true);
    TimeLock.setEnabled(true);
    if (!Flash) return;

    // A part of a container flashes it, and so does anything lying in one.
    const ItemAt own = m_ws.itemOf(Ctl);
    const forms::Control *around = Ctl.Container() ? Ctl.Container()->asControl() : nullptr;
    const ItemAt item = own.is(ItemKind::Container) || !around ? own : m_ws.itemOf(*around);
    if (item.is(ItemKind::Container)) flashGroup(item.index);
}

void frmMain::flashGroup(int Index)
{
    // A second warning within the flash would otherwise leave the first container red.
    if (TimerRestoreOldColor.Enabled() && FlashContainer != Index) restoreFlashedGroup();
    FlashContainer = Index;
    m_ws.containers().flashBody(Index, kFlashRed);
    // Each flash lasts its full time, also when one was already running.
    TimerRestoreOldColor.setEnabled(false);
    TimerRestoreOldColor.setEnabled(true);
}

void frmMain::restoreFlashedGroup()
{
    m_ws.containers().restoreBodyColor(FlashContainer);
}

void frmMain::TimeLock_Timer()
{
    ImgLock.setVisible(false);
    TimeLock.setEnabled(false);
}

void frmMain::TimerRestoreOldColor_Timer()
{
    restoreFlashedGroup();
    TimerRestoreOldColor.setEnabled(false);
}

void frmMain::ImgLock_Click()
{
    ImgLock.setVisible(false);
    // Unlocked first, so that the toolbar shows rather than the lock sign again.
    BrieflyUnlock();
    if (forms::Holder *holder = ImgLock.Container()) m_ws.shortcuts().ShowLinkToolbar(*holder);
}

void frmMain::mnuAlign_Click()
{
    m_ws.options().toggle(Option::Align);
    m_ws.changes().changed();
}

} // namespace app
