/*
 * Tests the Reloader tool two ways: in-process through reloader::parseArguments, run, waitForExit
 * and processAlive, and as a separate executable found in the folder that QUILLFERN_BIN_DIR names.
 * Each test gets a fresh temporary folder holding a shell script that writes a marker file beside
 * itself. Whether the program was started is judged only by whether that marker appears. The tool
 * is given a pid to wait on and a program path, and the tests check the exit codes Restarted,
 * BadArguments and StillRunning.
 */
#include "Restart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A temp folder with a "program" that leaves a marker file when it runs.
class ReloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below lies in this folder; if it could not be made, nothing else in the test
        // means anything.
        ASSERT_TRUE(m_dir.isValid());
        QFile script(programPath());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script finds the marker's place through its own $0, so the marker lands in the temp
        // folder whatever working directory the reloader gives it.
        script.write("#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n");
        script.close();
        // Without the owner's execute bit the reloader would refuse the script the way it refuses
        // the plain file in InvalidArgumentsStartNothing.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    QString programPath() const { return m_dir.filePath(QStringLiteral("program.sh")); }
    QString markerPath() const { return m_dir.filePath(QStringLiteral("marker")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QString reloader()
    {
        return QDir(qEnvironmentVariable("QUILLFERN_BIN_DIR")).filePath(QStringLiteral("Reloader"));
    }

    // True when the marker appears within the time given.
    bool markerWithin(std::chrono::milliseconds limit) const
    {
        // Polls every 20 ms until the limit. The check after the loop catches a marker written
        // during the last sleep, and a zero limit still gets one look.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limit.count()) {
            if (QFileInfo::exists(markerPath())) return true;
            QThread::msleep(20);
        }
        return QFileInfo::exists(markerPath());
    }

    QTemporaryDir m_dir;
};

TEST_F(ReloaderTest, StartsTheProgramOnlyAfterTheInstanceHasEnded)
{
    QProcess instance;
    // A two-second sleep stands for the running instance. The first second of it is spent making
    // sure nothing was started early.
    instance.start(QStringLiteral("sleep"), {QStringLiteral("2")});
    ASSERT_TRUE(instance.waitForStarted());

    QProcess restarter;
    restarter.start(reloader(), {QString::number(instance.processId()), programPath()});
    ASSERT_TRUE(restarter.waitForStarted()) << qPrintable(reloader());

    // The reloader must hold back for this whole second, while sleep still runs.
    EXPECT_FALSE(markerWithin(1000ms)) << "started while the instance still ran";
    ASSERT_TRUE(instance.waitForFinished(5000));
    EXPECT_TRUE(markerWithin(5000ms));
    ASSERT_TRUE(restarter.waitForFinished(5000));
    EXPECT_EQ(restarter.exitStatus(), QProcess::NormalExit);
    // The tool ends with Restarted only after it has launched the program, which the marker check
    // above confirms.
    EXPECT_EQ(restarter.exitCode(), reloader::Restarted);
}

TEST_F(ReloaderTest, InvalidArgumentsStartNothing)
{
    QFile plain(path(QStringLiteral("notExecutable.sh")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\ntouch marker\n");
    plain.close();
    // A folder is made to check that a directory is refused as a program.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));

    // This test's own pid belongs to a live process, so each case can fail only on the argument it
    // is about.
    const QString pid = QString::number(::getpid());
    const struct {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"no arguments", {}},
        {"pid only", {pid}},
        {"extra argument", {pid, programPath(), QStringLiteral("x")}},
        {"pid not a number", {QStringLiteral("abc"), programPath()}},
        {"pid with trailing text", {QStringLiteral("12x"), programPath()}},
        {"pid zero", {QStringLiteral("0"), programPath()}},
        {"pid negative", {QStringLiteral("-5"), programPath()}},
        {"pid too large", {QStringLiteral("99999999999"), programPath()}},
        {"program missing", {pid, path(QStringLiteral("missing.sh"))}},
        {"program not executable", {pid, plain.fileName()}},
        {"program is a folder", {pid, path(QStringLiteral("folder"))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked twice: parseArguments must refuse it in-process, and the built tool
        // must exit with BadArguments.
        EXPECT_FALSE(reloader::parseArguments(c.arguments).has_value());
        QProcess restarter;
        restarter.start(reloader(), c.arguments);
        ASSERT_TRUE(restarter.waitForFinished(5000));
        EXPECT_EQ(restarter.exitCode(), reloader::BadArguments);
    }
    // After all cases, a short wait shows that no run left the marker in the temp folder.
    EXPECT_FALSE(markerWithin(300ms));
}

TEST_F(ReloaderTest, ValidArgumentsNameTheInstanceAndTheProgram)
{
    const auto request = reloader::parseArguments({QStringLiteral("4242"), programPath()});
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->pid, 4242);
    // The program comes back as an absolute path, built by QFileInfo::absoluteFilePath.
    EXPECT_EQ(request->program, QFileInfo(programPath()).absoluteFilePath());
}

TEST_F(ReloaderTest, GivesUpWithoutStartingWhenTheInstanceOutlivesTheLimit)
{
    // This test process stands for an instance that never ends.
    const reloader::Request request{::getpid(), programPath()};
    // run waits 300 ms on this process, which stays alive. It must return StillRunning rather than
    // start the program.
    EXPECT_EQ(reloader::run(request, 300ms), reloader::StillRunning);
    EXPECT_FALSE(markerWithin(300ms));
}

TEST_F(ReloaderTest, AnEndedButUnreapedProcessCountsAsEnded)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends at once with _exit, so the forked copy runs none of the test framework's exit
    // handlers.
    if (child == 0) ::_exit(0);
    // Once it has ended, and not waited for: the child stays a zombie until the end of this test.
    siginfo_t info{};
    // WNOWAIT waits for the exit but leaves the child unreaped, so its pid still names a zombie.
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
    // Judged ended at the first look, with no time to wait.
    EXPECT_TRUE(reloader::waitForExit(child, 0ms));
    EXPECT_FALSE(reloader::processAlive(child));
    ::waitpid(child, nullptr, 0);
}

} // namespace
