/*
 * Connects the main window's key handler, lock buttons, lock timers and a table of menu commands
 * to their member handlers; every lambda captures this, so the window must outlive these
 * callbacks.
 */
#include "app/TrayIcon.h"
#include "app/frmMain.h"
#include "ui/MdlHook.h"

namespace app {

void frmMain::wireTrayHotkeyLockKeyboard()
{
    // keyCode arrives by reference and is passed on as is.
    events.KeyDown = [this](int &keyCode, int shift) { Form_KeyDown(keyCode, shift); };

    PicLockToolbar.events.Click = [this] { PicLockToolbar_Click(); };
    PicUnLockToolbar.events.Click = [this] { PicUnLockToolbar_Click(); };
    ImgLock.events.Click = [this] { ImgLock_Click(); };
    TimeLock.onTimer = [this] { TimeLock_Timer(); };
    TimerBrieflyUnlock.onTimer = [this] { TimerBrieflyUnlock_Timer(); };
    TimerRestoreOldColor.onTimer = [this] { TimerRestoreOldColor_Timer(); };

    const std::pair<forms::MenuItem *, void (frmMain::*)()> commands[] = {
        {&mnuHideAlterDesk, &frmMain::mnuHideAlterDesk_Click},
        {&mnuGlobalHotkey, &frmMain::mnuGlobalHotkey_Click},
        {&mnuGlobalHotkeyDetached, &frmMain::mnuGlobalHotkeyDetached_Click},
        {&mnuLock, &frmMain::mnuLock_Click},
        {&mnuUnlockRightClick, &frmMain::mnuUnlockRightClick_Click},
        {&mnuAlign, &frmMain::mnuAlign_Click},
    };
    // The member pointer is copied into each lambda because the local table is gone once this
    // method returns.
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };
}

} // namespace app
