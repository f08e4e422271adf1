/*
 * Implements the file system seam on POSIX calls. Every path is turned into local 8-bit bytes by
 * QFile::encodeName. Every failure becomes the system's text through causeOf, stored only when the
 * caller passed a cause pointer. The write methods share writeAll and closeChecked. readFile
 * checks the file type with stat before opening and fstat after, so only regular files are read.
 * replaceFile combines writeTarget, replacementTempName and rename so that a reader sees either
 * the old bytes or all the new ones. localFileSystem hands out one shared LocalFileSystem.
 */
#include "storage/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {
void setCause(QString *cause, const QString &text)
{
    // A null cause means the caller does not want the text; the failure is still reported through
    // the return value.
    if (cause) *cause = text;
}

// Always returns false, so a failing branch can store the cause and return in one expression.
bool failWith(QString *cause, int errnoValue)
{
    setCause(cause, causeOf(errnoValue));
    return false;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

FileStamp stampOf(const struct stat &st)
{
    FileStamp s;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    // Seconds and nanoseconds are folded into one count: tv_sec 2 and tv_nsec 5 give 2000000005,
    // so two stamps compare as plain integers in FileStamp's defaulted ==.
    s.modified = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changed = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    s.mode = quint32(st.st_mode);
    return s;
}

QString notAFile(mode_t mode)
{
    // Directories get the system's EISDIR text; FIFOs, devices, sockets and the like share one
    // fixed text.
    return S_ISDIR(mode) ? causeOf(EISDIR) : QStringLiteral("Not a regular file");
}

// Writes all the bytes, going on after a short write until the system refuses.
bool writeAll(int fd, const QByteArray &bytes, QString *cause)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A short write returns the count actually written; the pointer and the remainder advance
        // and the rest is tried again. EINTR retries the same chunk.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith(cause, errno);
        }
        // A zero return for a non-empty request would loop forever, so it is reported as EIO.
        if (n == 0) return failWith(cause, EIO);
        p += n;
        left -= n;
    }
    return true;
}

bool closeChecked(int fd, QString *cause)
{
    // An EINTR from close counts as success and is not retried, since the descriptor may already
    // be released.
    if (::close(fd) != 0 && errno != EINTR) return failWith(cause, errno);
    return true;
}
} // namespace

bool FileStamp::regular() const
{
    return S_ISREG(mode_t(mode));
}

bool FileStamp::directory() const
{
    return S_ISDIR(mode_t(mode));
}

