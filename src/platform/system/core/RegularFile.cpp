/*
 * Hands out a descriptor or the bytes of a path only after checking, both before and after
 * opening, that it names a regular file.
 */
#include "platform/system/core/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openRegularFile(const QString &path)
{
    if (path.isEmpty()) return -1;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // O_NONBLOCK keeps the open from waiting should the name now be a FIFO; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    // The name may have been given to something else since the check.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    if (maxBytes < 0) return std::nullopt;
    const int fd = openRegularFile(path);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    ::fstat(fd, &st);
    QByteArray bytes;
    // The reserve is only a hint, clamped to the cap: a 10 MB file with maxBytes of 1 MB reserves
    // 1 MB.
    bytes.reserve(qsizetype(std::clamp<qint64>(st.st_size, 0, maxBytes)));
    char buffer[64 * 1024];
    while (bytes.size() < maxBytes) {
        const qint64 want = std::min<qint64>(sizeof buffer, maxBytes - bytes.size());
        const ssize_t n = ::read(fd, buffer, size_t(want));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // End of file before the cap returns what has been read so far.
        if (n == 0) break;
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return bytes;
}
