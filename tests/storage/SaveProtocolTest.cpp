#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {

// What one start-up loads: the settings file (nothing on a first start) and the containers.
struct Loaded {
    std::optional<QByteArray> settings;
    QList<QByteArray> set;
    bool operator==(const Loaded &) const = default;
};

// A start-up: whether it asks the recovery question, and what it loads after each answer
// (the same without a question).
struct StartUp {
    bool prompt = false;
    Loaded yes, no;
    bool operator==(const StartUp &) const = default;
};

QList<QByteArray> setBytes(const QList<ContainerFileData> &containers)
{
    QList<QByteArray> out;
    for (const auto &c : containers)
        out.append(writeContainerFile(c));
    return out;
}

Loaded loaded(const SettingsData *settings, const QList<ContainerFileData> &set)
{
    Loaded l;
    if (settings) l.settings = writeSettingsFile(*settings);
    l.set = setBytes(set);
    return l;
}

std::string describe(const Loaded &l)
{
    const QByteArray s = l.settings ? l.settings->mid(l.settings->indexOf("[Buttons]"), 20)
                                    : QByteArray("no settings");
    QByteArray names;
    for (const QByteArray &c : l.set)
        names += c.mid(c.indexOf("[Name]") + 8, 4) + ' ';
    return (s.simplified() + " | " + names).toStdString();
}

std::string describe(const StartUp &s)
{
    return (s.prompt ? "prompt; yes: " : "no prompt: ") + describe(s.yes) +
           (s.prompt ? "; no: " + describe(s.no) : std::string());
}

// A folder on a RAM disk where there is one: the matrix saves thousands of files, and fsync
// is not what it tests.
QString scratchRoot()
{
    return QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm/save-test-XXXXXX"_s
                                                 : QDir::tempPath() + u"/save-test-XXXXXX"_s;
}

// Copies a folder with its hidden files, following links, so that a start-up can be tried
// on the copy without touching the original.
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

Loaded loadAfter(const QString &dataPath, bool prompt, bool yes)
{
    QTemporaryDir copy(scratchRoot());
    copyFolder(dataPath, copy.path());
    DataFolder folder(copy.path());
    if (prompt) yes ? folder.acceptRecovery() : folder.discardRecovery();
    Loaded l;
    SettingsData s;
    if (folder.loadSettings(s)) l.settings = readBytes(folder.settingsFile());
    l.set = setBytes(folder.loadContainers().containers);
    return l;
}

StartUp startUp(const QString &dataPath)
{
    StartUp s;
    s.prompt = DataFolder(dataPath).hasRecoveryFile();
    s.yes = loadAfter(dataPath, s.prompt, true);
    s.no = s.prompt ? loadAfter(dataPath, true, false) : s.yes;
    return s;
}

// Workspaces told apart by their contents and their number of containers.
struct Workspaces {
    SettingsData a = sampleSettings(u"A"_s), b = sampleSettings(u"B"_s), c = sampleSettings(u"C"_s),
                 d = sampleSettings(u"D"_s);
    QList<ContainerFileData> ca = sampleContainers(u"A"_s, 3), cb = sampleContainers(u"B"_s, 2),
                             cc = sampleContainers(u"C"_s, 4), cd = sampleContainers(u"D"_s, 1);
    Loaded A = loaded(&a, ca), B = loaded(&b, cb), C = loaded(&c, cc), D = loaded(&d, cd),
           None = loaded(nullptr, {});
    StartUp only(const Loaded &l) const { return {false, l, l}; }
    StartUp asking(const Loaded &yes, const Loaded &no) const { return {true, yes, no}; }
};

// How the data folder is laid out around our files.
enum class Layout { Plain, ForeignFiles, LinkedContainers };

