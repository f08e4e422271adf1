#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// Every start-up is tried on a copy, so that the folder stays as the run under test left it.
StartUp startUp(const QString &dataPath)
{
    StartUp s;
    {
        QTemporaryDir copy(scratchRoot());
        copyFolder(dataPath, copy.path());
        s.prompt = DataFolder(copy.path()).hasRecoveryFile();
    }
    s.yes = loadAfter(dataPath, s.prompt, true);
    s.no = s.prompt ? loadAfter(dataPath, true, false) : s.yes;
    return s;
}

// A start of the program: the prompt answered, the files read.
void startRun(DataFolder &folder, bool yes = true)
{
    if (folder.hasRecoveryFile()) yes ? folder.acceptRecovery() : folder.discardRecovery();
    SettingsData s;
    folder.loadSettings(s);
    folder.loadContainers();
}

// Workspaces told apart by their contents and their number of containers.
struct Workspaces {
    SettingsData a = sampleSettings(u"A"_s), b = sampleSettings(u"B"_s), c = sampleSettings(u"C"_s),
                 d = sampleSettings(u"D"_s);
    QList<ContainerFileData> ca = sampleContainers(u"A"_s, 3), cb = sampleContainers(u"B"_s, 2),
                             cc = sampleContainers(u"C"_s, 4), cd = sampleContainers(u"D"_s, 1);
    Loaded A = loaded(&a, ca), B = loaded(&b, cb), C = loaded(&c, cc), D = loaded(&d, cd),
           None = loaded(nullptr, {});
    // A's containers with one of them moved, one removed, one added.
    QList<ContainerFileData> caMoved = [this] {
        QList<ContainerFileData> c = ca;
        c[1].left = *c[1].left + 15;
        return c;
    }();
    QList<ContainerFileData> caLastRemoved = ca.mid(0, 2);
    QList<ContainerFileData> caMiddleRemoved = [this] {
        QList<ContainerFileData> c = ca;
        c.removeAt(1);
        c[1].parent = 0;
        return c;
    }();
    QList<ContainerFileData> caAdded = ca + sampleContainers(u"N"_s, 1);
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
        // The user's own copies, whose names only look like names of ours.
        put(data + u"/Quillfern.ini.backup"_s, "my settings");
        put(data + u"/Quillfern.REC.backup"_s, "my recovery");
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
        EXPECT_EQ(readBytes(data + u"/Quillfern.ini.backup"_s), "my settings");
        EXPECT_EQ(readBytes(data + u"/Quillfern.REC.backup"_s), "my recovery");
        foreign = {u"readme.txt"_s,           u"notes.con"_s,           u"old"_s, u"my notes.txt"_s,
                   u"Quillfern.ini.backup"_s, u"Quillfern.REC.backup"_s};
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

struct MatrixCase {
    const char *name;
    // The state the step meets, saved by the same run (the folder object) as the step.
    std::function<void(DataFolder &, const Workspaces &)> before;
    std::function<SaveResult(DataFolder &, const Workspaces &)> step;
    // What a start-up finds without a fault, given what it found before the step.
    std::function<StartUp(const Workspaces &, const StartUp &old)> done;
    // Without a fault, when the record carries the bytes: the files the step writes, as a
    // reader names them, and at most this many sync calls (unchecked when empty or negative).
    QStringList writes = {};
    int maxSyncs = -1;
    // The step answers the recovery prompt: the run reads the files after it.
    bool atStart = false;
};

// Saves whose record carries the bytes, and saves that write every file on its own.
constexpr qint64 Limits[] = {DataFolder::JournalDataLimit, 0};

QStringList visibleNames(const QString &data, const QStringList &written)
{
    static const QRegularExpression visible(
        QStringLiteral("^(Quillfern\\.(ini|REC)|Containers/[0-9]+\\.con)$"));
    QStringList names;
    for (const QString &path : written) {
        const QString name = QDir(data).relativeFilePath(path);
        if (visible.match(name).hasMatch()) names << name;
    }
    return names;
}

// Runs the step once without faults to count its operations, then once per operation with
// that operation crashing or failing, in every layout and both ways of committing. After each
// run a start-up must load one save's settings with that same save's containers (as before
// the step, or as after it), a failure must be named by its cause and by no hidden name of
// ours, and the next save (after a crash: of the next run) must work and leave the folder tidy.
void faultMatrix(const MatrixCase &m)
{
    const Workspaces w;
    for (Layout layout : {Layout::Plain, Layout::ForeignFiles, Layout::LinkedContainers}) {
        for (qint64 limit : Limits) {
            SCOPED_TRACE(std::string(m.name) + ", layout " + std::to_string(int(layout)) +
                         (limit ? ", bytes in the record" : ", files on their own"));
            int total = 0;
            {
                QTemporaryDir root(scratchRoot());
                const QString data = makeDataFolder(root.path(), layout);
                StartUp old;
                {
                    FaultyFileSystem counting;
                    DataFolder folder(data, counting);
                    folder.setJournalDataLimit(limit);
                    m.before(folder, w);
                    old = startUp(data);
                    counting.arm();
                    const SaveResult r = m.step(folder, w);
                    ASSERT_TRUE(r.ok()) << r.errors.join(u'\n').toStdString();
                    total = counting.operations();
                    if (!m.writes.isEmpty() && limit) {
                        EXPECT_EQ(visibleNames(data, counting.written), m.writes);
                    }
                    if (m.maxSyncs >= 0 && limit) {
                        EXPECT_LE(counting.syncs, m.maxSyncs);
                    }
                }
                const StartUp s = startUp(data);
                EXPECT_EQ(s, m.done(w, old)) << describe(s);
                expectLayoutKept(root.path(), data, layout);
            }
            ASSERT_GT(total, 0);
            for (Fault fault : {Fault::Crash, Fault::Fail}) {
                for (int n = 1; n <= total; ++n) {
                    SCOPED_TRACE(
                        (fault == Fault::Crash ? "crash at operation " : "failure of operation ") +
                        std::to_string(n) + " of " + std::to_string(total));
                    QTemporaryDir root(scratchRoot());
                    const QString data = makeDataFolder(root.path(), layout);
                    auto faulty = std::make_unique<FaultyFileSystem>();
                    auto folder = std::make_unique<DataFolder>(data, *faulty);
                    folder->setJournalDataLimit(limit);
                    m.before(*folder, w);
                    const StartUp old = startUp(data);
                    faulty->arm();
                    if (fault == Fault::Crash)
                        faulty->crashAt(n);
                    else
                        faulty->failAt(n, ENOSPC);
                    const SaveResult r = m.step(*folder, w);
                    if (fault == Fault::Fail) {
                        EXPECT_TRUE(!r.ok() || !r.warnings.isEmpty())
                            << "a failure went unreported";
                        for (const QString &text : r.errors + r.warnings) {
                            EXPECT_TRUE(text.contains(u"No space left on device"_s))
                                << text.toStdString();
                            EXPECT_FALSE(text.contains(u".quillfern"_s)) << text.toStdString();
                        }
                    }
                    const StartUp s = startUp(data);
                    EXPECT_TRUE(s == old || s == m.done(w, old)) << describe(s);

                    // The next save tries again, and succeeds: in the same run after a
                    // failure, in the next run after a crash.
                    if (fault == Fault::Crash) {
                        folder.reset();
                        folder = std::make_unique<DataFolder>(data);
                        folder->setJournalDataLimit(limit);
                        startRun(*folder);
                    } else {
                        faulty->disarm();
                        if (m.atStart) startRun(*folder);
                    }
                    const SaveResult next = folder->saveDesktop(SaveMode::Temporary, w.d, w.cd);
                    EXPECT_TRUE(next.ok()) << next.errors.join(u'\n').toStdString();
                    folder.reset();
                    const StartUp after = startUp(data);
                    EXPECT_TRUE(after.prompt);
                    EXPECT_EQ(after.yes, w.D) << describe(after);
                    expectLayoutKept(root.path(), data, layout);
                }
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
                 [](const Workspaces &w, const StartUp &) { return w.asking(w.C, w.A); }});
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
                 [](const Workspaces &w, const StartUp &) { return w.asking(w.C, w.A); }});
}

