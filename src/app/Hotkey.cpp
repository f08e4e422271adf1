/*
 * Runs the global hotkey that summons or dismisses the main window. Two menu commands switch the
 * hotkey option and its detached variant. RegisterHotkeyIfEnabled registers it at most once, and
 * m_hotkeyRegistered guards that registration; ReleaseHotkeyAndSubclassing undoes it along with
 * the main window's subclassing. A press while the window is in front docks or hides it. Otherwise
 * the press shows the window, undocks it, raises it and forces it to the foreground, and can first
 * undock detached container windows.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "platform/system/GlobalHotkey.h"
#include "platform/system/Services.h"
#include "ui/DetachedHotkeyTarget.h"
#include "ui/MdlHook.h"

namespace app {

void frmMain::mnuGlobalHotkey_Click()
{
    // TimerHide is held off while the modal box is open, so the window doesn't dock behind it.
    EnableDisableTimerHide(false);
    m_ws.options().toggle(Option::GlobalHotkey);
    sys::MsgBox(
        QStringLiteral("You will need to restart the program for this setting to take effect"),
        sys::vbExclamation | sys::vbOKOnly | sys::vbSystemModal);
    m_ws.changes().changed();
    EnableDisableTimerHide(true);
}

void frmMain::mnuGlobalHotkeyDetached_Click()
{
    m_ws.options().toggle(Option::GlobalHotkeyDetached);
    m_ws.changes().changed();
}

void frmMain::RegisterHotkeyIfEnabled()
{
    // Nothing happens when the option is off or the hotkey is already registered; a failed
    // registration leaves the flag false, so a later call tries again.
    if (!m_ws.options().value(Option::GlobalHotkey) || m_hotkeyRegistered) return;
    m_hotkeyRegistered = sys::globalHotkey().registerHotkey([this] { HotkeyPressed(); });
}

void frmMain::ReleaseHotkeyAndSubclassing()
{
    if (ui::MdlHook::MainHooked()) ui::MdlHook::UnsubclassMainWindow();
    // The flag is cleared even if the hotkey was never registered.
    if (m_hotkeyRegistered) sys::globalHotkey().unregisterHotkey();
    m_hotkeyRegistered = false;
}

void frmMain::HotkeyPressed()
{
    sys::Windows &windows = *sys::services().windows;
    if (windows.foreground() == widget()) {
        // One at an edge stays there and lets go of the focus, so that the next press
        // reveals it again; one floating away from the edges goes out of sight.
        if (DockMe(true))
            windows.foregroundToDesktop(widget());
        else
            Hide();
        return;
    }
    if (!Visible()) Show();
    if (m_ws.options().value(Option::GlobalHotkeyDetached)) ShowDetachedForHotkey();
    // Undocks, raises and forces the window to the foreground, in that order.
    Undock();
    ZOrder(0);
    ForceForeground(widget());
}

void frmMain::ShowDetachedForHotkey()
{
    // Copied first: undocking a window may load or unload others.
    const std::vector<forms::Form *> forms = forms::loadedForms();
    for (forms::Form *f : forms) {
        // Only forms named frmContainer, compared without case, that implement
        // DetachedHotkeyTarget are marked and undocked.
        if (f->Name().compare(QLatin1String("frmContainer"), Qt::CaseInsensitive) != 0) continue;
        if (auto *detached = dynamic_cast<ui::DetachedHotkeyTarget *>(f)) {
            detached->JustUsedHotKey = true;
            detached->Undock();
        }
    }
}

void frmMain::takeForeground()
{
    // Does nothing when there is no windows service.
    if (sys::Windows *w = sys::services().windows) w->forceForeground(widget());
}

bool frmMain::ForceForeground(QWidget *window)
{
    sys::Windows &windows = *sys::services().windows;
    // Returns true at once when the window is already in front; otherwise it reports whether
    // forcing it there worked.
    if (windows.foreground() == window) return true;
    windows.forceForeground(window);
    return windows.foreground() == window;
}

} // namespace app