// A data folder below `root`, laid out as asked; `Containers` exists (maybe as a link).
QString makeDataFolder(const QString &root, Layout layout)
{
    const QString data = root + u"/data"_s;
    QDir().mkpath(data);
    if (layout == Layout::LinkedContainers) {
        QDir().mkpath(root + u"/elsewhere/Boxes"_s);
        QFile::link(root + u"/elsewhere/Boxes"_s, data + u"/Containers"_s);
    } else {
        QDir().mkpath(data + u"/Containers"_s);
    }
    if (layout != Layout::Plain) {
        const auto put = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        };
        put(data + u"/Containers/readme.txt"_s, "mine");
        put(data + u"/Containers/notes.con"_s, "not a container");
        put(data + u"/Containers/old/0.con"_s, "an old copy");
        put(data + u"/my notes.txt"_s, "mine too");
    }
    return data;
}

// The layout is as it was: foreign files unchanged, the link still a link, and besides our
// own files (the kept set only while there is a recovery file) nothing left over.
void expectLayoutKept(const QString &root, const QString &data, Layout layout)
{
    if (layout == Layout::LinkedContainers) {
        const QFileInfo link(data + u"/Containers"_s);
        EXPECT_TRUE(link.isSymLink());
        EXPECT_EQ(link.symLinkTarget(), root + u"/elsewhere/Boxes"_s);
    }
    QStringList foreign;
    if (layout != Layout::Plain) {
        EXPECT_EQ(readBytes(data + u"/Containers/readme.txt"_s), "mine");
        EXPECT_EQ(readBytes(data + u"/Containers/notes.con"_s), "not a container");
        EXPECT_EQ(readBytes(data + u"/Containers/old/0.con"_s), "an old copy");
        EXPECT_EQ(readBytes(data + u"/my notes.txt"_s), "mine too");
        foreign = {u"readme.txt"_s, u"notes.con"_s, u"old"_s, u"my notes.txt"_s};
    }
    const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QStringList left;
    for (const QString &name : QDir(data).entryList(all))
        if (name != u"Quillfern.ini" && name != u"Quillfern.REC" && name != u"Containers" &&
            !foreign.contains(name))
            left << name;
    const bool recovery = QFile::exists(data + u"/Quillfern.REC"_s);
    for (const QString &name : QDir(data + u"/Containers"_s).entryList(all))
        if (!(name.endsWith(u".con"_s) && name[0].isDigit()) && !foreign.contains(name) &&
            !(recovery && name == u".quillfern-kept"))
            left << u"Containers/"_s + name;
    EXPECT_EQ(left, QStringList());
}

enum class Fault { Crash, Fail };

using Step = std::function<SaveResult(DataFolder &)>;

struct MatrixCase {
    const char *name;
    std::function<void(DataFolder &, const Workspaces &)> before; // the state the step meets
    std::function<SaveResult(DataFolder &, const Workspaces &)> step;
    std::function<QList<StartUp>(const Workspaces &)> allowed; // after a fault: the old or new
    std::function<StartUp(const Workspaces &)> done;           // without a fault
};