TEST(SaveProtocol, FinalSaveMatrix)
{
    faultMatrix({"final save", savedAB,
                 [](DataFolder &f, const Workspaces &w) {
                     return f.saveDesktop(SaveMode::Final, w.c, w.cc);
                 },
                 [](const Workspaces &w, const StartUp &) { return w.only(w.C); }});
}

TEST(SaveProtocol, FirstSaveEverMatrix)
{
    faultMatrix({"first save", [](DataFolder &, const Workspaces &) {},
                 [](DataFolder &f, const Workspaces &w) {
                     return f.saveDesktop(SaveMode::Temporary, w.c, w.cc);
                 },
                 [](const Workspaces &w, const StartUp &) { return w.asking(w.C, w.None); }});
}

TEST(SaveProtocol, RecoveryYesMatrix)
{
    faultMatrix({"recovery answered Yes",
                 savedAB,
                 [](DataFolder &f, const Workspaces &) { return f.acceptRecovery(); },
                 [](const Workspaces &w, const StartUp &) { return w.only(w.B); },
                 {},
                 -1,
                 true});
}

TEST(SaveProtocol, RecoveryNoMatrix)
{
    faultMatrix({"recovery answered No",
                 savedAB,
                 [](DataFolder &f, const Workspaces &) { return f.discardRecovery(); },
                 [](const Workspaces &w, const StartUp &) { return w.only(w.A); },
                 {},
                 -1,
                 true});
}

