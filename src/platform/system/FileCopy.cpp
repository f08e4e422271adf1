/*
 * Copies a file or folder tree to a target that must not exist yet, and records each path it
 * creates so that a failed or cancelled copy removes exactly those paths, newest first. copyTree
 * refuses a taken target, then copyEntry recurses by the lstat type of each entry. Links are
 * recreated from their own text, regular files are streamed block by block through copyFile,
 * folders are made and then filled, and anything else fails with ENOTSUP. copyFile adds the bytes
 * it reads to progress.done and checks progress.cancel before each block. treeSize sums the same
 * regular-file bytes over the same walk.
 */
#include "platform/system/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sys {

namespace {

// Turns a path into the bytes the POSIX calls take, in Qt's file-name encoding.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// What a copy created, in the order made: the only things its clean-up may remove.
using Written = std::vector<QByteArray>;

// Reads and writes until the file is copied or cancelled; the target is created exclusively.
int copyFile(const QString &source, const QString &target, mode_t mode, CopyProgress &progress,
             Written &written)
{
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    // O_EXCL means an existing target is never opened or overwritten; a name taken after
    // copyTree's check fails here with EEXIST. Only the permission bits of the source are passed
    // on, and the umask still applies.
    const int out =
        ::open(native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    // Recorded only after the exclusive create succeeded, so clean-up never removes a file this
    // copy did not make.
    written.push_back(native(target));
    std::vector<char> block(1 << 20);
    int error = 0;
    while (!error) {
        if (progress.cancel.load()) {
            error = ECANCELED;
            break;
        }
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0) {
            // On EINTR the error stays 0 and the loop reads again.
            if (errno != EINTR) error = errno;
            continue;
        }
        if (got == 0) break;
        // A write may take less than asked: with got = 1 MiB and a first write of 600 KiB, the
        // next write starts at put = 600 KiB.
        for (ssize_t put = 0; put < got && !error;) {
            const ssize_t n = ::write(out, block.data() + put, size_t(got - put));
            if (n < 0) {
                if (errno != EINTR) error = errno;
            } else {
                put += n;
            }
        }
        progress.done += got;
    }
    ::close(in);
    // Closing can report a deferred write error; it counts only when nothing failed before.
    if (::close(out) != 0 && !error) error = errno;
    return error;
}

int copyEntry(const QString &source, const QString &target, CopyProgress &progress,
              Written &written)
{
    struct stat st {};
    if (::lstat(native(source).constData(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode)) {
        // A link's st_size is the length of its target text; the extra byte stays zero because
        // readlink adds no terminator.
        std::vector<char> link(size_t(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(native(source).constData(), link.data(), link.size() - 1);
        if (n < 0) return errno;
        if (::symlink(link.data(), native(target).constData()) != 0) return errno;
        written.push_back(native(target));
        return 0;
    }
    if (S_ISREG(st.st_mode)) return copyFile(source, target, st.st_mode, progress, written);
    if (!S_ISDIR(st.st_mode)) return ENOTSUP; // devices, pipes and sockets are no files to copy
    // S_IRWXU is added so the copy can create its entries even when the source folder is read-only
    // to its owner.
    if (::mkdir(native(target).constData(), (st.st_mode & 07777) | S_IRWXU) != 0) return errno;
    written.push_back(native(target));
    // Hidden and system entries are included, and "." and ".." are left out. Links among the
    // entries are copied as links by the lstat in the recursive call, so a link to a folder is
    // never followed.
    const QStringList names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const int error = copyEntry(source + QLatin1Char('/') + name,
                                    target + QLatin1Char('/') + name, progress, written);
        // The first error stops the walk, and copyTree then removes what was written.
        if (error) return error;
    }
    return 0;
}

// Newest first, so a folder is empty of what the copy put there when its turn comes; a folder
// that holds anything else stays, with that in it.
void removeWritten(const Written &written)
{
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        struct stat st {};
        // Something already gone is skipped.
        if (::lstat(it->constData(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ::rmdir(it->constData());
        else
            ::unlink(it->constData());
    }
}

} // namespace

QString keepBothTarget(const QString &folder, const QString &name)
{
    // A dot at position 0 belongs to the name, so ".bashrc" becomes ".bashrc (2)", while
    // "a.tar.gz" becomes "a.tar (2).gz".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0;
    const QString stem = hasExtension ? name.left(dot) : name;
    const QString extension = hasExtension ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate =
            folder + QLatin1Char('/') + stem + QStringLiteral(" (%1)").arg(n) + extension;
        if (!pathTaken(candidate)) return candidate;
    }
}

bool isInsideOf(const QString &folder, const QString &source)
{
    // Canonical paths resolve links and "..", so a folder reached through a link is still seen as
    // inside. A path that does not exist gives an empty string, and the answer is then false.
    const QString from = QFileInfo(source).canonicalFilePath();
    const QString into = QFileInfo(folder).canonicalFilePath();
    if (from.isEmpty() || into.isEmpty()) return false;
    // The added slash keeps "/a/bc" from counting as inside "/a/b"; "from" already ends in '/'
    // only for the root.
    return into == from || into.startsWith(from.endsWith(QLatin1Char('/')) ? from : from + u'/');
}

bool pathTaken(const QString &path)
{
    struct stat st {};
    // lstat is used so that a dangling link counts as taken.
    return ::lstat(native(path).constData(), &st) == 0;
}

qint64 treeSize(const QString &source)
{
    struct stat st {};
    // Entries that cannot be read, links, and special files add 0, matching what copyFile counts.
    if (::lstat(native(source).constData(), &st) != 0) return 0;
    if (S_ISREG(st.st_mode)) return st.st_size;
    if (!S_ISDIR(st.st_mode)) return 0;
    qint64 total = 0;
    const QStringList names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        total += treeSize(source + QLatin1Char('/') + name);
    return total;
}

int copyTree(const QString &source, const QString &target, CopyProgress &progress)
{
    // Names that appear after this check are still refused by the exclusive open, mkdir or
    // symlink, each of which fails with EEXIST.
    if (pathTaken(target)) return EEXIST;
    Written written;
    const int error = copyEntry(source, target, progress, written);
    // Only what this copy created goes: a name another program took meanwhile is its own.
    if (error) removeWritten(written);
    return error;
}

} // namespace sys
