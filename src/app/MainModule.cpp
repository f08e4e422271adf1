#include "app/MainModule.h"
#include "ui/SpecialFolders.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/frmSplash.h"
#include "platform/forms/Globals.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "platform/system/SessionEnd.h"
#include "ui/FormInputBox.h"
#include "ui/MultiLineTooltips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>

namespace MainModule {

bool isFilesystemRoot(const QString &folder)
{
    return QDir(folder).isRoot();
}

QString rootFolderMessage()
{
    return QStringLiteral("Quillfern cannot run from the root folder of the drive.");
}

bool PortableMode()
{
    // An installed program keeps the user's data out of its installation, marker or not.
    if (sys::programInstalled()) return false;
    return QFileInfo::exists(QDir(forms::App().Path()).filePath(QStringLiteral("LOCATIONROOT")));
}

QString GetDataFolder()
{
    if (PortableMode()) return forms::App().Path();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return QString();
    return QDir(base).filePath(QStringLiteral("Quillfern"));
}

namespace {
// One instance per user: a lock in the user's runtime folder, released when the process
// ends (a stale lock of a crashed instance is taken over).
std::unique_ptr<QLockFile> takeInstanceLock()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    auto lock =
        std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("Quillfern.lock")));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

// The running workspace, for the exit the platform takes by itself: Qt's X11 platform ends the
// process with exit() when the X server goes away (a logout that takes the display first).
app::Workspace *runningWorkspace = nullptr;

extern "C" void saveAtProcessExit()
{
    if (runningWorkspace) runningWorkspace->main().SaveWithoutDisplay();
}

// Windows before 2000 are refused; every Linux desktop we build for qualifies.
bool operatingSystemSupported()
{
#ifdef Q_OS_WIN
    return QOperatingSystemVersion::current().majorVersion() >= 5;
#else
    return true;
#endif
}
} // namespace

std::optional<int> startupRefusal(const QString &programFolder, std::unique_ptr<QLockFile> &lock)
{
    if (isFilesystemRoot(programFolder)) {
        sys::MsgBox(rootFolderMessage(), sys::vbCritical | sys::vbOKOnly | sys::vbSystemModal);
        return 1;
    }
    if (!operatingSystemSupported()) {
        sys::MsgBox(QStringLiteral("Quillfern Requires Windows 2000 or above. Sorry."),
                    sys::vbCritical | sys::vbOKOnly | sys::vbSystemModal);
        return 1;
    }
    lock = takeInstanceLock();
    if (!lock) return 0;
    return std::nullopt;
}

void OpenWorkspace(app::Workspace &ws)
{
    frmSplash &splash = ws.splash();
    splash.showSplash();
    app::frmMain &workspace = ws.main();
    workspace.Load();
    workspace.LoadSettings();
    splash.Unload();
}

int Main(int argc, char **argv)
{
    // Docking at screen edges, the pointer and the hotkey need X11 (XWayland on Wayland).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication qapp(argc, argv);
    qapp.setApplicationName(QStringLiteral("Quillfern"));
    // Ties the windows to the desktop entry (and so to its icon) where the desktop asks.
    QGuiApplication::setDesktopFileName(sys::desktopEntryId());
    qapp.setQuitOnLastWindowClosed(false);

    std::unique_ptr<QLockFile> instanceLock;
    if (const auto refused = startupRefusal(forms::App().Path(), instanceLock)) return *refused;

    // Plain lines of text are asked with the program's own input box.
    FormInputBox inputBox;
    sys::services().inputBox = &inputBox;

    app::Workspace ws;
    ws.state().PortableMode = PortableMode();
    ws.state().DataPath = GetDataFolder();

    OpenWorkspace(ws);

    // A logout, a shutdown or Ctrl+C ends the program through its shutdown, as Exit does (one
    // during the loading ends it at once: nothing has changed yet).
    sys::SessionEnd sessionEnd;
    QObject::connect(
        &sessionEnd, &sys::SessionEnd::endRequested, &ws.main(), [&ws] { ws.main().EndSession(); },
        Qt::QueuedConnection);
    QObject::connect(&sessionEnd, &sys::SessionEnd::saveRequested, &ws.main(),
                     [&ws] { ws.main().SaveDesktop(false, false); });
    // Another road out of the event loop (the session manager's end of the session) takes the
    // shutdown too.
    QObject::connect(&qapp, &QCoreApplication::aboutToQuit, &ws.main(),
                     [&ws] { ws.main().EndSession(); });
    // Unloading the workspace unloads every other window too, and so ends the program.
    QObject::connect(&ws.main(), &forms::Form::unloaded, &qapp, &QApplication::quit,
                     Qt::QueuedConnection);
    runningWorkspace = &ws;
    std::atexit(saveAtProcessExit);
    const int code = qapp.exec();
    runningWorkspace = nullptr;
    return code;
}

} // namespace MainModule