QString causeOf(int errnoValue)
{
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

QString writeTarget(const QString &path)
{
    QString at = path;
    // At most 40 hops. A loop such as a to b to a stops there with `at` still a link, which
    // replaceFile then detects.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        // Stops at the first name that does not exist or is not a link. The missing target of a
        // dangling link is returned as is, so a write there creates it.
        if (::lstat(encoded(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        // A link's st_size is the length of its target text, and one spare byte is added; a size
        // of 0 gets a 4096-byte buffer instead.
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size + 1 : 4096), Qt::Uninitialized);
        const ssize_t n = ::readlink(encoded(at).constData(), target.data(), size_t(target.size()));
        // readlink adds no terminator, so only the first n bytes are decoded.
        if (n <= 0) break;
        const QString next = QFile::decodeName(target.left(n));
        // A relative target is resolved against the link's own folder, not the working folder:
        // link /d/l pointing to ../x becomes /x after cleanPath.
        at =
            QDir::cleanPath(QDir::isAbsolutePath(next) ? next : QFileInfo(at).path() + u'/' + next);
    }
    return at;
}

QString replacementTempName(const QString &target)
{
    // 64 random bits in hex, left-padded to 16 digits, so 0xab gives 00000000000000ab. The name
    // lies beside the target, so the later rename stays within one file system.
    const QString id =
        QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
    return QFileInfo(target).path() + QStringLiteral("/.quillfern-") + id + QStringLiteral(".tmp");
}

bool LocalFileSystem::exists(const QString &path)
{
    struct stat st;
    return ::stat(encoded(path).constData(), &st) == 0;
}

bool LocalFileSystem::isDir(const QString &path)
{
    struct stat st;
    return ::stat(encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool LocalFileSystem::isSymLink(const QString &path)
{
    struct stat st;
    return ::lstat(encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<FileStamp> LocalFileSystem::stamp(const QString &path)
{
    struct stat st;
    // stat follows links, so a dangling link has no stamp.
    if (::stat(encoded(path).constData(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

std::optional<QStringList> LocalFileSystem::entries(const QString &dir, QString *cause)
{
    DIR *d = ::opendir(encoded(dir).constData());
    if (!d) {
        failWith(cause, errno);
        return std::nullopt;
    }
    QStringList names;
    // readdir returns null both at the end and on an error. errno is cleared before each call so
    // that only a real error leaves it set.
    errno = 0;
    while (const dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names << QFile::decodeName(e->d_name);
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    const int readErrno = errno;
    ::closedir(d);
    if (readErrno != 0) {
        failWith(cause, readErrno);
        return std::nullopt;
    }
    // readdir order depends on the file system; sorting gives callers a stable order.
    names.sort();
    return names;
}

ReadResult LocalFileSystem::readFile(const QString &path, qint64 maxBytes)
{
    ReadResult r;
    const QByteArray name = encoded(path);
    // Looked at before it is opened: opening a FIFO for reading waits for a writer.
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        r.cause = causeOf(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.cause = notAFile(st.st_mode);
        return r;
    }
    // Non-blocking, in case the name was swapped for a FIFO meanwhile; checked again below.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.cause = causeOf(errno);
        return r;
    }
    // Checked again on the descriptor, because the name could have been replaced between the stat
    // and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat itself failed, st still holds the regular mode from the first stat, so the
        // errno text is used.
        r.cause = S_ISREG(st.st_mode) ? causeOf(errno) : notAFile(st.st_mode);
        ::close(fd);
        return r;
    }
    r.stamp = stampOf(st);
    // The size is only where to start: the cap counts the bytes as they are read, so a file
    // that grows while it is read, or reads 0 in size, stops there too.
    constexpr qint64 Step = 64 * 1024;
    // A negative cap reads nothing: it becomes 0, the buffer is empty, the loop breaks at once and
    // only the probe runs.
    maxBytes = std::max<qint64>(maxBytes, 0);
    // The first buffer is the file size, at least 64 KiB, never above the cap. A 10 KiB file with
    // a 1 MiB cap starts with 64 KiB; a 200 KiB file with a 100 KiB cap starts with 100 KiB.
    QByteArray bytes(qsizetype(std::min<qint64>(maxBytes, std::max<qint64>(st.st_size, Step))),
                     Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= maxBytes) break;
            // Doubles, at least to 64 KiB, up to the cap: from 64 KiB with a 1 MiB cap the buffer
            // goes to 128, 256 and 512 KiB, then 1 MiB.
            bytes.resize(qsizetype(std::min<qint64>(maxBytes, std::max<qint64>(have * 2, Step))));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0) {
            if (errno == EINTR) continue;
            r.cause = causeOf(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        have += n;
    }
    // Drops the unused tail of the buffer.
    bytes.resize(qsizetype(have));
    // The buffer filled up to the cap, so one more byte is read to tell whether the file holds
    // more. End of file or a read error leaves cut false.
    if (have >= maxBytes) {
        char probe;
        ssize_t n;
        do
            n = ::read(fd, &probe, 1);
        while (n < 0 && errno == EINTR);
        r.cut = n > 0;
    }
    ::close(fd);
    r.bytes = std::move(bytes);
    return r;
}

bool LocalFileSystem::writeFile(const QString &path, const QByteArray &bytes, bool sync,
                                QString *cause)
{
    // Non-blocking: a FIFO put in place of the file refuses at once instead of waiting.
    const int fd = ::open(encoded(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    // O_TRUNC empties an existing file before anything is written, so a failed write leaves it
    // short.
    if (fd < 0) return failWith(cause, errno);
    if (!writeAll(fd, bytes, cause) || (sync && ::fdatasync(fd) != 0 && failWith(cause, errno))) {
        ::close(fd);
        return false;
    }
    // close can report a deferred write error, so its result is the method's result.
    return closeChecked(fd, cause);
}

bool LocalFileSystem::appendFile(const QString &path, const QByteArray &bytes, QString *cause)
{
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failWith(cause, errno);
    struct stat st;
    // The size before appending is kept so that a failed append can cut the file back to it.
    if (::fstat(fd, &st) != 0) {
        failWith(cause, errno);
        ::close(fd);
        return false;
    }
    if (!writeAll(fd, bytes, cause) || (::fdatasync(fd) != 0 && failWith(cause, errno))) {
        // A record cut short must not stay in front of the next one; the caller stops
        // appending to this file either way.
        [[maybe_unused]] const int kept = ::ftruncate(fd, st.st_size);
        ::close(fd);
        return false;
    }
    return closeChecked(fd, cause);
}

bool LocalFileSystem::replaceFile(const QString &path, const QByteArray &bytes, QString *cause)
{
    const QString target = writeTarget(path);
    struct stat st;
    // Still a link: a chain too long to follow, or a loop. Nothing of it is replaced.
    if (::lstat(encoded(target).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return failWith(cause, ELOOP);
    // The temporary name lies beside the resolved target, not beside the link, so the rename
    // replaces the target and the link stays.
    const QString temp = replacementTempName(target);
    const QByteArray tempName = encoded(temp);
    // O_EXCL makes the open fail rather than reuse an existing file of the same name.
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return failWith(cause, errno);
    // Only an existing regular target passes its permission bits on; otherwise the new file keeps
    // 0666 as reduced by the umask.
    if (::stat(encoded(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
    // The file is closed before the rename, so a write error reported at close stops the old file
    // from being replaced. Any failure removes the temporary file.
    if (!writeAll(fd, bytes, cause) || !closeChecked(fd, cause) ||
        (::rename(tempName.constData(), encoded(target).constData()) != 0 &&
         !failWith(cause, errno))) {
        ::unlink(tempName.constData());
        return false;
    }
    return true;
}

bool LocalFileSystem::mkpath(const QString &dir, QString *cause)
{
    // One folder at a time, so that the reason a level cannot be made is known.
    const QString clean = QDir::cleanPath(dir);
    // Walks the prefixes: /a/b gives the levels /a, then /a/b; a relative a/b gives a, then a/b.
    qsizetype at = clean.startsWith(u'/') ? 1 : 0;
    while (at <= clean.size()) {
        qsizetype slash = clean.indexOf(u'/', at);
        if (slash < 0) slash = clean.size();
        const QByteArray level = encoded(clean.left(slash));
        at = slash + 1;
        // Only an empty path gives an empty level.
        if (level.isEmpty()) continue;
        struct stat st;
        if (::stat(level.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            // A file or any other non-folder at a level stops the walk with ENOTDIR.
            return failWith(cause, ENOTDIR);
        }
        if (::mkdir(level.constData(), 0777) == 0) continue;
        // EEXIST here means the level appeared after the stat, or is a dangling link.
        if (errno != EEXIST) return failWith(cause, errno);
        // Made meanwhile, or a link to a folder that is not there (a share not mounted yet),
        // which is no folder.
        if (::stat(level.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return failWith(cause, ENOENT);
    }
    return true;
}

bool LocalFileSystem::rename(const QString &from, const QString &to, QString *cause)
{
    // QFile::rename refuses to replace an existing file; rename(2) replaces atomically.
    if (::rename(encoded(from).constData(), encoded(to).constData()) == 0) return true;
    return failWith(cause, errno);
}

bool LocalFileSystem::removeFile(const QString &path, QString *cause)
{
    if (::unlink(encoded(path).constData()) == 0) return true;
    return failWith(cause, errno);
}

bool LocalFileSystem::removeEmptyDir(const QString &path, QString *cause)
{
    if (::rmdir(encoded(path).constData()) == 0) return true;
    return failWith(cause, errno);
}

void LocalFileSystem::syncFile(const QString &path)
{
    // Opened non-blocking so that a FIFO at the path does not wait; only regular files get
    // fdatasync.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fdatasync(fd);
    ::close(fd);
}

void LocalFileSystem::syncDir(const QString &dir)
{
    // O_DIRECTORY makes the open fail for anything but a folder; every error is ignored, as best
    // effort.
    const int fd = ::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileSystem &localFileSystem()
{
    // A function-local static is built on the first call, its initialization is thread-safe since
    // C++11, and every caller shares it.
    static LocalFileSystem fs;
    return fs;
}

} // namespace storage
