#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// The program itself, started as a person's session starts it, ended from outside: a logout's
// signals and an X server that goes away.

namespace {

using testing_support::waitFor;

QString program()
{
    return QDir(qEnvironmentVariable("QUILLFERN_BIN_DIR")).filePath(QStringLiteral("Quillfern"));
}

// xdotool on a display (the test's own when empty): whether it worked, and what it said.
bool xdotoolOn(const QStringList &arguments, const QString &display, QString *said = nullptr)
{
    QProcess p;
    if (!display.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit) return false;
    if (said) *said = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return p.exitCode() == 0;
}

QString xdotoolSays(const QStringList &arguments)
{
    QString said;
    return xdotoolOn(arguments, QString(), &said) ? said : QString();
}

class SessionEndX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(QFile::exists(program()));
        ASSERT_TRUE(runtime.isValid() && data.isValid());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.remove(QStringLiteral("SESSION_MANAGER"));
    }

    QString dataFile(const char *name) const
    {
        return QDir(data.path()).filePath(QStringLiteral("Quillfern/") + QLatin1String(name));
    }

    // An edit: "Transparent" (F9) over the program's windows, until the workspace, loaded,
    // takes it and writes the recovery file. Without a window manager the keys go to the
    // window under the pointer.
    bool editUntilSaved(qint64 processId, const QString &display = QString())
    {
        const QString pid = QString::number(processId);
        return waitFor(
            [&] {
                QString windows;
                if (!xdotoolOn({"search", "--onlyvisible", "--pid", pid}, display, &windows))
                    return false;
                for (const QString &w : windows.split('\n', Qt::SkipEmptyParts)) {
                    xdotoolOn({"mousemove", "--window", w, "60", "120"}, display);
                    xdotoolOn({"key", "F9"}, display);
                }
                return waitFor([&] { return QFile::exists(dataFile("Quillfern.REC")); }, 1000);
            },
            30000);
    }

    QTemporaryDir runtime, data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

} // namespace

// A logout, a shutdown or Ctrl+C ends the program through its shutdown: the exit save writes
// the settings and leaves no recovery file, so the next start asks no recovery question.
TEST_F(SessionEndX11, ASignalEndsTheProgramWithItsExitSave)
{
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(testing_support::pointerTo({1270, 1010}));
    struct Case {
        const char *name;
        int signal;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With a recovery file left, the start would ask the recovery question first.
        ASSERT_FALSE(QFile::exists(dataFile("Quillfern.REC")));
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(program(), {});
        ASSERT_TRUE(run.waitForStarted(30000));
        // A recovery question would come before the workspace, and hold it.
        ASSERT_TRUE(editUntilSaved(run.processId()))
            << xdotoolSays({"getactivewindow", "getwindowname"}).toStdString();

        // The settings file of the run before goes: only this run's exit save writes it again.
        QFile::remove(dataFile("Quillfern.ini"));
        ASSERT_EQ(::kill(static_cast<pid_t>(run.processId()), c.signal), 0);
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_TRUE(QFile::exists(dataFile("Quillfern.ini"))) << "no exit save";
        EXPECT_FALSE(QFile::exists(dataFile("Quillfern.REC")));
    }
}

// The X server goes away under the program (a session that ends with its display): the
// program still makes its exit save.
TEST_F(SessionEndX11, ALostDisplayStillGetsTheExitSave)
{
    QProcess server;
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(30000)) << "Xvfb (Debian package xvfb) must be installed";
    ASSERT_TRUE(waitFor(
        [&] {
            server.waitForReadyRead(100);
            return server.canReadLine();
        },
        30000));
    const QString display = QStringLiteral(":") + QString::fromLatin1(server.readLine()).trimmed();

    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program(), {});
    ASSERT_TRUE(run.waitForStarted(30000));
    ASSERT_TRUE(editUntilSaved(run.processId(), display));

    server.terminate();
    ASSERT_TRUE(server.waitForFinished(30000));
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(dataFile("Quillfern.ini"))) << "no exit save";
    EXPECT_FALSE(QFile::exists(dataFile("Quillfern.REC")));
}