// Runs the step once without faults to count its operations, then once per operation with
// that operation crashing or failing, in every layout. After each run a start-up must load
// one save's settings with that same save's containers (`allowed`), a failure must be named
// by its cause and by no hidden name of ours, and the next save must work and leave the
// folder tidy.
void faultMatrix(const MatrixCase &m)
{
    const Workspaces w;
    for (Layout layout : {Layout::Plain, Layout::ForeignFiles, Layout::LinkedContainers}) {
        SCOPED_TRACE(std::string(m.name) + ", layout " + std::to_string(int(layout)));
        int total = 0;
        {
            QTemporaryDir root(scratchRoot());
            const QString data = makeDataFolder(root.path(), layout);
            DataFolder plain(data);
            m.before(plain, w);
            FaultyFileSystem counting;
            DataFolder folder(data, counting);
            const SaveResult r = m.step(folder, w);
            ASSERT_TRUE(r.ok()) << r.errors.join(u'\n').toStdString();
            total = counting.operations();
            const StartUp s = startUp(data);
            EXPECT_EQ(s, m.done(w)) << describe(s);
            expectLayoutKept(root.path(), data, layout);
        }
        ASSERT_GT(total, 0);
        const QList<StartUp> allowed = m.allowed(w);
        for (Fault fault : {Fault::Crash, Fault::Fail}) {
            for (int n = 1; n <= total; ++n) {
                SCOPED_TRACE(
                    (fault == Fault::Crash ? "crash at operation " : "failure of operation ") +
                    std::to_string(n) + " of " + std::to_string(total));
                QTemporaryDir root(scratchRoot());
                const QString data = makeDataFolder(root.path(), layout);
                DataFolder plain(data);
                m.before(plain, w);
                FaultyFileSystem faulty;
                if (fault == Fault::Crash)
                    faulty.crashAt(n);
                else
                    faulty.failAt(n, ENOSPC);
                DataFolder folder(data, faulty);
                const SaveResult r = m.step(folder, w);
                if (fault == Fault::Fail) {
                    EXPECT_TRUE(!r.ok() || !r.warnings.isEmpty()) << "a failure went unreported";
                    for (const QString &text : r.errors + r.warnings) {
                        EXPECT_TRUE(text.contains(u"No space left on device"_s))
                            << text.toStdString();
                        EXPECT_FALSE(text.contains(u".quillfern"_s)) << text.toStdString();
                    }
                }
                const StartUp s = startUp(data);
                EXPECT_TRUE(allowed.contains(s)) << describe(s);

                // The next save tries again, and succeeds.
                const SaveResult next =
                    DataFolder(data).saveDesktop(SaveMode::Temporary, w.d, w.cd);
                EXPECT_TRUE(next.ok()) << next.errors.join(u'\n').toStdString();
                const StartUp after = startUp(data);
                EXPECT_TRUE(after.prompt);
                EXPECT_EQ(after.yes, w.D) << describe(after);
                expectLayoutKept(root.path(), data, layout);
            }
        }
    }
}

// ini = A (final save), REC = B with its containers (a temporary save after it).
void savedAB(DataFolder &f, const Workspaces &w)
{
    ASSERT_TRUE(f.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
    ASSERT_TRUE(f.saveDesktop(SaveMode::Temporary, w.b, w.cb).ok());
}

} // namespace

TEST(SaveProtocol, TemporaryAndFinalSaves)
{
    QTemporaryDir dir;
    const Workspaces w;
    DataFolder folder(dir.path());
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
    EXPECT_EQ(startUp(dir.path()), w.only(w.A));
    QFile(dir.filePath(u"favicon.ico"_s)).open(QIODevice::WriteOnly);

    // A temporary save leaves the settings file and its containers to "No".
    ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.b, w.cb).ok());
    EXPECT_EQ(startUp(dir.path()), w.asking(w.B, w.A));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"favicon.ico"_s)));
    // The visible files are the newest save, as a reader that knows only them expects.
    EXPECT_EQ(readBytes(dir.filePath(u"Quillfern.REC"_s)), writeSettingsFile(w.b));
    EXPECT_EQ(readBytes(dir.filePath(u"Containers/1.con"_s)), writeContainerFile(w.cb[1]));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Containers/2.con"_s)));

    ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.c, w.cc).ok());
    EXPECT_EQ(startUp(dir.path()), w.asking(w.C, w.A));

    ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, w.d, w.cd).ok());
    EXPECT_EQ(startUp(dir.path()), w.only(w.D));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Quillfern.REC"_s)));
    expectLayoutKept(dir.path(), dir.path(), Layout::Plain);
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
    }
}

TEST(SaveProtocol, ParentsAreCheckedWhenWritten)
{
    QTemporaryDir dir;
    QList<ContainerFileData> set(3);
    set[0].parent = 1;
    set[1].parent = 0;
    set[2].parent = 40;
    ASSERT_TRUE(DataFolder(dir.path()).saveDesktop(SaveMode::Final, {}, set).ok());
    EXPECT_TRUE(readBytes(dir.filePath(u"Containers/0.con"_s)).contains("[Container]\r\n-1\r\n"));
    EXPECT_TRUE(readBytes(dir.filePath(u"Containers/2.con"_s)).contains("[Container]\r\n-1\r\n"));
}

