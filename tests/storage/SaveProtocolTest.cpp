#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {

// What a start-up would find on disk, in bytes so that states compare exactly.
struct DiskState {
    std::optional<QByteArray> ini, rec;
    QList<QByteArray> set; // the container set as read, written back
    bool operator==(const DiskState &) const = default;
};

DiskState readState(const QString &dataPath)
{
    DiskState s;
    DataFolder folder(dataPath);
    if (QFile::exists(folder.settingsFile())) s.ini = readBytes(folder.settingsFile());
    if (QFile::exists(folder.recoveryFile())) s.rec = readBytes(folder.recoveryFile());
    for (const ContainerFileData &c : folder.loadContainers().containers)
        s.set.append(writeContainerFile(c));
    return s;
}

QList<QByteArray> setBytes(const QList<ContainerFileData> &containers)
{
    QList<QByteArray> out;
    for (const auto &c : containers)
        out.append(writeContainerFile(c));
    return out;
}

QStringList leftovers(const QString &dataPath)
{
    QStringList names =
        QDir(dataPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(u"Quillfern.ini"_s);
    names.removeAll(u"Quillfern.REC"_s);
    names.removeAll(u"Containers"_s);
    for (const QString &f : QDir(dataPath + u"/Containers"_s).entryList(QDir::Files | QDir::Hidden))
        if (!f.endsWith(u".con"_s)) names << u"Containers/"_s + f;
    return names;
}

// Three workspaces told apart by their contents and their number of containers.
struct Workspaces {
    SettingsData a = sampleSettings(u"A"_s), b = sampleSettings(u"B"_s), c = sampleSettings(u"C"_s),
                 d = sampleSettings(u"D"_s);
    QList<ContainerFileData> ca = sampleContainers(u"A"_s, 3), cb = sampleContainers(u"B"_s, 2),
                             cc = sampleContainers(u"C"_s, 4), cd = sampleContainers(u"D"_s, 1);
};

// ini = A (final save), REC = B and containers = B (a temporary save after it).
void prepareAB(const QString &path, const Workspaces &w)
{
    DataFolder folder(path);
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.b, w.cb).ok());
}

enum class Fault { Crash, Fail };

using Operation = std::function<SaveResult(DataFolder &)>;
using Check = std::function<void(const DiskState &, const SaveResult &, bool faulted)>;

// Runs `op` once without faults to count its operations, then once per operation with that
// operation crashing or failing; after each run, `check` sees what a start-up would load, and
// a following ordinary save must work and leave no leftovers.
void faultMatrix(const Operation &op, const Check &check, bool prepare = true)
{
    const Workspaces w;
    int total = 0;
    {
        QTemporaryDir dir;
        if (prepare) prepareAB(dir.path(), w);
        FaultyFileSystem counting;
        DataFolder folder(dir.path(), counting);
        const SaveResult r = op(folder);
        ASSERT_TRUE(r.ok()) << r.errors.join(u'\n').toStdString();
        total = counting.operations();
        check(readState(dir.path()), r, false);
    }
    ASSERT_GT(total, 0);
    for (Fault fault : {Fault::Crash, Fault::Fail}) {
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE((fault == Fault::Crash ? "crash at operation " : "failure of operation ") +
                         std::to_string(n) + " of " + std::to_string(total));
            QTemporaryDir dir;
            if (prepare) prepareAB(dir.path(), w);
            FaultyFileSystem faulty;
            if (fault == Fault::Crash)
                faulty.crashAt(n);
            else
                faulty.failAt(n);
            DataFolder folder(dir.path(), faulty);
            const SaveResult r = op(folder);
            if (fault == Fault::Fail) {
                EXPECT_TRUE(!r.ok() || !r.warnings.isEmpty()) << "a failure went unreported";
            }
            check(readState(dir.path()), r, true);

            // The next save tries again, and succeeds.
            DataFolder again(dir.path());
            const SaveResult next = again.saveDesktop(SaveMode::Temporary, w.d, w.cd);
            EXPECT_TRUE(next.ok()) << next.errors.join(u'\n').toStdString();
            const DiskState after = readState(dir.path());
            EXPECT_EQ(after.rec, writeSettingsFile(w.d));
            EXPECT_EQ(after.set, setBytes(w.cd));
            EXPECT_EQ(leftovers(dir.path()), QStringList());
        }
    }
}

} // namespace

TEST(SaveProtocol, TemporaryAndFinalSaves)
{
    QTemporaryDir dir;
    const Workspaces w;
    DataFolder folder(dir.path());
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
    QFile(dir.filePath(u"favicon.ico"_s)).open(QIODevice::WriteOnly);
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.b, w.cb).ok());
    DiskState s = readState(dir.path());
    EXPECT_EQ(s.ini, writeSettingsFile(w.a)); // a temporary save leaves the settings file
    EXPECT_EQ(s.rec, writeSettingsFile(w.b));
    EXPECT_EQ(s.set, setBytes(w.cb));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"favicon.ico"_s)));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Containers/1.con"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Containers/2.con"_s)));

    ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, w.c, w.cc).ok());
    s = readState(dir.path());
    EXPECT_EQ(s.ini, writeSettingsFile(w.c));
    EXPECT_FALSE(s.rec.has_value()); // a final save removes the recovery file
    EXPECT_EQ(s.set, setBytes(w.cc));
    EXPECT_EQ(leftovers(dir.path()), QStringList());
}

