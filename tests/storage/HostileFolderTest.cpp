// A data folder as a new user's disk can leave it: files that cannot be read, or only in part,
// folders that are not there yet, links, FIFOs and devices. A run of the program on it (the
// prompt answered, the files read, an edit saved, the exit save) never destroys a file it
// could not read, never hangs, tells the user once which file and why, and uses what it could
// read; the next start loads everything that is there.
#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {

// The real file system, with paths that cannot be read (as with no permission, which the
// tests' root user would not feel) and one file read only up to a small limit.
class HostileFileSystem : public LocalFileSystem {
public:
    QSet<QString> denied; // files and folders that cannot be read
    QString capped;       // read only up to `cap` bytes
    qint64 cap = 0;

    std::optional<QStringList> entries(const QString &dir, QString *cause) override
    {
        if (denied.contains(dir)) {
            if (cause) *cause = causeOf(EACCES);
            return std::nullopt;
        }
        return LocalFileSystem::entries(dir, cause);
    }
    ReadResult readFile(const QString &path, qint64 maxBytes) override
    {
        if (denied.contains(path) || denied.contains(QFileInfo(path).path()))
            return {std::nullopt, causeOf(EACCES), false, {}};
        return LocalFileSystem::readFile(path, path == capped ? cap : maxBytes);
    }
};

void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray utf16(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

QStringList names(const QList<ContainerFileData> &set)
{
    QStringList out;
    for (const ContainerFileData &c : set)
        out << c.name;
    return out;
}

struct Folder {
    QString root, data;
    QString path(const QString &relative) const { return root + u'/' + relative; }
    // A final save of A's settings and its three containers, as an earlier run left them.
    void savedA() const
    {
        DataFolder folder(data);
        ASSERT_TRUE(
            folder.saveDesktop(SaveMode::Final, sampleSettings(u"A"_s), sampleContainers(u"A"_s, 3))
                .ok());
    }
};

struct HostileCase {
    const char *name;
    std::function<void(const Folder &, HostileFileSystem &)> prepare;
    // Names of the containers the run loads.
    QStringList loaded;
    // Files (below the root) that hold their bytes through the run.
    QStringList keptAsIs;
    // Files set aside, and the name each is kept under with its bytes.
    QList<std::pair<QString, QString>> setAside;
    // What the user is told about, each once.
    QStringList told;
    // Names of the containers the next start loads.
    QStringList nextStart;
    // Between the edit and the exit save: the share is mounted, the permission given.
    std::function<void(const Folder &, HostileFileSystem &)> meanwhile = nullptr;
    // The button set of the settings the run loads, when it matters.
    const char *buttons = nullptr;
    // What else holds after the run (a FIFO or a link set aside as it is).
    std::function<void(const Folder &)> check = nullptr;
    // How many names a file may be set aside under in the run.
    int setAsideNames = DataFolder::SetAsideNames;
};

// A container file whose header line is damaged, with a note and two shortcuts.
QByteArray damagedHeaderFile()
{
    ContainerFileData c;
    c.name = u"Damaged"_s;
    c.note = u"What the note says"_s;
    for (const QString &path : {u"/home/ada/one.txt"_s, u"/home/ada/two.txt"_s}) {
        LinkRecord l;
        l.linkType = 2;
        l.label = QFileInfo(path).fileName();
        l.path = path;
        c.links.append(l);
    }
    return writeContainerFile(c).replace("[Container]", "[Contaner]");
}

// The file at path cut short a few bytes into the value of its first "[LinkPath]": the
// header is whole, the record is not.
void cutInsideARecord(const QString &path)
{
    QByteArray bytes = readBytes(path);
    const qsizetype at = bytes.indexOf("[LinkPath]\r\n");
    ASSERT_GE(at, 0) << path.toStdString();
    bytes.truncate(at + 15);
    put(path, bytes);
}

// A final save of A's settings and containers, then a temporary save of B's: the recovery
// file holds B, and A's containers are kept for the settings file.
void savedAThenB(const Folder &f)
{
    DataFolder folder(f.data);
    ASSERT_TRUE(
        folder.saveDesktop(SaveMode::Final, sampleSettings(u"A"_s), sampleContainers(u"A"_s, 3))
            .ok());
    ASSERT_TRUE(
        folder.saveDesktop(SaveMode::Temporary, sampleSettings(u"B"_s), sampleContainers(u"B"_s, 2))
            .ok());
}

void expectFifo(const QString &path)
{
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(path), &st), 0) << path.toStdString();
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path.toStdString();
}

