/*
 * Tests of the workspace's start and end: the shutdown's steps and its exit save, the restart
 * through the Reloader program, where the data folder lies in portable and installed layouts, and
 * the refusals to start. Most tests run on the WorkspaceTest fixture, whose fakes record message
 * boxes and launched programs and whose store logs each save. The Restart and Installed fixtures
 * write their program files in their constructors, so each of their tests starts with them in
 * place. The last test runs the built program as two real processes.
 */
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/WorkspaceTest.h"

#include "app/MainModule.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "platform/forms/Globals.h"
#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "ui/MdlHook.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <stdexcept>

using StartupShutdown = WorkspaceTest;

// With the store throwing on save, Unload still returns true and every later step runs: the one
// final save is tried, the other forms unload, the tray icon and wheel hook go, and all forms end
// unloaded.
TEST_F(StartupShutdown, ShutdownRunsEveryStepEvenWhenTheSaveFails)
{
    QStringList order;
    store.throwOnSave = true;
    forms::Form first("frmContainer"), second("frmToolbar");
    first.events.Unload = [&](int &) { order << "unload frmContainer"; };
    second.events.Unload = [&](int &) { order << "unload frmToolbar"; };
    first.Load();
    second.Load();
    // The hotkey, wheel hook and tray icon are set up first so that the shutdown can be seen to
    // undo each of them.
    TestAccess::RegisterHotkeyIfEnabled(*main);
    main->hookWheel();
    ASSERT_TRUE(TestAccess::TrayIconShown(*main));

    EXPECT_TRUE(main->Unload());
    EXPECT_EQ(store.log, QStringList({"final"}));
    // Forms unload in the reverse of their load order: frmToolbar, loaded second, goes first.
    EXPECT_EQ(order, (QStringList{"unload frmToolbar", "unload frmContainer"}));
    EXPECT_FALSE(TestAccess::TrayIconShown(*main));
    EXPECT_FALSE(ui::MdlHook::MainHooked());
    EXPECT_FALSE(first.Loaded());
    EXPECT_FALSE(main->Loaded());
}

// Display Properties opens on the tick after its command; the program ending before that tick
// opens no dialog over its shutdown (whose message pumps run due timers).
TEST_F(StartupShutdown, ADialogLeftForTheNextTickDoesNotOpenAsTheProgramEnds)
{
    QStringList opened;
    // Closes what opens, so that the fault fails the test instead of holding it in a dialog.
    QTimer watch;
    // Every 5 ms any visible form other than main is recorded and unloaded.
    watch.callOnTimeout([&] {
        for (forms::Form *f : forms::loadedForms())
            if (f != main && f->Visible()) {
                opened << f->Name();
                f->Unload();
            }
    });
    watch.start(5);
    // The command only starts TimerShowProperties; the dialog would open on its tick.
    ws.appearance().mnuProperties_Click();
    // The tick is due (not yet run) before the shutdown pumps messages.
    ASSERT_TRUE(
        testing_support::pollFor([&] { return main->TimerShowProperties.remainingTime() == 0; },
                                 testing_support::kLoadedMachineMs));

    // The shutdown's message pumps run due timers, so the due tick must not open the dialog here.
    EXPECT_TRUE(main->Unload());
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
}

TEST_F(StartupShutdown, NoSaveSuppressesTheExitSave)
{
    // With NoSave set, Unload writes nothing, so the store's log stays empty.
    main->NoSave = true;
    main->Unload();
    EXPECT_TRUE(store.log->isEmpty());
}

// With no Reloader file in the program folder, Reload shows one message naming the expected path
// and the program stays loaded.
TEST_F(StartupShutdown, RestartWithoutTheRestarterOnlyReports)
{
    TestAccess::mnuReload_Click(*main);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(), "Can't find: " + QDir(programPath()).filePath("Reloader") +
                                           ". Please reinstall the program.");
    EXPECT_TRUE(main->Loaded());
}

// Writes an owner-executable Reloader script and a recovery file into the folders, so each test
// can see whether the recovery file is removed.
class Restart : public StartupShutdown {
protected:
    Restart()
    {
        writeProgramFile("Reloader", "#!/bin/sh\n");
        QFile(QDir(programPath()).filePath("Reloader"))
            .setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        writeDataFile("Quillfern.REC", "[1.05]\r\n");
    }
};

