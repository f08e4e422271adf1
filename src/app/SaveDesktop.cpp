#include "app/SettingsMapping.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "core/app/DesktopSave.h"
#include "core/ui/DockingRules.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "storage/DataFolder.h"
#include "ui/Screens.h"

namespace app {

storage::SettingsData frmMain::settingsToSave(bool Exiting)
{
    storage::SettingsData s;
    // The exit save of a hidden workspace shows it, so that its bounds are real, and says so.
    // Without a display the window is neither shown nor changed: the numbers stand as they are.
    if (Exiting && !Visible()) {
        if (!m_displayGone) Show();
        s.hidden = true;
    }
    s.windowState = static_cast<qint16>(m_ws.records().frame.get().state);
    if (Exiting && !m_displayGone) setWindowState(forms::vbNormal);
    // Never a frame the next start could not be used in.
    const WindowFrame &f = m_ws.records().frame.get();
    const ui::WindowBounds kept{f.left, f.top, f.width, f.height};
    const ui::WindowBounds frame = ui::usableFrameOn(kept, kept, ui::presentScreens());
    s.x = frame.left;
    s.y = frame.top;
    s.w = frame.width;
    s.h = frame.height;
    collectSettings(m_ws, s);
    m_ws.appearance().collectSettings(s);
    s.pictures = m_ws.pictures().collectPictures(picBack);
    s.reminders = m_ws.reminders().collectReminders();
    return s;
}

DesktopSave frmMain::gatherSave(bool Exiting)
{
    // What is gathered now is what the files will hold.
    m_ws.changes().markSaved();
    DesktopSave save;
    save.settings = settingsToSave(Exiting);
    save.surface = &picBack;
    save.containers = m_ws.containers().collectContainers(save.containerHolders);
    save.links = m_ws.containers().snapshotLinks();
    return save;
}

bool frmMain::SaveDesktop(bool temp, bool Exiting)
{
    if (m_state.Loading || NoSave) return true;

    DesktopSave save = gatherSave(Exiting);
    save.completeLinks();
    const storage::SettingsData &s = save.settings;
    const QList<storage::ContainerFileData> &containers = save.containers;

    const auto mode = temp ? storage::SaveMode::Temporary : storage::SaveMode::Final;
    storage::SaveResult result = m_ws.store().saveDesktop(mode, s, containers);
    // At exit a failed save is never silent: the same workspace is saved again until it works
    // or the user lets it go.
    while (Exiting && !result.ok() && !m_displayGone) {
        const QString text = QStringLiteral("The workspace could not be saved:\n") +
                             result.errors.join('\n') +
                             QStringLiteral("\n\nRetry, or Cancel to quit without saving.");
        if (sys::MsgBox(text, sys::vbRetryCancel | sys::vbExclamation | sys::vbSystemModal) !=
            sys::vbRetry)
            break;
        result = m_ws.store().saveDesktop(mode, s, containers);
    }
    reportSave(result, temp);
    return result.ok();
}

void frmMain::SaveDesktopInBackground()
{
    if (m_state.Loading || NoSave) return;
    m_ws.store().saveDesktopInBackground(
        storage::SaveMode::Temporary, gatherSave(false),
        [this](const storage::SaveResult &result) { reportSave(result, true); });
}

void frmMain::reportSave(const storage::SaveResult &result, bool temp)
{
    // What could not be written is written again at the next save point.
    if (!result.ok()) m_ws.changes().markDirty();
    if (m_displayGone) return; // nobody to tell
    // Files kept or set aside rather than replaced: said once for each.
    if (!result.notices.isEmpty())
        sys::MsgBox(result.notices.join(QStringLiteral("\n\n")),
                    sys::vbExclamation | sys::vbSystemModal);
    const bool firstFailure = result.ok() == false && lastSaveErrors.isEmpty();
    lastSaveErrors = result.errors;
    // A failing save is reported once until a save succeeds again; an explicit save reports
    // for itself.
    if (firstFailure && temp)
        sys::MsgBox(QStringLiteral("The workspace could not be saved:\n") +
                        result.errors.join('\n'),
                    sys::vbExclamation | sys::vbSystemModal);
}

// The container files are saved only together with the recovery file: alone they would pair
// the containers of one moment with the settings of another.
bool frmMain::SaveContainers(bool)
{
    return SaveDesktop(true, false);
}

// Written on the other thread and answered once written: writing a large workspace (and
// flushing the disk after it) would hold the window for far longer than a frame. What is written
// is the workspace as it was at the key.
void frmMain::mnuSave_Click()
{
    EnableDisableTimerHide(false);
    if (m_state.Loading || NoSave) {
        answerSave(true);
        return;
    }
    m_ws.store().saveDesktopInBackground(storage::SaveMode::Final, gatherSave(false),
                                         [this](const storage::SaveResult &result) {
                                             reportSave(result, false);
                                             answerSave(result.ok());
                                         });
}

void frmMain::answerSave(bool saved)
{
    if (saved)
        sys::MsgBox(QStringLiteral("Workspace Saved"), sys::vbInformation | sys::vbSystemModal);
    else
        sys::MsgBox(QStringLiteral("The workspace could not be saved:\n") +
                        lastSaveErrors.join('\n'),
                    sys::vbExclamation | sys::vbSystemModal);
    EnableDisableTimerHide(true);
}

} // namespace app