void runCase(const HostileCase &c)
{
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const Folder f{dir.path(), dir.filePath(u"data"_s)};
    QDir().mkpath(f.data);
    HostileFileSystem fs;
    c.prepare(f, fs);
    QHash<QString, QByteArray> before;
    for (const QString &file : c.keptAsIs)
        before.insert(file, readBytes(f.path(file)));
    for (const auto &[file, aside] : c.setAside)
        before.insert(file, readBytes(f.path(file)));

    // The run, bounded in time: nothing it opens may block it.
    QElapsedTimer clock;
    clock.start();
    QStringList notices;
    {
        DataFolder folder(f.data, fs);
        folder.setSetAsideNames(c.setAsideNames);
        if (folder.hasRecoveryFile()) notices += folder.acceptRecovery().notices;
        SettingsData s;
        folder.loadSettings(s);
        if (c.buttons) {
            EXPECT_EQ(s.ButtonSet, QString::fromLatin1(c.buttons));
        }
        QList<ContainerFileData> set = folder.loadContainers().containers;
        notices += folder.takeNotices();
        EXPECT_EQ(names(set), c.loaded);
        ContainerFileData edit;
        edit.name = u"edit"_s;
        set.append(edit);
        notices += folder.saveDesktop(SaveMode::Temporary, s, set).notices;
        if (c.meanwhile) c.meanwhile(f, fs);
        const SaveResult exit = folder.saveDesktop(SaveMode::Final, s, set);
        EXPECT_TRUE(exit.ok()) << exit.errors.join(u'\n').toStdString();
        notices += exit.notices;
    }
    EXPECT_LT(clock.elapsed(), 10'000);

    for (const QString &file : c.keptAsIs)
        EXPECT_EQ(readBytes(f.path(file)), before.value(file)) << file.toStdString();
    for (const auto &[file, aside] : c.setAside) {
        EXPECT_TRUE(QFileInfo(f.path(aside)).exists() || QFileInfo(f.path(aside)).isSymLink())
            << aside.toStdString();
        EXPECT_EQ(readBytes(f.path(aside)), before.value(file)) << aside.toStdString();
    }
    for (const QString &file : c.told) {
        const QString path = f.path(file);
        EXPECT_EQ(notices.filter(path).size(), 1)
            << file.toStdString() << " in: " << notices.join(u"\n").toStdString();
    }
    if (c.told.isEmpty()) {
        EXPECT_EQ(notices, QStringList());
    }

    if (c.check) c.check(f);

    DataFolder next(f.data);
    SettingsData s;
    next.loadSettings(s);
    EXPECT_EQ(names(next.loadContainers().containers), c.nextStart);
}

} // namespace

