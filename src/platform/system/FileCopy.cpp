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

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Reads and writes until the file is copied or cancelled; the target is created exclusively.
int copyFile(const QString &source, const QString &target, mode_t mode, CopyProgress &progress)
{
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out =
        ::open(native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    std::vector<char> block(1 << 20);
    int error = 0;
    while (!error) {
        if (progress.cancel.load()) {
            error = ECANCELED;
            break;
        }
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        if (got == 0) break;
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
    if (::close(out) != 0 && !error) error = errno;
    if (error) ::unlink(native(target).constData());
    return error;
}

int copyEntry(const QString &source, const QString &target, CopyProgress &progress)
{
    struct stat st {};
    if (::lstat(native(source).constData(), &st) != 0) return errno;
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> link(size_t(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(native(source).constData(), link.data(), link.size() - 1);
        if (n < 0) return errno;
        return ::symlink(link.data(), native(target).constData()) == 0 ? 0 : errno;
    }
    if (S_ISREG(st.st_mode)) return copyFile(source, target, st.st_mode, progress);
    if (!S_ISDIR(st.st_mode)) return ENOTSUP; // devices, pipes and sockets are no files to copy
    if (::mkdir(native(target).constData(), (st.st_mode & 07777) | S_IRWXU) != 0) return errno;
    const QStringList names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const int error =
            copyEntry(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name, progress);
        if (error) return error;
    }
    return 0;
}

} // namespace

QString keepBothTarget(const QString &folder, const QString &name)
{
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
    const QString from = QFileInfo(source).canonicalFilePath();
    const QString into = QFileInfo(folder).canonicalFilePath();
    if (from.isEmpty() || into.isEmpty()) return false;
    return into == from || into.startsWith(from.endsWith(QLatin1Char('/')) ? from : from + u'/');
}

bool pathTaken(const QString &path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0;
}

qint64 treeSize(const QString &source)
{
    struct stat st {};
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
    if (pathTaken(target)) return EEXIST;
    const int error = copyEntry(source, target, progress);
    // Only what this copy created goes: the target did not exist before it.
    if (error && pathTaken(target)) {
        if (QFileInfo(target).isDir() && !QFileInfo(target).isSymLink())
            QDir(target).removeRecursively();
        else
            QFile::remove(target);
    }
    return error;
}

} // namespace sys
