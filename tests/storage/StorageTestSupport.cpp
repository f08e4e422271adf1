/*
 * Helpers shared by the storage tests: locating and reading fixtures, converting text to CR LF,
 * copying folder trees, and building the workspace data that the golden fixtures hold and smaller
 * tagged samples. FaultyFileSystem wraps a LocalFileSystem and forwards every call to it. Each
 * call that changes the disk first goes through step(), which counts it while armed and decides
 * whether it fails, crashes or goes ahead. Read calls are never counted and only stop working once
 * a crash has happened.
 */
#include "StorageTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

using namespace storage;
using namespace Qt::StringLiterals;

namespace storagetest {

// The QUILLFERN_TEST_DATA environment variable overrides the compiled-in source data folder;
// either way "/storage/" plus the relative path is appended.
QString fixturePath(const QString &relative)
{
    const char *root = std::getenv("QUILLFERN_TEST_DATA");
    return QString::fromLocal8Bit(root ? root : QUILLFERN_SOURCE_TEST_DATA) + u"/storage/"_s +
           relative;
}

QByteArray readBytes(const QString &path)
{
    // A file that cannot be opened yields empty bytes, the same as an empty file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray crlf(const QByteArray &text)
{
    // Every LF becomes CR LF, so text that already holds CR LF would end up with CR CR LF.
    QByteArray out = text;
    out.replace("\n", "\r\n");
    return out;
}

void copyTree(const QString &from, const QString &to)
{
    // Copies recursively; failures of mkpath and of each copy are ignored, and QFile::copy does
    // not overwrite a target that already exists.
    QDir().mkpath(to);
    const QDir src(from);
    for (const QFileInfo &fi : src.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            copyTree(fi.filePath(), to + u'/' + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + u'/' + fi.fileName());
    }
}

namespace {
// The same picture record goes into both the golden settings and the golden containers.
PictureRecord goldenPicture()
{
    PictureRecord p;
    p.locked = false;
    p.left = 600.5;
    p.top = 0.5;
    p.width = 2400;
    p.height = 1800;
    p.path = u"/home/ada/Pictures/cat.png"_s;
    return p;
}
} // namespace

// Must match golden/Quillfern.ini byte for byte, since GoldenFileByteForByte compares the writer's
// output of this value with that fixture; a change here needs the same change in the fixture.
SettingsData goldenSettings()
{
    SettingsData s;
    s.version = u"[1.05]"_s;
    s.windowState = 2;
    s.x = 1200;
    s.y = -100;
    s.w = 10065;
    s.h = 7560.5;
    s.locked = true;
    s.Wallpaper = u"/home/ada/Pictures/Plain White On Blue.jpg"_s;
    s.WallpaperStretch = true;
    s.mnuRSSSearchItem[0] = u"linux"_s;
    s.mnuRSSSearchItem[1] = u"café"_s;
    s.pictures.append(goldenPicture());

    ReminderRecord r;
    r.left = 3000;
    r.top = 4000;
    r.date = u"24/12/2025"_s;
    r.time = u"18:00"_s;
    r.text = u"Buy candles\r\nand a tree"_s;
    r.imagePath = u"/opt/quillfern/alarmclock.gif"_s;
    s.reminders.append(r);

    LinkRecord web;
    web.size = 10;
    web.left = 100;
    web.top = 400;
    web.label = u"Quillfern Home Page"_s;
    web.linkType = 1;
    web.path = u"https://example.org/quillfern"_s;
    s.links.append(web);

    LinkRecord folder;
    folder.size = 12;
    folder.left = 100;
    folder.top = 700;
    folder.label = u"Notes folder"_s;
    folder.linkType = 2;
    folder.path = u"@/home/ada/notes"_s;
    folder.param = u"--new-window"_s;
    folder.color = 255;
    folder.bold = true;
    folder.confirm = true;
    folder.icon = u"/usr/share/icons/notes.png"_s;
    folder.tags = u"work,daily"_s;
    folder.exclusive = u"daily"_s;
    s.links.append(folder);
    return s;
}

QList<ContainerFileData> goldenContainers()
{
    ContainerFileData feed;
    feed.version = u"[1.05]"_s;
    feed.IsRSS = true;
    feed.parent = -1;
    feed.rssTitle = u"Example feed"_s;
    feed.name = u"Example feed"_s;
    feed.backColor = 0x954815;
    feed.foreColor = 0xFFFFFF;
    feed.Icon = u"/home/ada/.local/share/Quillfern/favicon.ico"_s;
    feed.CopyPath = u"https://example.org/feed.xml"_s;
    feed.note = u"\r\n"_s; // an empty note is one empty line
    feed.folded = true;
    feed.Detached = true;
    feed.DetachedX = 15000;
    feed.DetachedY = 2000;
    feed.left = 4000;
    feed.top = 300;
    feed.width = 3500;
    feed.height = 4000;

    ContainerFileData box;
    box.version = u"[1.05]"_s;
    box.parent = 0;
    box.name = u"Projects — 2025"_s;
    box.backColor = 0x954815;
    box.foreColor = 0xFFFFFF;
    box.Icon = u"/usr/share/icons/folder.png"_s;
    box.CopyPath = u"/home/ada/projects"_s;
    box.RefreshOnExpand = true;
    box.noteOn = true;
    // The note holds an "[END Note]" line, which the storage must keep as note text rather than as
    // the end of the note.
    box.note = u"First line\r\n[END Note]\r\nlast line\r\n"_s;
    box.left = 120;
    box.top = -0.25;
    box.width = 3000;
    box.height = 2512.75;
    box.pictures.append(goldenPicture());
    LinkRecord cmd;
    cmd.size = 9;
    cmd.left = 240;
    cmd.top = 360;
    cmd.label = u"Two\nlines"_s;
    cmd.linkType = 2;
    cmd.path = u"/usr/bin/xterm"_s;
    cmd.param = u"-e top"_s;
    cmd.command = 1;
    cmd.tags = u"tools"_s;
    box.links.append(cmd);
    return {feed, box};
}

// Every text field carries the tag, so workspaces saved from different samples differ in their
// bytes.
SettingsData sampleSettings(const QString &tag)
{
    SettingsData s;
    s.windowState = 0;
    s.x = 100;
    s.y = 200;
    s.w = 9000;
    s.h = 7000;
    s.ButtonSet = u"Buttons "_s + tag;
    LinkRecord l;
    l.size = 10;
    l.left = 50;
    l.top = 60;
    l.label = u"Link "_s + tag;
    l.linkType = 2;
    l.path = u"/tmp/"_s + tag;
    s.links.append(l);
    return s;
}

QList<ContainerFileData> sampleContainers(const QString &tag, int containerCount)
{
    QList<ContainerFileData> list;
    for (int i = 0; i < containerCount; ++i) {
        ContainerFileData c;
        // The first two containers are top level and each later one sits in the one before it;
        // with containerCount 4 the parents are -1, -1, 1, 2.
        c.parent = qint16(i >= 2 ? i - 1 : -1);
        c.name = u"%1-%2"_s.arg(tag).arg(i);
        c.backColor = 1;
        c.foreColor = 2;
        c.note = u"Note of "_s + c.name;
        c.left = 10 * i;
        c.top = 20 * i;
        c.width = 3000;
        c.height = 2000;
        LinkRecord l;
        l.size = 10;
        l.left = 1;
        l.top = 2;
        l.label = c.name;
        l.linkType = 1;
        l.path = u"https://example.org/"_s + c.name;
        c.links.append(l);
        list.append(c);
    }
    return list;
}

// Order of checks: after a crash every call fails; when disarmed nothing is counted; otherwise the
// count is raised first, so the first operation is 1. A crash wins over a failure at the same
// number. failFrom only applies when greater than 0, so failFrom(3) fails operations 3, 4 and
// onward while failFrom(0) fails none.
bool FaultyFileSystem::step(QString *cause, bool *partial)
{
    if (m_dead) {
        if (cause) *cause = u"(after the crash)"_s;
        return false;
    }
    if (!m_armed) return true;
    ++m_count;
    if (m_count == m_crashAt) {
        m_dead = true;
        if (partial) *partial = true;
        if (cause) *cause = u"(crash)"_s;
        return false;
    }
    if (m_count == m_failAt || (m_failFrom > 0 && m_count >= m_failFrom)) {
        if (cause) *cause = storage::causeOf(m_errno);
        return false;
    }
    return true;
}

bool FaultyFileSystem::exists(const QString &path)
{
    // Queries never fault; they only report nothing once the process is taken as dead.
    return !m_dead && m_real.exists(path);
}
bool FaultyFileSystem::isDir(const QString &path)
{
    return !m_dead && m_real.isDir(path);
}
bool FaultyFileSystem::isSymLink(const QString &path)
{
    return !m_dead && m_real.isSymLink(path);
}
std::optional<FileStamp> FaultyFileSystem::stamp(const QString &path)
{
    if (m_dead) return std::nullopt;
    return m_real.stamp(path);
}
std::optional<QStringList> FaultyFileSystem::entries(const QString &dir, QString *cause)
{
    if (m_dead) return std::nullopt;
    return m_real.entries(dir, cause);
}
ReadResult FaultyFileSystem::readFile(const QString &path, qint64 maxBytes)
{
    if (m_dead) return {};
    return m_real.readFile(path, maxBytes);
}

namespace {
// What a write stopped part-way leaves: half the bytes, under the name it was writing.
void writeHalf(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QFile f(path);
    // Half is rounded down by integer division, so a 5-byte write leaves 2 bytes; a file that
    // cannot be opened is left as it is.
    if (f.open(mode)) f.write(bytes.left(bytes.size() / 2));
}
} // namespace

bool FaultyFileSystem::writeFile(const QString &path, const QByteArray &bytes, bool sync,
                                 QString *error)
{
    bool partial = false;
    // A failAt or failFrom fault writes nothing; only a crash leaves half the bytes, truncating
    // what was there.
    if (!step(error, &partial)) {
        if (partial) writeHalf(path, bytes, QIODevice::WriteOnly | QIODevice::Truncate);
        return false;
    }
    // Only operations that passed step() are recorded, and a true sync flag adds one to syncs.
    written << path;
    syncs += sync;
    return m_real.writeFile(path, bytes, sync, error);
}

bool FaultyFileSystem::appendFile(const QString &path, const QByteArray &bytes, QString *error)
{
    bool partial = false;
    if (!step(error, &partial)) {
        if (partial) writeHalf(path, bytes, QIODevice::Append);
        return false;
    }
    written << path;
    // An append is always counted as one sync.
    ++syncs;
    return m_real.appendFile(path, bytes, error);
}

bool FaultyFileSystem::replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    bool partial = false;
    if (!step(error, &partial)) {
        // A crash leaves the half write under the temporary name a replacement writes into, so the
        // file being replaced keeps its old contents; replaceFile adds nothing to syncs.
        if (partial)
            writeHalf(storage::replacementTempName(storage::writeTarget(path)), bytes,
                      QIODevice::WriteOnly);
        return false;
    }
    written << path;
    return m_real.replaceFile(path, bytes, error);
}

bool FaultyFileSystem::mkpath(const QString &dir, QString *error)
{
    // step() runs first and && stops there on a fault, so a faulted call never reaches the real
    // file system.
    return step(error) && m_real.mkpath(dir, error);
}
bool FaultyFileSystem::rename(const QString &from, const QString &to, QString *error)
{
    return step(error) && m_real.rename(from, to, error);
}
bool FaultyFileSystem::removeFile(const QString &path, QString *error)
{
    return step(error) && m_real.removeFile(path, error);
}
bool FaultyFileSystem::removeEmptyDir(const QString &path, QString *error)
{
    return step(error) && m_real.removeEmptyDir(path, error);
}
void FaultyFileSystem::syncFile(const QString &path)
{
    // Syncs are not counted as operations and never fault; after a crash they are dropped without
    // being recorded.
    if (m_dead) return;
    ++syncs;
    syncedFiles << path;
    m_real.syncFile(path);
}
void FaultyFileSystem::syncDir(const QString &dir)
{
    if (m_dead) return;
    ++syncs;
    syncedDirs << dir;
    m_real.syncDir(dir);
}

} // namespace storagetest