TEST(HostileFolder, NothingThatCouldNotBeReadIsDestroyed)
{
    const QStringList a{u"A-0"_s, u"A-1"_s, u"A-2"_s};
    const QStringList aEdit = a + QStringList{u"edit"_s};
    const QStringList aFiles{u"data/Containers/0.con"_s, u"data/Containers/1.con"_s,
                             u"data/Containers/2.con"_s};
    const HostileCase cases[] = {
        {"Containers a link to a share not mounted yet",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             QDir().rename(f.data + u"/Containers"_s, f.path(u"later"_s));
             QFile::link(f.path(u"share"_s), f.data + u"/Containers"_s);
         },
         {},
         {},
         {},
         {u"data/Containers"_s},
         aEdit,
         [](const Folder &f, HostileFileSystem &) {
             QDir().rename(f.path(u"later"_s), f.path(u"share"_s));
         }},
        {"Containers that cannot be read",
         [](const Folder &f, HostileFileSystem &fs) {
             f.savedA();
             fs.denied << f.data + u"/Containers"_s;
         },
         {},
         aFiles,
         {},
         {u"data/Containers"_s},
         aEdit,
         [](const Folder &, HostileFileSystem &fs) { fs.denied.clear(); }},
        {"a container file that cannot be read",
         [](const Folder &f, HostileFileSystem &fs) {
             f.savedA();
             fs.denied << f.data + u"/Containers/1.con"_s;
         },
         {u"A-0"_s, u"A-2"_s},
         {u"data/Containers/1.con"_s},
         {},
         {u"data/Containers/1.con"_s},
         aEdit},
        {"a container file with a damaged header, a note and two shortcuts",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             put(f.data + u"/Containers/1.con"_s, damagedHeaderFile());
         },
         {u"A-0"_s, u"Damaged"_s, u"A-2"_s},
         {},
         {{u"data/Containers/1.con"_s, u"data/Containers/1.con.damaged"_s}},
         {u"data/Containers/1.con"_s},
         {u"A-0"_s, u"Damaged"_s, u"A-2"_s, u"edit"_s}},
        {"files after a gap in the numbering",
         [](const Folder &f, HostileFileSystem &) {
             const auto set = sampleContainers(u"G"_s, 4);
             put(f.data + u"/Containers/0.con"_s, writeContainerFile(set[0]));
             put(f.data + u"/Containers/1.con"_s, writeContainerFile(set[1]));
             put(f.data + u"/Containers/3.con"_s, writeContainerFile(set[2]));
             put(f.data + u"/Containers/4.con"_s, writeContainerFile(set[3]));
         },
         {u"G-0"_s, u"G-1"_s, u"G-2"_s, u"G-3"_s},
         {},
         {},
         {},
         {u"G-0"_s, u"G-1"_s, u"G-2"_s, u"G-3"_s, u"edit"_s}},
        {"a container file past the read limit",
         [](const Folder &f, HostileFileSystem &fs) {
             f.savedA();
             fs.capped = f.data + u"/Containers/0.con"_s;
             fs.cap = 60;
         },
         a,
         {},
         {{u"data/Containers/0.con"_s, u"data/Containers/0.con.too-large"_s}},
         {u"data/Containers/0.con"_s},
         aEdit},
        {"a settings file that cannot be read",
         [](const Folder &f, HostileFileSystem &fs) {
             f.savedA();
             fs.denied << f.data + u"/Quillfern.ini"_s;
         },
         a,
         {},
         {{u"data/Quillfern.ini"_s, u"data/Quillfern.ini.unreadable"_s}},
         {u"data/Quillfern.ini"_s},
         aEdit},
        // Nowhere to keep it: it stays under its number, not loaded, as a file that cannot be
        // read, and the user's files under the names stay too.
        {"a damaged container file with every name to keep it under taken",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             put(f.data + u"/Containers/1.con"_s, damagedHeaderFile());
             for (const char *name : {"1.con.damaged", "1.con.damaged-2", "1.con.damaged-3"})
                 put(f.data + u"/Containers/"_s + QLatin1String(name), name);
         },
         {u"A-0"_s, u"A-2"_s},
         {u"data/Containers/1.con"_s, u"data/Containers/1.con.damaged"_s,
          u"data/Containers/1.con.damaged-2"_s, u"data/Containers/1.con.damaged-3"_s},
         {},
         {u"data/Containers/1.con"_s},
         {u"A-0"_s, u"Damaged"_s, u"A-2"_s, u"edit"_s},
         nullptr,
         nullptr,
         nullptr,
         3},
        // More links than the system follows: it cannot be read; the chain and the file at its
        // end stay as they are, the first link set aside.
        {"a settings file behind a chain of 41 links",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             QDir().mkpath(f.path(u"chain"_s));
             QFile::rename(f.data + u"/Quillfern.ini"_s, f.path(u"settings.ini"_s));
             QFile::link(f.path(u"settings.ini"_s), f.path(u"chain/40"_s));
             for (int k = 39; k >= 1; --k)
                 QFile::link(f.path(u"chain/%1"_s.arg(k + 1)), f.path(u"chain/%1"_s.arg(k)));
             QFile::link(f.path(u"chain/1"_s), f.data + u"/Quillfern.ini"_s);
         },
         a,
         {u"settings.ini"_s},
         {},
         {u"data/Quillfern.ini"_s},
         aEdit,
         nullptr,
         nullptr,
         [](const Folder &f) {
             EXPECT_EQ(QFileInfo(f.data + u"/Quillfern.ini.unreadable"_s).symLinkTarget(),
                       f.path(u"chain/1"_s));
             for (int k = 1; k <= 40; ++k)
                 EXPECT_TRUE(QFileInfo(f.path(u"chain/%1"_s.arg(k))).isSymLink()) << k;
         }},
        {"a settings file in UTF-16",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             put(f.data + u"/Quillfern.ini"_s, utf16(writeSettingsFile(sampleSettings(u"A"_s))));
         },
         a,
         {},
         {{u"data/Quillfern.ini"_s, u"data/Quillfern.ini.utf-16"_s}},
         {u"data/Quillfern.ini"_s},
         aEdit},
        {"the user's own copies of the settings and recovery files",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             put(f.data + u"/Quillfern.ini.backup"_s, "my settings");
             put(f.data + u"/Quillfern.REC.backup"_s, "my recovery");
             put(f.data + u"/Quillfern.ini.AbC123"_s, "mine as well");
             put(f.data + u"/.quillfern-journal.backup"_s, "my journal");
             put(f.data + u"/.quillfern-0123456789abcdef.settings.backup"_s, "a name like ours");
             put(f.data + u"/Containers/.quillfern-0123456789abcdef/7.con.backup"_s, "mine");
         },
         a,
         {u"data/Quillfern.ini.backup"_s, u"data/Quillfern.REC.backup"_s,
          u"data/Quillfern.ini.AbC123"_s, u"data/.quillfern-journal.backup"_s,
          u"data/.quillfern-0123456789abcdef.settings.backup"_s,
          u"data/Containers/.quillfern-0123456789abcdef/7.con.backup"_s},
         {},
         {},
         aEdit},
        {"a kept set without its recovery file",
         [](const Folder &f, HostileFileSystem &) {
             {
                 DataFolder folder(f.data);
                 ASSERT_TRUE(folder
                                 .saveDesktop(SaveMode::Final, sampleSettings(u"A"_s),
                                              sampleContainers(u"A"_s, 3))
                                 .ok());
                 ASSERT_TRUE(folder
                                 .saveDesktop(SaveMode::Temporary, sampleSettings(u"B"_s),
                                              sampleContainers(u"B"_s, 2))
                                 .ok());
             }
             QFile::remove(f.data + u"/Quillfern.REC"_s);
         },
         {u"B-0"_s, u"B-1"_s},
         {},
         {},
         {},
         {u"B-0"_s, u"B-1"_s, u"edit"_s}},
        {"a settings file that is a FIFO",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             QFile::remove(f.data + u"/Quillfern.ini"_s);
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.data + u"/Quillfern.ini"_s), 0644), 0);
         },
         a,
         {},
         {},
         {u"data/Quillfern.ini"_s},
         aEdit},
        {"a settings file that links to /dev/zero",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             QFile::remove(f.data + u"/Quillfern.ini"_s);
             QFile::link(u"/dev/zero"_s, f.data + u"/Quillfern.ini"_s);
         },
         a,
         {},
         {},
         {u"data/Quillfern.ini"_s},
         aEdit},
        {"a container file cut short inside a record",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             cutInsideARecord(f.data + u"/Containers/1.con"_s);
         },
         a,
         {},
         {{u"data/Containers/1.con"_s, u"data/Containers/1.con.damaged"_s}},
         {u"data/Containers/1.con"_s},
         aEdit},
        {"a settings file cut short inside a record",
         [](const Folder &f, HostileFileSystem &) {
             f.savedA();
             cutInsideARecord(f.data + u"/Quillfern.ini"_s);
         },
         a,
         {},
         {{u"data/Quillfern.ini"_s, u"data/Quillfern.ini.damaged"_s}},
         {u"data/Quillfern.ini"_s},
         aEdit,
         nullptr,
         "Buttons A"},
        // "Yes" to a recovery file that cannot be read keeps the settings file and its own
        // containers.
        {"a recovery file that cannot be read",
         [](const Folder &f, HostileFileSystem &fs) {
             savedAThenB(f);
             fs.denied << f.data + u"/Quillfern.REC"_s;
         },
         a,
         {},
         {{u"data/Quillfern.REC"_s, u"data/Quillfern.REC.unreadable"_s}},
         {u"data/Quillfern.REC"_s},
         aEdit,
         nullptr,
         "Buttons A"},
        {"a recovery file that is a FIFO",
         [](const Folder &f, HostileFileSystem &) {
             savedAThenB(f);
             QFile::remove(f.data + u"/Quillfern.REC"_s);
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.data + u"/Quillfern.REC"_s), 0644), 0);
         },
         a,
         {},
         {},
         {u"data/Quillfern.REC"_s},
         aEdit,
         nullptr,
         "Buttons A",
         [](const Folder &f) { expectFifo(f.data + u"/Quillfern.REC.unreadable"_s); }},
        {"a recovery file that links to /dev/zero",
         [](const Folder &f, HostileFileSystem &) {
             savedAThenB(f);
             QFile::remove(f.data + u"/Quillfern.REC"_s);
             QFile::link(u"/dev/zero"_s, f.data + u"/Quillfern.REC"_s);
         },
         a,
         {},
         {},
         {u"data/Quillfern.REC"_s},
         aEdit,
         nullptr,
         "Buttons A",
         [](const Folder &f) {
             EXPECT_EQ(QFileInfo(f.data + u"/Quillfern.REC.unreadable"_s).symLinkTarget(),
                       u"/dev/zero"_s);
         }},
    };
    for (const HostileCase &c : cases)
        runCase(c);
}

