// The program started on a data folder that holds files it cannot read, or only in part:
// the user is told once which file and why, the start-up never waits on a path, and the saves
// that follow keep the files.
#include "support/WorkspaceFixture.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class HostileDataFolder : public testing_support::WorkspaceFixture {
protected:
    // A start, an edit saved, the exit save; the message boxes of the whole run.
    std::vector<testing_support::MsgBoxCall> run()
    {
        fakes.msgBox.clear();
        app::Workspace ws;
        ws.state().DataPath = dataPath();
        app::frmMain &main = ws.main();
        main.Load();
        QElapsedTimer clock;
        clock.start();
        main.LoadSettings();
        EXPECT_LT(clock.elapsed(), 10'000);
        loaded = ws.state().ContainerCount;
        EXPECT_TRUE(main.SaveDesktop(true, false));
        EXPECT_TRUE(main.SaveDesktop(false, true));
        main.NoSave = true;
        main.Unload();
        return fakes.msgBox.calls();
    }
    // How many of the message boxes named the file, each naming it in a paragraph of its own.
    static int naming(const std::vector<testing_support::MsgBoxCall> &calls, const QString &path)
    {
        int n = 0;
        for (const auto &call : calls)
            for (const QString &paragraph : call.text.split(QStringLiteral("\n\n")))
                n += paragraph.contains(QLatin1Char('"') + path + QLatin1Char('"'));
        return n;
    }
    int loaded = 0;
};

TEST_F(HostileDataFolder, ADamagedContainerFileIsNamedOnceLoadedAndKept)
{
    storage::ContainerFileData good;
    good.name = "Good";
    writeDataFile("Containers/0.con", storage::writeContainerFile(good));
    const QByteArray damaged = "[1.05]\r\n[Contaner]\r\n-1\r\n[Name]\r\nDamaged\r\n";
    writeDataFile("Containers/1.con", damaged);

    const auto calls = run();
    EXPECT_EQ(naming(calls, QDir(dataPath()).filePath("Containers/1.con")), 1);
    EXPECT_EQ(loaded, 2); // what could be read is used
    EXPECT_EQ(readDataFile("Containers/1.con.damaged"), damaged);
    // The next start finds both containers, and nothing to tell.
    const auto next = run();
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(next.empty()) << next.front().text.toStdString();
}

// Nothing on the way to the window opens a path that can block: a FIFO in place of the
// settings file, or named as the wallpaper.
TEST_F(HostileDataFolder, FifosDoNotHoldUpTheStart)
{
    const QString fifo = QDir(dataPath()).filePath("wallpaper.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0644), 0);
    storage::SettingsData s;
    s.Wallpaper = fifo;
    writeDataFile("Quillfern.REC", storage::writeSettingsFile(s)); // answered Yes by default
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(dataPath()).filePath("Quillfern.ini")), 0644), 0);

    const auto calls = run();
    // The recovery prompt, and the FIFO in place of the settings file named once: it is
    // kept under another name, and the recovery file takes its place.
    EXPECT_EQ(naming(calls, QDir(dataPath()).filePath("Quillfern.ini")), 1);
    struct stat st;
    ASSERT_EQ(
        ::lstat(QFile::encodeName(QDir(dataPath()).filePath("Quillfern.ini.unreadable")), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    storage::SettingsData saved;
    storage::readSettingsFile(readDataFile("Quillfern.ini"), saved);
    EXPECT_TRUE(saved.Wallpaper.isEmpty()); // never taken
}

} // namespace