TEST(SaveProtocol, CreatesAMissingDataFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"deep/er/Quillfern"_s);
    EXPECT_TRUE(DataFolder(path).saveDesktop(SaveMode::Temporary, {}, {}).ok());
    EXPECT_TRUE(QFile::exists(path + u"/Quillfern.REC"_s));
    EXPECT_TRUE(QDir(path + u"/Containers"_s).exists());
}

TEST(SaveProtocol, RefusesAnEmptyRootOrRelativeDataFolder)
{
    for (const QString &path : {u""_s, u"/"_s, u"//"_s, u"relative/folder"_s}) {
        FaultyFileSystem fs;
        DataFolder folder(path, fs);
        const SaveResult r = folder.saveDesktop(SaveMode::Final, {}, sampleContainers(u"x"_s, 2));
        EXPECT_FALSE(r.ok()) << path.toStdString();
        EXPECT_EQ(fs.operations(), 0) << path.toStdString();
        EXPECT_FALSE(folder.saveContainers({}).ok());
        EXPECT_EQ(fs.operations(), 0) << path.toStdString();
    }
}

TEST(SaveProtocol, ParentsAreCheckedWhenWritten)
{
    QTemporaryDir dir;
    QList<ContainerFileData> set(3);
    set[0].parent = 1;
    set[1].parent = 0;
    set[2].parent = 40;
    ASSERT_TRUE(DataFolder(dir.path()).saveContainers(set).ok());
    EXPECT_TRUE(readBytes(dir.filePath(u"Containers/0.con"_s)).contains("[Container]\r\n-1\r\n"));
    EXPECT_TRUE(readBytes(dir.filePath(u"Containers/2.con"_s)).contains("[Container]\r\n-1\r\n"));
}

TEST(SaveProtocol, TemporarySaveMatrix)
{
    const Workspaces w;
    faultMatrix([&](DataFolder &f) { return f.saveDesktop(SaveMode::Temporary, w.c, w.cc); },
                [&](const DiskState &s, const SaveResult &, bool faulted) {
                    EXPECT_EQ(s.ini, writeSettingsFile(w.a));
                    ASSERT_TRUE(s.rec.has_value());
                    if (faulted) {
                        EXPECT_TRUE(*s.rec == writeSettingsFile(w.b) ||
                                    *s.rec == writeSettingsFile(w.c));
                        EXPECT_TRUE(s.set == setBytes(w.cb) || s.set == setBytes(w.cc));
                    } else {
                        EXPECT_EQ(*s.rec, writeSettingsFile(w.c));
                        EXPECT_EQ(s.set, setBytes(w.cc));
                    }
                });
}

TEST(SaveProtocol, FinalSaveMatrix)
{
    const Workspaces w;
    faultMatrix([&](DataFolder &f) { return f.saveDesktop(SaveMode::Final, w.c, w.cc); },
                [&](const DiskState &s, const SaveResult &, bool faulted) {
                    ASSERT_TRUE(s.ini.has_value());
                    EXPECT_TRUE(*s.ini == writeSettingsFile(w.a) ||
                                *s.ini == writeSettingsFile(w.c));
                    // The recovery file goes only after the settings file is committed.
                    if (!s.rec) {
                        EXPECT_EQ(*s.ini, writeSettingsFile(w.c));
                    } else {
                        EXPECT_EQ(*s.rec, writeSettingsFile(w.b));
                    }
                    EXPECT_TRUE(s.set == setBytes(w.cb) || s.set == setBytes(w.cc));
                    if (!faulted) {
                        EXPECT_FALSE(s.rec.has_value());
                        EXPECT_EQ(s.set, setBytes(w.cc));
                    }
                });
}

TEST(SaveProtocol, FirstSaveEverMatrix)
{
    const Workspaces w;
    faultMatrix([&](DataFolder &f) { return f.saveDesktop(SaveMode::Temporary, w.c, w.cc); },
                [&](const DiskState &s, const SaveResult &, bool) {
                    EXPECT_FALSE(s.ini.has_value());
                    if (s.rec) {
                        EXPECT_EQ(*s.rec, writeSettingsFile(w.c));
                    }
                    EXPECT_TRUE(s.set.isEmpty() || s.set == setBytes(w.cc));
                },
                /*prepare=*/false);
}