TEST(SaveProtocol, TemporarySaveMatrix)
{
    faultMatrix({"temporary save after a temporary save", savedAB,
                 [](DataFolder &f, const Workspaces &w) {
                     return f.saveDesktop(SaveMode::Temporary, w.c, w.cc);
                 },
                 [](const Workspaces &w) {
                     return QList<StartUp>{w.asking(w.B, w.A), w.asking(w.C, w.A)};
                 },
                 [](const Workspaces &w) { return w.asking(w.C, w.A); }});
}

TEST(SaveProtocol, FirstTemporarySaveAfterAFinalSaveMatrix)
{
    faultMatrix({"temporary save after a final save",
                 [](DataFolder &f, const Workspaces &w) {
                     ASSERT_TRUE(f.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
                 },
                 [](DataFolder &f, const Workspaces &w) {
                     return f.saveDesktop(SaveMode::Temporary, w.c, w.cc);
                 },
                 [](const Workspaces &w) {
                     return QList<StartUp>{w.only(w.A), w.asking(w.C, w.A)};
                 },
                 [](const Workspaces &w) { return w.asking(w.C, w.A); }});
}

TEST(SaveProtocol, FinalSaveMatrix)
{
    faultMatrix({"final save", savedAB,
                 [](DataFolder &f, const Workspaces &w) {
                     return f.saveDesktop(SaveMode::Final, w.c, w.cc);
                 },
                 [](const Workspaces &w) {
                     return QList<StartUp>{w.asking(w.B, w.A), w.only(w.C)};
                 },
                 [](const Workspaces &w) { return w.only(w.C); }});
}

TEST(SaveProtocol, FirstSaveEverMatrix)
{
    faultMatrix({"first save", [](DataFolder &, const Workspaces &) {},
                 [](DataFolder &f, const Workspaces &w) {
                     return f.saveDesktop(SaveMode::Temporary, w.c, w.cc);
                 },
                 [](const Workspaces &w) {
                     return QList<StartUp>{w.only(w.None), w.asking(w.C, w.None)};
                 },
                 [](const Workspaces &w) { return w.asking(w.C, w.None); }});
}

TEST(SaveProtocol, RecoveryYesMatrix)
{
    faultMatrix({"recovery answered Yes", savedAB,
                 [](DataFolder &f, const Workspaces &) { return f.acceptRecovery(); },
                 [](const Workspaces &w) {
                     return QList<StartUp>{w.asking(w.B, w.A), w.only(w.B)};
                 },
                 [](const Workspaces &w) { return w.only(w.B); }});
}

TEST(SaveProtocol, RecoveryNoMatrix)
{
    faultMatrix({"recovery answered No", savedAB,
                 [](DataFolder &f, const Workspaces &) { return f.discardRecovery(); },
                 [](const Workspaces &w) {
                     return QList<StartUp>{w.asking(w.B, w.A), w.only(w.A)};
                 },
                 [](const Workspaces &w) { return w.only(w.A); }});
}

TEST(SaveProtocol, RecoveryPrompt)
{
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    EXPECT_FALSE(folder.hasRecoveryFile());
    EXPECT_TRUE(folder.acceptRecovery().ok()); // nothing to do
    const Workspaces w;
    savedAB(folder, w);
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

TEST(SaveProtocol, FilesOfAnOlderSaveKeepTheirMeaning)
{
    // A recovery file without a kept set (written before sets were kept): "No" removes only
    // the recovery file, and the containers stay.
    QTemporaryDir dir;
    const Workspaces w;
    QDir(dir.path()).mkpath(u"Containers"_s);
    QFile ini(dir.filePath(u"Quillfern.ini"_s)), rec(dir.filePath(u"Quillfern.REC"_s)),
        con(dir.filePath(u"Containers/0.con"_s));
    for (auto [file, bytes] : {std::pair{&ini, writeSettingsFile(w.a)},
                               {&rec, writeSettingsFile(w.b)},
                               {&con, writeContainerFile(w.cb[0])}}) {
        file->open(QIODevice::WriteOnly);
        file->write(bytes);
        file->close();
    }
    const QList<QByteArray> visible{writeContainerFile(w.cb[0])};
    const StartUp s = startUp(dir.path());
    EXPECT_EQ(s,
              (StartUp{true, {writeSettingsFile(w.b), visible}, {writeSettingsFile(w.a), visible}}))
        << describe(s);
}

TEST(SaveProtocol, ARecoveryFileRemovedByHandTakesItsContainersAlong)
{
    QTemporaryDir dir;
    const Workspaces w;
    DataFolder folder(dir.path());
    savedAB(folder, w);
    QFile::remove(folder.recoveryFile());
    EXPECT_EQ(startUp(dir.path()), w.only(w.A));
    EXPECT_EQ(readBytes(dir.filePath(u"Containers/2.con"_s)), writeContainerFile(w.ca[2]));
    expectLayoutKept(dir.path(), dir.path(), Layout::Plain);
}

TEST(SaveProtocol, AStuckJournalIsReadThrough)
{
    // The save committed and stopped; now the folder is read-only, so the journal cannot run.
    // The start-up still loads the committed save as a whole, and saves report why they wait.
    const Workspaces w;
    for (const SaveMode mode : {SaveMode::Temporary, SaveMode::Final}) {
        QTemporaryDir dir;
        {
            DataFolder plain(dir.path());
            savedAB(plain, w);
        }
        // The first crash point after which the journal exists: committed, nothing run yet.
        QTemporaryDir stuck;
        for (int n = 1; !QFile::exists(stuck.filePath(u".quillfern-journal"_s)); ++n) {
            ASSERT_LT(n, 100);
            QDir(stuck.path()).removeRecursively();
            copyFolder(dir.path(), stuck.path());
            FaultyFileSystem crash;
            crash.crashAt(n);
            DataFolder(stuck.path(), crash).saveDesktop(mode, w.c, w.cc);
        }
        const StartUp expected = mode == SaveMode::Temporary ? w.asking(w.C, w.A) : w.only(w.C);

        FaultyFileSystem readOnly;
        readOnly.failFrom(1, EROFS);
        DataFolder folder(stuck.path(), readOnly);
        EXPECT_EQ(folder.hasRecoveryFile(), expected.prompt);
        SettingsData s;
        ASSERT_TRUE(folder.loadSettings(s));
        EXPECT_EQ(writeSettingsFile(s), *expected.no.settings);
        EXPECT_EQ(setBytes(folder.loadContainers().containers), expected.no.set);
        const SaveResult r = folder.saveDesktop(SaveMode::Temporary, w.d, w.cd);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.errors.first().contains(u"Read-only file system"_s))
            << r.errors.first().toStdString();
        EXPECT_FALSE(r.errors.first().contains(u".quillfern"_s));

        // Writable again: the next start finishes the save.
        EXPECT_EQ(startUp(stuck.path()), expected);
    }
}

TEST(SaveProtocol, AForeignOrDamagedJournalDecidesNothing)
{
    const Workspaces w;
    const QByteArray journals[] = {
        "Quillfern save journal 1\nmove\tQuillfern.REC\t../../victim\nend\n",
        "Quillfern save journal 1\nremove\tQuillfern.ini\n", // cut short
        "Quillfern save journal 1\nremove\t/etc/passwd\nend\n",
        "something else entirely\n",
    };
    for (const QByteArray &journal : journals) {
        SCOPED_TRACE(journal.toStdString());
        QTemporaryDir dir;
        DataFolder folder(dir.path());
        savedAB(folder, w);
        QFile f(dir.filePath(u".quillfern-journal"_s));
        f.open(QIODevice::WriteOnly);
        f.write(journal);
        f.close();
        EXPECT_EQ(startUp(dir.path()), w.asking(w.B, w.A));
        EXPECT_FALSE(f.exists());
    }
}
