// A process that saves in a loop is killed (SIGKILL) at random moments, a few hundred times;
// after every kill a start-up must load one save's settings with that same save's
// containers, for either answer to the recovery prompt, and the prompt must appear exactly
// when the recovery file is newer than the settings file.

#include "SaveLoopWorkspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace storage;
using namespace Qt::StringLiterals;

namespace {

constexpr int Kills = 300;
constexpr int MinKills = 50;
// ms; a slow machine does fewer kills, but goes on to the least number while it has time left
constexpr qint64 Budget = 40'000, HardBudget = 100'000;

// The save a settings file comes from; -1 for none (a first start).
qint64 saveOfSettings(DataFolder &folder)
{
    SettingsData s;
    if (!folder.loadSettings(s)) return -1;
    return s.ButtonSet.startsWith(u"Save "_s) ? s.ButtonSet.mid(5).toLongLong() : -2;
}

// Whether a loaded container set is exactly the one of save n (none for -1).
bool setIsOf(const ContainerSet &set, qint64 n)
{
    const QList<ContainerFileData> expected =
        n < 0 ? QList<ContainerFileData>() : saveloop::containersOf(n);
    if (set.containers.size() != expected.size()) return false;
    for (qsizetype k = 0; k < expected.size(); ++k)
        if (set.containers[k].name != expected[k].name) return false;
    return true;
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &fi : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System)) {
        if (fi.isDir())
            copyFolder(fi.filePath(), to + u'/' + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + u'/' + fi.fileName());
    }
}

QString scratchRoot()
{
    return QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm/kill-test-XXXXXX"_s
                                                 : QDir::tempPath() + u"/kill-test-XXXXXX"_s;
}

// Loads a copy of the folder after answering the prompt; returns the save of the settings,
// or -3 when the containers came from another save.
qint64 loadPair(const QString &data, bool prompt, bool yes)
{
    QTemporaryDir copy(scratchRoot());
    copyFolder(data, copy.path());
    DataFolder folder(copy.path());
    if (prompt) yes ? folder.acceptRecovery() : folder.discardRecovery();
    const qint64 settings = saveOfSettings(folder);
    return setIsOf(folder.loadContainers(), settings) ? settings : -3;
}

} // namespace

TEST(KillLoop, EveryKillLeavesOneSavesSettingsWithItsContainers)
{
    QTemporaryDir root(scratchRoot());
    const QString data = root.filePath(u"data"_s);
    QRandomGenerator random(QRandomGenerator::global()->generate());
    QElapsedTimer clock;
    clock.start();
    int kills = 0, journals = 0, prompts = 0;
    qint64 lastSettings = -1;
    const auto timeLeft = [&] {
        return clock.elapsed() < Budget || (kills < MinKills && clock.elapsed() < HardBudget);
    };
    for (; kills < Kills && timeLeft(); ++kills) {
        SCOPED_TRACE("kill " + std::to_string(kills));
        QProcess helper;
        // Every other run commits by records that carry the bytes, the others file by file.
        const qint64 limit = kills % 2 ? 0 : DataFolder::JournalDataLimit;
        helper.start(
            QStringLiteral(SAVE_LOOP_HELPER),
            {data, QString::number(qint64(kills + 1) * 1'000'000), QString::number(limit)});
        ASSERT_TRUE(helper.waitForReadyRead(10'000)) << "the helper did not start";
        // Now and then while it starts (finishing what the last one left), mostly while it
        // saves: half of those from its first save on, half once that first save is complete,
        // so that on a loaded machine too some kills find a save to recover.
        if (random.bounded(4) == 0) {
            QThread::usleep(random.bounded(5'000));
        } else {
            const QByteArray awaited = random.bounded(2) ? "saved\n" : "saving\n";
            QByteArray said;
            while (!said.contains(awaited) && helper.state() == QProcess::Running) {
                helper.waitForReadyRead(10'000);
                said += helper.readAll();
            }
            QThread::usleep(random.bounded(20'000));
        }
        helper.kill();
        ASSERT_TRUE(helper.waitForFinished(10'000));
        ASSERT_EQ(helper.exitStatus(), QProcess::CrashExit) << "the helper stopped by itself";

        if (QFileInfo::exists(data + u"/.quillfern-journal"_s)) ++journals;
        const bool prompt = [&] {
            QTemporaryDir copy(scratchRoot());
            copyFolder(data, copy.path());
            return DataFolder(copy.path()).hasRecoveryFile();
        }();
        prompts += prompt;
        const qint64 yes = loadPair(data, prompt, true);
        ASSERT_NE(yes, -3) << "settings and containers of different saves";
        const qint64 no = prompt ? loadPair(data, true, false) : yes;
        ASSERT_NE(no, -3) << "settings and containers of different saves after No";
        // The settings file is the one the last start left, or a newer final save.
        if (no != lastSettings) {
            EXPECT_GT(no, lastSettings);
            EXPECT_EQ(saveloop::modeOf(no), SaveMode::Final);
        }
        // Asked exactly when a temporary save is newer than the settings file.
        if (prompt) {
            EXPECT_GT(yes, no);
            EXPECT_EQ(saveloop::modeOf(yes), SaveMode::Temporary);
        }

        // Start up as the user would, with either answer, and go on saving from there.
        DataFolder folder(data);
        if (prompt) random.bounded(2) ? folder.acceptRecovery() : folder.discardRecovery();
        lastSettings = saveOfSettings(folder);
    }
    EXPECT_GE(kills, MinKills);
    // The kills landed both between saves and inside them.
    EXPECT_GT(prompts, 0);
    EXPECT_LT(prompts, kills);
    std::printf("%d kills in %lld ms; %d found a journal, %d a recovery file\n", kills,
                qint64(clock.elapsed()), journals, prompts);
}