TEST(SaveProtocol, RecoveryYesMatrix)
{
    const Workspaces w;
    faultMatrix([&](DataFolder &f) { return f.acceptRecovery(); },
                [&](const DiskState &s, const SaveResult &, bool faulted) {
                    ASSERT_TRUE(s.ini || s.rec) << "both files gone";
                    ASSERT_TRUE(s.ini.has_value());
                    if (!s.rec) {
                        EXPECT_EQ(*s.ini, writeSettingsFile(w.b));
                    } else {
                        EXPECT_EQ(*s.ini, writeSettingsFile(w.a));
                    }
                    if (!faulted) {
                        EXPECT_FALSE(s.rec.has_value());
                        EXPECT_EQ(*s.ini, writeSettingsFile(w.b));
                    }
                    EXPECT_EQ(s.set, setBytes(w.cb)); // container files are not involved
                });
}

TEST(SaveProtocol, RecoveryNoMatrix)
{
    const Workspaces w;
    faultMatrix([&](DataFolder &f) { return f.discardRecovery(); },
                [&](const DiskState &s, const SaveResult &, bool faulted) {
                    EXPECT_EQ(s.ini, writeSettingsFile(w.a));
                    if (!faulted) {
                        EXPECT_FALSE(s.rec.has_value());
                    }
                });
}

TEST(SaveProtocol, RecoveryPrompt)
{
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    EXPECT_FALSE(folder.hasRecoveryFile());
    EXPECT_TRUE(folder.acceptRecovery().ok()); // nothing to do
    const Workspaces w;
    prepareAB(dir.path(), w);
    EXPECT_TRUE(folder.hasRecoveryFile());
    ASSERT_TRUE(folder.acceptRecovery().ok());
    EXPECT_FALSE(folder.hasRecoveryFile());
    SettingsData s;
    ASSERT_TRUE(folder.loadSettings(s));
    EXPECT_EQ(s.ButtonSet, u"Buttons B"_s);
    // Without a settings file "Yes" still makes the recovery file the settings file.
    QFile::remove(folder.settingsFile());
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.c, w.cc).ok());
    ASSERT_TRUE(folder.acceptRecovery().ok());
    EXPECT_EQ(readBytes(folder.settingsFile()), writeSettingsFile(w.c));
}

TEST(SaveProtocol, ReaderFinishesAnInterruptedSwitch)
{
    const auto setUp = [&](const QString &path, const QStringList &folders,
                           const QString &partial) {
        for (const QString &f : folders) {
            QDir().mkpath(path + u'/' + f);
            // Each folder holds a complete set named after it.
            QList<ContainerFileData> set = sampleContainers(f, 2);
            for (int k = 0; k < set.size(); ++k) {
                QFile file(path + u'/' + f + u"/%1.con"_s.arg(k));
                file.open(QIODevice::WriteOnly);
                file.write(f == partial && k == 1 ? QByteArray() : writeContainerFile(set[k]));
            }
        }
    };
    const struct {
        QStringList folders;
        QString partial;
        QString expected; // the folder whose set is read
    } cases[] = {
        {{u"Containers"_s, u"Containers.new"_s}, u"Containers.new"_s, u"Containers"_s},
        {{u"Containers"_s, u"Containers.ready"_s}, {}, u"Containers.ready"_s},
        {{u"Containers.old"_s, u"Containers.ready"_s}, {}, u"Containers.ready"_s},
        {{u"Containers"_s, u"Containers.old"_s}, u"Containers.old"_s, u"Containers"_s},
        {{u"Containers.old"_s}, {}, u"Containers.old"_s},
        {{u"Containers.new"_s}, u"Containers.new"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folders.join(u", "_s).toStdString());
        QTemporaryDir dir;
        setUp(dir.path(), c.folders, c.partial);
        const ContainerSet set = DataFolder(dir.path()).loadContainers();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(set.containers.isEmpty());
        } else {
            ASSERT_EQ(set.containers.size(), 2);
            EXPECT_EQ(set.containers[0].name, c.expected + u"-0"_s);
        }
        // The load tidied up: only Containers is left, or nothing at all.
        QStringList names = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(names, c.expected.isEmpty() ? QStringList() : QStringList{u"Containers"_s});
    }
}

TEST(SaveProtocol, ReaderUsesTheNewestSetWhenTheFolderCannotBeTidied)
{
    // A read-only data folder: the interrupted switch cannot be finished, but the reader still
    // takes the newest complete set.
    QTemporaryDir dir;
    const Workspaces w;
    ASSERT_TRUE(DataFolder(dir.path()).saveContainers(w.cb).ok());
    QDir().rename(dir.filePath(u"Containers"_s), dir.filePath(u"Containers.ready"_s));
    FaultyFileSystem readOnly;
    readOnly.failAt(1);
    DataFolder folder(dir.path(), readOnly);
    ContainerSet set = folder.loadContainers();
    EXPECT_EQ(setBytes(set.containers), setBytes(w.cb));
}
