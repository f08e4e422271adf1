#include "WorkspaceTestBase.h"

#include "app/MainModule.h"
#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>

using StartupShutdown = WorkspaceTest;

TEST_F(StartupShutdown, ShutdownRunsEveryStepInOrderEvenWhenOneFails)
{
    QStringList order;
    main->removeTrayIcon = [&] { order << "tray"; throw std::runtime_error("tray gone"); };
    main->saveDesktop = [&](bool temp, bool exiting) {
        order << QStringLiteral("save %1 %2").arg(temp).arg(exiting);
        return true;
    };
    main->releaseRecords = [&] { order << "records"; };
    main->releaseHotkeyAndSubclassing = [&] { order << "hotkey"; };
    forms::Form first("frmContainer"), second("frmToolbar");
    first.events.Unload = [&](int &) { order << "unload frmContainer"; };
    second.events.Unload = [&](int &) { order << "unload frmToolbar"; };
    first.Load();
    second.Load();

    EXPECT_TRUE(main->Unload());
    EXPECT_EQ(order, (QStringList{"tray", "save 0 1", "records", "unload frmToolbar",
                                  "unload frmContainer", "hotkey"}));
    EXPECT_FALSE(first.Loaded());
    EXPECT_FALSE(main->Loaded());
}

TEST_F(StartupShutdown, NoSaveSuppressesTheExitSave)
{
    int saves = 0;
    main->saveDesktop = [&](bool, bool) { return ++saves, true; };
    main->NoSave = true;
    main->Unload();
    EXPECT_EQ(saves, 0);
}

TEST_F(StartupShutdown, RestartWithoutTheRestarterOnlyReports)
{
    main->mnuReload_Click();
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(),
              "Can't find: " + QDir(programPath()).filePath("Reloader") + ". Please reinstall the program.");
    EXPECT_TRUE(main->Loaded());
}

class Restart : public StartupShutdown {
protected:
    Restart()
    {
        writeProgramFile("Reloader", "#!/bin/sh\n");
        QFile(QDir(programPath()).filePath("Reloader")).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        writeDataFile("Quillfern.REC", "[1.05]\r\n");
        main->saveDesktop = [this](bool, bool) { return order << "save", true; };
        main->startRestarter = [this](const QString &, qint64 pid) {
            order << (main->Loaded() ? "restarter while running" : "restarter after close");
            return restarterStarts;
        };
        main->events.Unload = [this](int &c) { order << "unload"; main->Form_Unload(c); };
    }
    ~Restart() override
    {
        // The hooks record into members that are gone before the base class unloads.
        main->events.Unload = [this](int &c) { main->Form_Unload(c); };
        main->saveDesktop = nullptr;
        main->startRestarter = nullptr;
    }
    QStringList order;
    bool restarterStarts = true;
};

TEST_F(Restart, YesStartsTheRestarterFirstDropsRecoveryAndSkipsTheSave)
{
    fakes.msgBox.answer(sys::vbYes);
    main->mnuReload_Click();
    EXPECT_EQ(fakes.msgBox.lastText(), "Ignore all recent changes and restart the program?");
    EXPECT_EQ(fakes.msgBox.calls()[0].style, sys::vbExclamation | sys::vbYesNo | sys::vbSystemModal);
    EXPECT_EQ(order, (QStringList{"restarter while running", "unload"}));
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
    ASSERT_TRUE(folder.saveDesktop(storage::SaveMode::Temporary, {}, {edited, edited}).ok());
    fakes.msgBox.answer(sys::vbYes);
    main->mnuReload_Click();
    EXPECT_FALSE(dataFileExists("Quillfern.REC"));
    EXPECT_EQ(readDataFile("Containers/0.con"), storage::writeContainerFile(saved));
    EXPECT_FALSE(dataFileExists("Containers/1.con"));
}

TEST_F(Restart, NoResumesAutoHideAndChangesNothing)
{
    fakes.msgBox.answer(sys::vbNo);
    main->mnuReload_Click();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    EXPECT_TRUE(main->Loaded());
}

TEST_F(Restart, ARestarterThatFailsToStartKeepsTheProgramAndItsRecovery)
{
    restarterStarts = false;
    fakes.msgBox.answer(sys::vbYes);
    main->mnuReload_Click();
    EXPECT_TRUE(main->Loaded());
    EXPECT_FALSE(main->NoSave);
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(StartupShutdown, DeleteConfirmationFollowsItsMenu)
{
    main->mnuDeleteConfirmation_Click();
    EXPECT_FALSE(state.ConfirmDelete);
    EXPECT_FALSE(main->checked("mnuDeleteConfirmation"));
    main->mnuDeleteConfirmation_Click();
    EXPECT_TRUE(state.ConfirmDelete);
}

TEST_F(StartupShutdown, DataFolderFollowsPortableMode)
{
    EXPECT_TRUE(MainModule::GetDataFolder().endsWith("/Quillfern"));
    writeProgramFile("LOCATIONROOT", "");
    EXPECT_EQ(MainModule::GetDataFolder(), programPath());
}

TEST_F(StartupShutdown, StartRefusedFromTheRootFolderAndForASecondInstance)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    std::unique_ptr<QLockFile> lock;
    EXPECT_EQ(MainModule::startupRefusal("/", lock), 1);
    EXPECT_EQ(fakes.msgBox.lastText(), "Quillfern cannot run from the root folder of the drive.");
    EXPECT_EQ(fakes.msgBox.calls()[0].style, sys::vbCritical | sys::vbSystemModal);
    EXPECT_FALSE(lock);

    EXPECT_FALSE(MainModule::startupRefusal(programPath(), lock).has_value());
    ASSERT_TRUE(lock);
    std::unique_ptr<QLockFile> second;
    EXPECT_EQ(MainModule::startupRefusal(programPath(), second), 0);
    EXPECT_EQ(fakes.msgBox.calls().size(), 1u); // silent
}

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
    for (int i = 0; i < 400 && !QFile::exists(runtime.filePath("Quillfern.lock")); ++i) QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(runtime.filePath("Quillfern.lock")));
    second.start(program, {});
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}