// A save writes only what changed since the run last read or wrote it, and whatever changed
// on disk behind its back; the recovery file always. Each case also runs through every crash
// and failure point.
TEST(SaveProtocol, IncrementalSaveMatrix)
{
    // After a final save of A and a temporary one of the same A: the steady state of editing.
    const auto savedAA = [](DataFolder &f, const Workspaces &w) {
        ASSERT_TRUE(f.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
        ASSERT_TRUE(f.saveDesktop(SaveMode::Temporary, w.a, w.ca).ok());
    };
    const auto savedA = [](DataFolder &f, const Workspaces &w) {
        ASSERT_TRUE(f.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
    };
    // A saved by an earlier run; this run knows the files only from reading them.
    const auto loadedA = [](DataFolder &f, const Workspaces &w) {
        {
            DataFolder earlier(f.dataPath());
            ASSERT_TRUE(earlier.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
        }
        startRun(f);
    };
    const auto saving = [](QList<ContainerFileData> Workspaces::*set) {
        return [set](DataFolder &f, const Workspaces &w) {
            return f.saveDesktop(SaveMode::Temporary, w.a, w.*set);
        };
    };
    const auto asking = [](QList<ContainerFileData> Workspaces::*set) {
        return [set](const Workspaces &w, const StartUp &) {
            return w.asking(loaded(&w.a, w.*set), w.A);
        };
    };
    const QString rec = u"Quillfern.REC"_s;
    const MatrixCase cases[] = {
        {"nothing changed", savedAA, saving(&Workspaces::ca), asking(&Workspaces::ca), {rec}, 2},
        {"one container moved",
         savedAA,
         saving(&Workspaces::caMoved),
         asking(&Workspaces::caMoved),
         {rec, u"Containers/1.con"_s},
         4},
        {"the last container deleted",
         savedAA,
         saving(&Workspaces::caLastRemoved),
         asking(&Workspaces::caLastRemoved),
         {rec},
         2},
        {"a container in the middle deleted",
         savedAA,
         saving(&Workspaces::caMiddleRemoved),
         asking(&Workspaces::caMiddleRemoved),
         {rec, u"Containers/1.con"_s},
         4},
        {"one container added",
         savedAA,
         saving(&Workspaces::caAdded),
         asking(&Workspaces::caAdded),
         {rec, u"Containers/3.con"_s},
         4},
        {"one container moved, first after the final save",
         savedA,
         saving(&Workspaces::caMoved),
         asking(&Workspaces::caMoved),
         {rec, u"Containers/1.con"_s},
         4},
        {"nothing changed since the files were read",
         loadedA,
         saving(&Workspaces::ca),
         asking(&Workspaces::ca),
         {rec},
         2},
        {"one container moved since the files were read",
         loadedA,
         saving(&Workspaces::caMoved),
         asking(&Workspaces::caMoved),
         {rec, u"Containers/1.con"_s},
         4},
        {"a file removed and one changed behind the program's back",
         [savedA](DataFolder &f, const Workspaces &w) {
             savedA(f, w);
             QFile::remove(f.containersFolder() + u"/2.con"_s);
             QFile changed(f.containersFolder() + u"/1.con"_s);
             changed.open(QIODevice::WriteOnly);
             changed.write(writeContainerFile(w.cd[0]));
         },
         saving(&Workspaces::ca),
         [](const Workspaces &w, const StartUp &old) {
             // "No" keeps what stood there at the save: the file as someone else left it.
             return StartUp{true, w.A, old.yes};
         },
         {rec, u"Containers/1.con"_s, u"Containers/2.con"_s},
         4},
    };
    for (const MatrixCase &c : cases)
        faultMatrix(c);
}

// A save puts on the disk the files it wrote and the folders it named them in, each on its
// own, and nothing else of the disk: a temporary save carrying its bytes in the journal waits
// only for the journal (at most three syncs); a final save, and a large one before its record,
// sync each file of theirs.
TEST(SaveProtocol, ASaveSyncsOnlyItsOwnFiles)
{
    const Workspaces w;
    QList<ContainerFileData> caLarge = w.ca;
    for (int k = 0; k < 6000; ++k) {
        LinkRecord l;
        l.linkType = 2;
        l.path = u"/home/user/Documents/a file with a long name %1.odt"_s.arg(k);
        l.label = u"a file with a long name %1"_s.arg(k);
        caLarge[1].links.append(l);
    }
    struct Case {
        const char *name;
        SaveMode before; // the save the run made just before
        SaveMode mode;
        const QList<ContainerFileData> Workspaces::*changed; // nullptr: the large set
    };
    const Case cases[] = {
        {"temporary, nothing changed", SaveMode::Temporary, SaveMode::Temporary, &Workspaces::ca},
        {"temporary, one container moved", SaveMode::Temporary, SaveMode::Temporary,
         &Workspaces::caMoved},
        {"temporary after a final save", SaveMode::Final, SaveMode::Temporary,
         &Workspaces::caMoved},
        {"temporary, one large container", SaveMode::Temporary, SaveMode::Temporary, nullptr},
        {"final, nothing changed", SaveMode::Temporary, SaveMode::Final, &Workspaces::ca},
        {"final, one container moved", SaveMode::Temporary, SaveMode::Final, &Workspaces::caMoved},
        {"final after a final save, nothing changed", SaveMode::Final, SaveMode::Final,
         &Workspaces::ca},
        {"final after a final save, one container moved", SaveMode::Final, SaveMode::Final,
         &Workspaces::caMoved},
        {"final, one large container", SaveMode::Temporary, SaveMode::Final, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root(scratchRoot());
        const QString data = root.path();
        FaultyFileSystem counting;
        DataFolder folder(data, counting);
        ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, w.a, w.ca).ok());
        ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.a, w.ca).ok());
        ASSERT_TRUE(folder.saveDesktop(c.before, w.a, w.ca).ok());
        counting.arm();
        const QList<ContainerFileData> &set = c.changed ? w.*c.changed : caLarge;
        ASSERT_TRUE(folder.saveDesktop(c.mode, w.a, set).ok());
        EXPECT_EQ(loadAfter(data, c.mode == SaveMode::Temporary, true), loaded(&w.a, set));

        if (c.mode == SaveMode::Temporary && c.changed) {
            EXPECT_LE(counting.syncs, 3);
            continue;
        }
        // Every file of the workspace that the save wrote is on the disk, by itself.
        for (const QString &name : visibleNames(data, counting.written))
            EXPECT_TRUE(counting.syncedFiles.contains(data + u'/' + name)) << name.toStdString();
        // Only the program's own files and folders are synced.
        for (const QString &path : counting.syncedFiles)
            EXPECT_TRUE(path.startsWith(data + u'/')) << path.toStdString();
        for (const QString &path : counting.syncedDirs)
            EXPECT_TRUE(path == data || path.startsWith(data + u"/Containers"_s))
                << path.toStdString();
        if (c.mode == SaveMode::Final) {
            // The container files the save moved or wrote into place are synced too.
            EXPECT_TRUE(counting.syncedDirs.contains(data + u"/Containers"_s));
            EXPECT_TRUE(counting.syncedDirs.contains(data));
        }
    }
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

// The kept files say which settings file they belong to; without the recovery file, or beside
// a settings file they do not belong to, they change no container.
TEST(SaveProtocol, AKeptSetActsOnlyForTheFilesItBelongsTo)
{
    const Workspaces w;
    const Loaded settingsAWithContainersB = loaded(&w.a, w.cb);
    {
        // The recovery file removed by hand.
        QTemporaryDir dir;
        {
            DataFolder folder(dir.path());
            savedAB(folder, w);
        }
        QFile::remove(dir.filePath(u"Quillfern.REC"_s));
        EXPECT_EQ(startUp(dir.path()), w.only(settingsAWithContainersB));
        // The next run's first edit begins a kept set of its own.
        DataFolder folder(dir.path());
        startRun(folder);
        ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, w.c, w.cc).ok());
        const StartUp s = startUp(dir.path());
        EXPECT_EQ(s, w.asking(w.C, settingsAWithContainersB)) << describe(s);
    }
    {
        // The settings file replaced by another one while the recovery file stayed: "No"
        // drops the recovery file and leaves the containers.
        QTemporaryDir dir;
        {
            DataFolder folder(dir.path());
            savedAB(folder, w);
        }
        QFile ini(dir.filePath(u"Quillfern.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(writeSettingsFile(w.d));
        ini.close();
        EXPECT_EQ(startUp(dir.path()), w.asking(w.B, loaded(&w.d, w.cb)));
    }
}

// The whole records of the journal, as written: a torn record at its end is none of them.
QByteArray journalRecords(const QString &data)
{
    const auto records = readJournal(readBytes(data + u"/.quillfern-journal"_s));
    QByteArray whole;
    if (records)
        for (const Journal &r : *records)
            whole += writeJournal(r);
    return whole;
}

TEST(SaveProtocol, AStuckJournalIsReadThrough)
{
    // The save committed and stopped; now the folder is read-only, so the journal cannot run.
    // The start-up still loads the committed save as a whole, and saves report why they wait.
    const Workspaces w;
    for (const qint64 limit : Limits) {
        for (const SaveMode mode : {SaveMode::Temporary, SaveMode::Final}) {
            SCOPED_TRACE(std::to_string(limit) + (mode == SaveMode::Final ? " final" : " temp"));
            // The first crash point after which the save's record is whole: committed,
            // nothing run yet.
            QTemporaryDir stuck(scratchRoot());
            for (int n = 1;; ++n) {
                ASSERT_LT(n, 100);
                QDir(stuck.path()).removeRecursively();
                QDir().mkpath(stuck.path());
                FaultyFileSystem crash;
                crash.disarm();
                DataFolder folder(stuck.path(), crash);
                folder.setJournalDataLimit(limit);
                savedAB(folder, w);
                const QByteArray before = journalRecords(stuck.path());
                crash.arm();
                crash.crashAt(n);
                folder.saveDesktop(mode, w.c, w.cc);
                // A record appended, or a journal of the save's record alone in its place.
                const QByteArray after = journalRecords(stuck.path());
                if (!after.isEmpty() && after != before) break;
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
}

TEST(SaveProtocol, AForeignOrDamagedJournalDecidesNothing)
{
    const Workspaces w;
    const QByteArray whole = writeJournal({{JournalStep::Write, u"Quillfern.ini"_s, {}, "x"}});
    QByteArray wrongSum = whole;
    wrongSum[wrongSum.size() - 3] = wrongSum[wrongSum.size() - 3] == 'a' ? 'b' : 'a';
    const QByteArray journals[] = {
        "Quillfern save journal 1\nmove\tQuillfern.REC\t../../victim\nend\n",
        "Quillfern save journal 1\nremove\tQuillfern.ini\n", // cut short
        "Quillfern save journal 1\nremove\t/etc/passwd\nend\n",
        "something else entirely\n",
        whole.left(whole.size() - 5), // a record cut short by a crash
        wrongSum,
        writeJournal({{JournalStep::Write, u"../elsewhere"_s, {}, "x"}}),
    };
    for (const QByteArray &journal : journals) {
        SCOPED_TRACE(journal.toStdString());
        QTemporaryDir dir;
        {
            DataFolder folder(dir.path());
            savedAB(folder, w);
        }
        QFile f(dir.filePath(u".quillfern-journal"_s));
        f.open(QIODevice::WriteOnly);
        f.write(journal);
        f.close();
        EXPECT_EQ(startUp(dir.path()), w.asking(w.B, w.A));
        DataFolder(dir.path()).hasRecoveryFile();
        EXPECT_FALSE(f.exists());
    }
}