TEST(HostileFolder, AFifoOrDeviceIsSetAsideAsItIs)
{
    for (const bool fifo : {true, false}) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"Quillfern.ini"_s);
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(ini), 0644), 0);
        else
            QFile::link(u"/dev/zero"_s, ini);
        {
            DataFolder folder(dir.path());
            SettingsData s;
            EXPECT_FALSE(folder.loadSettings(s));
            ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, s, {}).ok());
        }
        const QFileInfo aside(ini + u".unreadable"_s);
        if (fifo) {
            struct stat st;
            ASSERT_EQ(::lstat(QFile::encodeName(aside.filePath()), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else {
            EXPECT_EQ(aside.symLinkTarget(), u"/dev/zero"_s);
        }
        EXPECT_TRUE(QFileInfo(ini).isFile());
        EXPECT_FALSE(QFileInfo(ini).isSymLink());
    }
}

// A settings file read in part, with every name to keep it under taken, stays as it is: the
// saves that would replace it (the final save, "Yes" at the prompt) fail, naming it; the
// temporary saves go on.
TEST(HostileFolder, ASettingsFileWithNowhereToBeKeptIsNotReplaced)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Quillfern.ini"_s);
    put(ini, utf16(writeSettingsFile(sampleSettings(u"A"_s))));
    put(ini + u".utf-16"_s, "mine");
    put(ini + u".utf-16-2"_s, "mine too");
    const QByteArray bytes = readBytes(ini);
    {
        DataFolder folder(dir.path());
        folder.setSetAsideNames(2);
        SettingsData s;
        ASSERT_TRUE(folder.loadSettings(s));
        EXPECT_EQ(s.ButtonSet, u"Buttons A"_s);
        const QStringList notices = folder.takeNotices();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(u"it stays as it is and is not replaced"_s))
            << notices[0].toStdString();
        EXPECT_TRUE(folder.saveDesktop(SaveMode::Temporary, s, {}).ok());
        const SaveResult exit = folder.saveDesktop(SaveMode::Final, s, {});
        ASSERT_EQ(exit.errors.size(), 1);
        EXPECT_TRUE(exit.errors[0].contains(u'"' + ini + u'"')) << exit.errors[0].toStdString();
    }
    DataFolder next(dir.path());
    next.setSetAsideNames(2);
    ASSERT_TRUE(next.hasRecoveryFile());
    const SaveResult yes = next.acceptRecovery();
    ASSERT_EQ(yes.errors.size(), 1);
    EXPECT_TRUE(yes.errors[0].contains(u'"' + ini + u'"')) << yes.errors[0].toStdString();
    EXPECT_EQ(readBytes(ini), bytes);
    EXPECT_EQ(readBytes(ini + u".utf-16"_s), "mine");
    EXPECT_EQ(readBytes(ini + u".utf-16-2"_s), "mine too");
}

