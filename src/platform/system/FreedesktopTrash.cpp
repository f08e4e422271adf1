/*
 * Moves a path into a per-user trash without deleting or copying it. trash() makes the path
 * absolute and cleaned, then placeFor picks a trash. That is the home trash under the data home
 * when the path is on the same device, or else a trash at the top of the path's mount found by
 * topdirTrash. For each name from trashedName, trash() exclusively creates info/<name>.trashinfo,
 * writes trashInfoText into it, syncs it, and renames the path into files/<name>. A failed write
 * or rename removes the info file again. The time given to the constructor stamps every deletion
 * the object records.
 */
#include "platform/system/FreedesktopTrash.h"

#include "platform/system/DesktopServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// The bound on names tried; past it, trash() fails with EEXIST.
constexpr int MaxNameTries = 10000;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool lstatOf(const QString &path, struct stat &st)
{
    return ::lstat(encoded(path).constData(), &st) == 0;
}

bool isOwnPlainFolder(const QString &path)
{
    struct stat st {};
    // lstat makes a link to a folder fail S_ISDIR, and a folder owned by another user is refused
    // too.
    return lstatOf(path, st) && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Creates path and its missing parents for the user alone (0700); existing folders stay as
// they are.
bool makePrivatePath(const QString &path)
{
    // Only absolute paths are accepted; cleanPath drops "." and ".." so each prefix built below is
    // a real step down.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(QLatin1Char('/'))) return false;
    QString built;
    for (const QString &part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        built += QLatin1Char('/') + part;
        struct stat st {};
        // stat follows links, so an existing link to a folder counts as present and is left as it
        // is.
        if (::stat(encoded(built).constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        // EEXIST is tolerated for a folder another process made between the stat and the mkdir.
        if (::mkdir(encoded(built).constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// A trash folder with its two sub-folders, made for the user alone where missing.
bool prepareTrash(const QString &root)
{
    return makePrivatePath(root + QStringLiteral("/files")) &&
           makePrivatePath(root + QStringLiteral("/info"));
}

// The top of the mount that holds path: the highest folder on the same device.
QString mountTop(const QString &path, dev_t device)
{
    // The walk goes up while the parent lies on the same device. For /media/usb/doc/a.txt on a
    // mount at /media/usb, it climbs from /media/usb/doc to /media/usb and stops because /media is
    // on another device.
    QString top = QFileInfo(path).absolutePath();
    while (top != QLatin1String("/")) {
        const QString up = QFileInfo(top).absolutePath();
        struct stat st {};
        if (::stat(encoded(up).constData(), &st) != 0 || st.st_dev != device) break;
        top = up;
    }
    return top;
}

} // namespace

QByteArray trashInfoText(const QString &pathInInfo, const QDateTime &deletedAt)
{
    // "/" is left unencoded, so the path keeps its separators while spaces become %20. The time
    // carries no zone.
    return QByteArrayLiteral("[Trash Info]\nPath=") + QUrl::toPercentEncoding(pathInInfo, "/") +
           QByteArrayLiteral("\nDeletionDate=") +
           deletedAt.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
}

QString trashedName(const QString &name, int n)
{
    // With n = 1 the name is unchanged. "a.txt" with n = 3 gives "a.3.txt", and "README" or
    // ".bashrc" with n = 2 get ".2" appended.
    if (n <= 1) return name;
    const QString number = QLatin1Char('.') + QString::number(n);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return name + number; // no extension, or a hidden file's leading dot
    return name.left(dot) + number + name.mid(dot);
}

FreedesktopTrash::FreedesktopTrash(QString dataHome, QDateTime now)
    : m_dataHome(std::move(dataHome)), m_now(std::move(now))
{
}

QString FreedesktopTrash::userDataHome()
{
    const QString set = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored, as if it were unset.
    if (!set.isEmpty() && QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

// $topdir/.Trash/$uid when the administrator made .Trash (a real folder with the sticky bit),
// else $topdir/.Trash-$uid, made for the user when missing.
bool FreedesktopTrash::topdirTrash(const QString &path, Place &place)
{
    struct stat file {};
    if (!lstatOf(path, file)) return false;
    const QString top = mountTop(path, file.st_dev);
    const QString uid = QString::number(::getuid());
    const QString shared = top + QStringLiteral("/.Trash");
    struct stat st {};
    QStringList candidates;
    // The shared .Trash is accepted only as a real folder (not a link) with the sticky bit. Its
    // per-user folder is then tried before .Trash-uid.
    if (lstatOf(shared, st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        candidates << shared + QLatin1Char('/') + uid;
    candidates << top + QStringLiteral("/.Trash-") + uid;
    for (const QString &root : candidates) {
        ::mkdir(encoded(root).constData(), 0700);
        struct stat rootStat {};
        // The folder must be the user's own, not a link, and on the file's device, so that rename
        // can reach it.
        if (!isOwnPlainFolder(root) || !lstatOf(root, rootStat) || rootStat.st_dev != file.st_dev)
            continue;
        if (!prepareTrash(root)) continue;
        place.root = root;
        // The path is recorded relative to the mount top, e.g. "doc/a.txt".
        place.pathInInfo = QDir(top).relativeFilePath(path);
        return true;
    }
    return false;
}

bool FreedesktopTrash::placeFor(const QString &path, Place &place, int &error)
{
    const QString home = m_dataHome + QStringLiteral("/Trash");
    if (!makePrivatePath(m_dataHome) || !prepareTrash(home)) {
        // makePrivatePath can fail without a failing call (a part that is not a folder), leaving
        // errno 0; EACCES is reported then.
        error = errno ? errno : EACCES;
        return false;
    }
    struct stat file {
    }, trash{};
    if (!lstatOf(path, file) || ::stat(encoded(home).constData(), &trash) != 0) {
        error = errno;
        return false;
    }
    // On the same device a rename into the home trash can work, and the absolute path is recorded.
    if (file.st_dev == trash.st_dev) {
        place.root = home;
        place.pathInInfo = path;
        return true;
    }
    if (topdirTrash(path, place)) return true;
    // No trash on that mount could be used, so the file stays where it is.
    error = EXDEV;
    return false;
}

TrashResult FreedesktopTrash::trash(const QString &given)
{
    TrashResult result;
    if (given.isEmpty()) {
        result.error = EINVAL;
        return result;
    }
    // Cleaning removes a trailing slash, so "dir/sub/" still yields the name "sub".
    const QString path = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    const QString name = QFileInfo(path).fileName();
    struct stat st {};
    // lstat means a link is trashed as itself, never its target.
    if (!lstatOf(path, st)) {
        result.error = errno;
        return result;
    }
    if (name.isEmpty() || path == QLatin1String("/")) {
        result.error = EINVAL;
        return result;
    }

    Place place;
    if (!placeFor(path, place, result.error)) return result;

    // The info file is made first (exclusively, which reserves the name), then the file moves.
    const QByteArray info = trashInfoText(place.pathInInfo, m_now);
    for (int n = 1; n <= MaxNameTries; ++n) {
        const QString candidate = trashedName(name, n);
        const QString target = place.root + QStringLiteral("/files/") + candidate;
        const QString infoPath =
            place.root + QStringLiteral("/info/") + candidate + QStringLiteral(".trashinfo");
        struct stat taken {};
        // A name already present in files/ is skipped even without an info file, because rename
        // would replace it.
        if (lstatOf(target, taken)) continue;
        const int fd =
            ::open(encoded(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Another process took this info name; the next name is tried.
            if (errno == EEXIST) continue;
            result.error = errno;
            return result;
        }
        const bool written =
            ::write(fd, info.constData(), size_t(info.size())) == info.size() && ::fsync(fd) == 0;
        // errno is read before close can change it.
        const int writeError = errno;
        ::close(fd);
        if (!written) {
            ::unlink(encoded(infoPath).constData());
            result.error = writeError ? writeError : EIO;
            return result;
        }
        if (::rename(encoded(path).constData(), encoded(target).constData()) != 0) {
            result.error = errno;
            ::unlink(encoded(infoPath).constData());
            return result;
        }
        // Where did it go: in the trash, and no longer in its place.
        struct stat there {
        }, here{};
        if (!lstatOf(target, there) || lstatOf(path, here)) {
            result.error = EIO;
            return result;
        }
        result.moved = true;
        result.trashedAs = target;
        return result;
    }
    result.error = EEXIST;
    return result;
}

TrashResult DesktopFileOperations::moveToTrash(const QString &path)
{
    // Each call reads the data home and the clock afresh.
    return FreedesktopTrash(FreedesktopTrash::userDataHome(), QDateTime::currentDateTime())
        .trash(path);
}

} // namespace sys