// A Yes answer launches the Reloader, drops the recovery file, makes no exit save and unloads the
// main form.
TEST_F(Restart, YesStartsTheRestarterFirstDropsRecoveryAndSkipsTheSave)
{
    fakes.msgBox.answer(sys::vbYes);
    TestAccess::mnuReload_Click(*main);
    ASSERT_EQ(fakes.msgBox.lastText(), "Ignore all recent changes and restart the program?");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbExclamation | sys::vbYesNo | sys::vbSystemModal);
    ASSERT_EQ(fakes.launcher.started.size(), 1u);
    EXPECT_EQ(fakes.launcher.started[0].program, QDir(programPath()).filePath("Reloader"));
    // The Reloader gets this process's id first, then the program's own file path.
    EXPECT_EQ(fakes.launcher.started[0].arguments,
              QStringList({QString::number(QCoreApplication::applicationPid()),
                           QCoreApplication::applicationFilePath()}));
    EXPECT_TRUE(store.log->isEmpty()); // no exit save
    EXPECT_FALSE(dataFileExists("Quillfern.REC"));
    EXPECT_FALSE(main->Loaded());
}

TEST_F(Restart, YesAlsoBringsBackTheContainersOfTheLastFinalSave)
{
    storage::DataFolder folder(dataPath());
    storage::ContainerFileData saved, edited;
    saved.name = "saved";
    edited.name = "edited";
    ASSERT_TRUE(folder.saveDesktop(storage::SaveMode::Final, {}, {saved}).ok());
    // The temporary save writes two containers after the final one; the test expects the restart
    // to leave only the final save's single 0.con.
    ASSERT_TRUE(folder.saveDesktop(storage::SaveMode::Temporary, {}, {edited, edited}).ok());
    fakes.msgBox.answer(sys::vbYes);
    TestAccess::mnuReload_Click(*main);
    EXPECT_FALSE(dataFileExists("Quillfern.REC"));
    EXPECT_EQ(readDataFile("Containers/0.con"), storage::writeContainerFile(saved));
    EXPECT_FALSE(dataFileExists("Containers/1.con"));
}

// A No answer launches nothing, turns auto-hide back on and keeps the recovery file and the
// program.
TEST_F(Restart, NoResumesAutoHideAndChangesNothing)
{
    fakes.msgBox.answer(sys::vbNo);
    TestAccess::mnuReload_Click(*main);
    EXPECT_TRUE(fakes.launcher.started.empty());
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    EXPECT_TRUE(main->Loaded());
}