// A link in place of the settings file is written through: the link stays, and its target
// is replaced atomically, keeping its permissions.
TEST(HostileFolder, ALinkedSettingsFileIsWrittenThroughToItsTarget)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"data"_s),
                  target = dir.filePath(u"dotfiles/Quillfern.ini"_s);
    QDir().mkpath(data);
    put(target, writeSettingsFile(sampleSettings(u"A"_s)));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    QFile::link(target, data + u"/Quillfern.ini"_s);
    const auto inode = [](const QString &path) {
        struct stat st;
        return ::stat(QFile::encodeName(path), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode(target);
    {
        DataFolder folder(data);
        SettingsData s;
        ASSERT_TRUE(folder.loadSettings(s));
        EXPECT_EQ(s.ButtonSet, u"Buttons A"_s);
        ASSERT_TRUE(folder.saveDesktop(SaveMode::Final, sampleSettings(u"B"_s), {}).ok());
    }
    EXPECT_TRUE(QFileInfo(data + u"/Quillfern.ini"_s).isSymLink());
    EXPECT_EQ(QFileInfo(data + u"/Quillfern.ini"_s).symLinkTarget(), target);
    EXPECT_EQ(readBytes(target), writeSettingsFile(sampleSettings(u"B"_s)));
    EXPECT_NE(inode(target), before); // a new file renamed over it, never written in place
    EXPECT_EQ(QFile::permissions(target) & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    // So does the recovery file when it is taken over at the prompt.
    {
        DataFolder folder(data);
        ASSERT_TRUE(folder.saveDesktop(SaveMode::Temporary, sampleSettings(u"C"_s), {}).ok());
    }
    DataFolder folder(data);
    ASSERT_TRUE(folder.hasRecoveryFile());
    ASSERT_TRUE(folder.acceptRecovery().ok());
    EXPECT_TRUE(QFileInfo(data + u"/Quillfern.ini"_s).isSymLink());
    EXPECT_EQ(readBytes(target), writeSettingsFile(sampleSettings(u"C"_s)));
}

// What a file without its header holds is loaded as a container of its own.
TEST(HostileFolder, WhatADamagedContainerFileHoldsIsLoaded)
{
    QTemporaryDir dir;
    put(dir.filePath(u"Containers/0.con"_s), damagedHeaderFile());
    DataFolder folder(dir.path());
    const ContainerSet set = folder.loadContainers();
    ASSERT_EQ(set.containers.size(), 1);
    EXPECT_EQ(set.containers[0].note, u"What the note says\r\n"_s);
    EXPECT_EQ(set.containers[0].links.size(), 2);
    EXPECT_EQ(set.containers[0].parent, -1);
}

// Something of the user's under a name the saves need, or a journal that cannot be read: every
// save fails with a message that names that file and the cause, and the thing stays as it is.
TEST(HostileFolder, WhatStandsInTheWayOfASaveIsNamed)
{
    struct Case {
        const char *name;
        const char *in; // below the data folder
        std::function<void(const QString &path, HostileFileSystem &)> prepare;
        QString cause;
        bool finalToo = true; // a final save needs it as well
    };
    const Case cases[] = {
        {"a FIFO for a journal", ".quillfern-journal",
         [](const QString &path, HostileFileSystem &) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0644), 0);
         },
         u"Not a regular file"_s},
        {"a folder for a journal", ".quillfern-journal",
         [](const QString &path, HostileFileSystem &) { QDir().mkpath(path + u"/inside"_s); },
         causeOf(EISDIR)},
        {"a link to /dev/zero for a journal", ".quillfern-journal",
         [](const QString &path, HostileFileSystem &) { QFile::link(u"/dev/zero"_s, path); },
         u"Not a regular file"_s},
        {"a journal that cannot be read", ".quillfern-journal",
         [](const QString &path, HostileFileSystem &fs) {
             put(path, "whatever it holds");
             fs.denied << path;
         },
         causeOf(EACCES)},
        {"a file of the user's where the kept set goes", "Containers/.quillfern-kept",
         [](const QString &path, HostileFileSystem &) { put(path, "mine"); }, causeOf(ENOTDIR),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Folder f{dir.path(), dir.filePath(u"data"_s)};
        f.savedA();
        const QString path = f.data + u'/' + QLatin1String(c.in);
        HostileFileSystem fs;
        c.prepare(path, fs);
        const QByteArray settings = readBytes(f.data + u"/Quillfern.ini"_s);
        DataFolder folder(f.data, fs);
        SettingsData s;
        folder.loadSettings(s);
        folder.loadContainers();
        QList<SaveMode> modes{SaveMode::Temporary};
        if (c.finalToo) modes << SaveMode::Final;
        for (const SaveMode mode : modes) {
            const QString errors =
                folder.saveDesktop(mode, sampleSettings(u"B"_s), sampleContainers(u"B"_s, 2))
                    .errors.join(u'\n');
            EXPECT_TRUE(errors.contains(u'"' + path + u'"')) << errors.toStdString();
            EXPECT_TRUE(errors.contains(c.cause)) << errors.toStdString();
        }
        EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
        EXPECT_EQ(readBytes(f.data + u"/Quillfern.ini"_s), settings);
    }
}
