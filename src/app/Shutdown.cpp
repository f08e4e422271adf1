#include "app/MainModule.h"
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "platform/forms/Globals.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "storage/DataFolder.h"
#include "ui/MultiLineTooltips.h"
#include "workspace/Attempt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <exception>
#include <vector>

namespace app {

void frmMain::Form_Unload(int &cancel)
{
    m_shuttingDown = true;
    // Nothing opens once the program ends: the message pumps below would let a dialog that a
    // command left for the next tick, or a reminder falling due, open over the shutdown.
    TimerShowProperties.setEnabled(false);
    TimerReminders.setEnabled(false);
    attempt([this] { RemoveTrayIcon(); });
    attempt([this] { SaveDesktop(false, true); });
    // The exit save ends the run: a note that loses the focus as the windows close writes no
    // recovery file after it, which would ask for a recovery at the next start.
    NoSave = true;
    attempt([] { forms::DoEvents(); });
    // The controls loaded at run time go with their subsystems when the workspace ends.
    attempt([] {
        const std::vector<forms::Form *> forms = forms::loadedForms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if ((*it)->Name() != QLatin1String("frmMain")) attempt([f = *it] { f->Unload(); });
    });
    attempt([] { MultiLineTooltips::RemoveMultiLineTooltips(); });
    attempt([] { forms::DoEvents(); });
    attempt([this] { ReleaseHotkeyAndSubclassing(); });
}

void frmMain::EndSession()
{
    // Once: the shutdown's own message pumps may let a second request in.
    if (!Loaded() || m_shuttingDown) return;
    Unload();
}

void frmMain::SaveWithoutDisplay()
{
    if (!Loaded() || m_shuttingDown) return;
    m_shuttingDown = true;
    m_displayGone = true;
    attempt([this] { SaveDesktop(false, true); });
    NoSave = true;
}

void frmMain::mnuExitMainWin_Click()
{
    Unload();
}

void frmMain::mnuExitApp_Click()
{
    mnuExitMainWin_Click();
}

void frmMain::mnuReload_Click()
{
    const QString restarter = QDir(sys::programHelperFolder()).filePath(QStringLiteral("Reloader"));
    if (!QFileInfo(restarter).isExecutable()) {
        sys::MsgBox(QStringLiteral("Can't find: ") + restarter +
                        QStringLiteral(". Please reinstall the program."),
                    sys::vbExclamation | sys::vbOKOnly | sys::vbSystemModal);
        return;
    }
    EnableDisableTimerHide(false);
    const int answer =
        sys::MsgBox(QStringLiteral("Ignore all recent changes and restart the program?"),
                    sys::vbExclamation | sys::vbYesNo | sys::vbSystemModal);
    if (answer != sys::vbYes) {
        EnableDisableTimerHide(true);
        return;
    }
    // The restarter goes first: when it cannot start, this instance keeps running and keeps
    // its recovery file and its saves.
    const QString program = QCoreApplication::applicationFilePath();
    const qint64 pid = QCoreApplication::applicationPid();
    const bool started = sys::services().launcher->startDetached(
        restarter, {QString::number(pid), program}, forms::App().Path());
    if (!started) {
        sys::MsgBox(QStringLiteral("Can't start: ") + restarter +
                        QStringLiteral(". The program keeps running."),
                    sys::vbExclamation | sys::vbOKOnly | sys::vbSystemModal);
        EnableDisableTimerHide(true);
        return;
    }
    // All recent changes: the recovery file and the containers saved with it.
    m_ws.dataFolder().discardRecovery();
    NoSave = true;
    Unload();
}

void frmMain::mnuQuillfernDir_Click()
{
    PreLaunch();
    openOrSay(MainModule::GetDataFolder(),
              QStringLiteral("No program is set up to open folders. The settings folder is:"));
}

void frmMain::mnuDeleteConfirmation_Click()
{
    m_state.setConfirmDelete(!m_state.ConfirmDelete);
    m_ws.changes().changed();
}

} // namespace app