TEST_F(Restart, ARestarterThatFailsToStartKeepsTheProgramAndItsRecovery)
{
    // The launcher reports failure: the program stays loaded, NoSave is not set, the recovery file
    // is kept and auto-hide is back on.
    fakes.launcher.result = false;
    fakes.msgBox.answer(sys::vbYes);
    TestAccess::mnuReload_Click(*main);
    EXPECT_TRUE(main->Loaded());
    EXPECT_FALSE(main->NoSave);
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(StartupShutdown, DeleteConfirmationFollowsItsMenu)
{
    // Each click flips ConfirmDelete and the menu's check together.
    TestAccess::mnuDeleteConfirmation_Click(*main);
    EXPECT_FALSE(state.ConfirmDelete);
    EXPECT_FALSE(main->mnuDeleteConfirmation.Checked);
    TestAccess::mnuDeleteConfirmation_Click(*main);
    EXPECT_TRUE(state.ConfirmDelete);
}

// The data folder ends in /Quillfern by default; a LOCATIONROOT file in the program folder makes
// the program folder itself the data folder.
TEST_F(StartupShutdown, DataFolderFollowsPortableMode)
{
    EXPECT_TRUE(MainModule::GetDataFolder().endsWith("/Quillfern"));
    writeProgramFile("LOCATIONROOT", "");
    EXPECT_EQ(MainModule::GetDataFolder(), programPath());
}

// The program as installed: bin/, share/quillfern/ and libexec/quillfern/ below one root.
class Installed : public StartupShutdown {
protected:
    // Lays out root/bin, share/quillfern and libexec/quillfern under programPath and points the
    // application path at bin, where LOCATIONROOT is put.
    Installed()
    {
        writeProgramFile("share/quillfern/Skin/Buttons/Plain White on Blue/dock.gif", "GIF89a");
        writeProgramFile("libexec/quillfern/Reloader", "#!/bin/sh\n");
        QFile(installed("libexec/quillfern/Reloader"))
            .setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        writeProgramFile("bin/LOCATIONROOT", "");
        forms::App().setPath(installed("bin"));
    }
    QString installed(const QString &relative) const
    {
        return QDir(programPath()).filePath(relative);
    }
};

// Even with LOCATIONROOT beside the binary, an installed layout is not portable and its data
// folder lies outside programPath.
TEST_F(Installed, KeepsItsDataOutOfItsInstallationEvenWithThePortableMarker)
{
    EXPECT_FALSE(MainModule::PortableMode());
    EXPECT_TRUE(MainModule::GetDataFolder().endsWith("/Quillfern"));
    EXPECT_FALSE(MainModule::GetDataFolder().startsWith(programPath()));
}

TEST_F(Installed, FindsItsFilesAndItsRestarterInTheInstallation)
{
    // A new container's icon path comes from share/quillfern, not from bin.
    main->mnuNew.Click();
    EXPECT_EQ(ws.containers().records()[0].Icon, installed("share/quillfern/emptyicon.ico"));

    // The default button set is copied from share/quillfern/Skin into the data folder's Skin.
    ws.appearance().installDefaultButtonSet();
    EXPECT_TRUE(dataFileExists("Skin/Buttons/Plain White on Blue/dock.gif"));

    fakes.msgBox.answer(sys::vbYes);
    TestAccess::mnuReload_Click(*main);
    ASSERT_EQ(fakes.launcher.started.size(), 1u) << fakes.msgBox.lastText().toStdString();
    EXPECT_EQ(fakes.launcher.started[0].program, installed("libexec/quillfern/Reloader"));
}

TEST_F(StartupShutdown, StartRefusedFromTheRootFolderAndForASecondInstance)
{
    QTemporaryDir runtime;
    // A fresh runtime directory gives the lock file a place no other run holds.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    std::unique_ptr<QLockFile> lock;
    // From "/" the start is refused with code 1 and a critical system-modal message, and no lock
    // is taken.
    EXPECT_EQ(MainModule::startupRefusal("/", lock), 1);
    ASSERT_EQ(fakes.msgBox.lastText(), "Quillfern cannot run from the root folder of the drive.");
    EXPECT_EQ(fakes.msgBox.calls()[0].style, sys::vbCritical | sys::vbSystemModal);
    EXPECT_FALSE(lock);

    // From the program folder there is no refusal and the lock is held; a second call, with that
    // lock still held, is refused with 0 and shows no message.
    EXPECT_FALSE(MainModule::startupRefusal(programPath(), lock).has_value());
    ASSERT_TRUE(lock);
    std::unique_ptr<QLockFile> second;
    EXPECT_EQ(MainModule::startupRefusal(programPath(), second), 0);
    EXPECT_EQ(fakes.msgBox.calls().size(), 1u); // silent
}

// Runs the built program offscreen with its own runtime and data folders: a second process started
// while the first holds Quillfern.lock ends with code 0, and the first keeps running.
TEST(StartupProcess, ASecondProcessEndsSilentlyWhileTheFirstRuns)
{
    const QString program = QDir(qEnvironmentVariable("QUILLFERN_BIN_DIR")).filePath("Quillfern");
    ASSERT_TRUE(QFile::exists(program));
    QTemporaryDir runtime, data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_DATA_HOME", data.path());
    QProcess first, second;
    first.setProcessEnvironment(env);
    second.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // Wait until the first instance holds its lock.
    for (int i = 0; i < 400 && !QFile::exists(runtime.filePath("Quillfern.lock")); ++i)
        QThread::msleep(50);
    // The loop polls up to 400 times at 50 ms, about 20 seconds, before this check.
    ASSERT_TRUE(QFile::exists(runtime.filePath("Quillfern.lock")));
    second.start(program, {});
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}
