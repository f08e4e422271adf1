#include "storage/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {
void setCause(QString *cause, const QString &text)
{
    if (cause) *cause = text;
}

// Qt's text when it has one; it has none for a short write, which is how a full disk shows
// itself first, and then says "Unknown error". The errno of the failing call is the cause.
QString deviceCause(const QFileDevice &f, int savedErrno)
{
    if (f.error() != QFileDevice::NoError) {
        const QString text = f.errorString();
        if (!text.isEmpty() && text != QLatin1String("Unknown error")) return text;
    }
    return causeOf(savedErrno != 0 ? savedErrno : EIO);
}
} // namespace

QString causeOf(int errnoValue)
{
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

bool LocalFileSystem::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

bool LocalFileSystem::isDir(const QString &path)
{
    return QFileInfo(path).isDir();
}

QStringList LocalFileSystem::entries(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

std::optional<QByteArray> LocalFileSystem::readFile(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // read(n) allocates n bytes up front: ask for what the file holds, not for the cap.
    QByteArray bytes =
        f.size() > 0 ? f.read(std::min(f.size(), maxBytes)) : f.readAll().left(maxBytes);
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool LocalFileSystem::writeFileAtomic(const QString &path, const QByteArray &bytes, QString *cause)
{
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setCause(cause, deviceCause(f, errno));
        return false;
    }
    // A short write is no error to Qt; writing on until the system refuses gives the reason.
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            setCause(cause, deviceCause(f, errno));
            f.cancelWriting();
            return false;
        }
        done += n;
    }
    errno = 0;
    if (!f.commit()) {
        setCause(cause, deviceCause(f, errno));
        return false;
    }
    return true;
}

bool LocalFileSystem::mkpath(const QString &dir, QString *cause)
{
    // One folder at a time, so that the reason a level cannot be made is known.
    const QString clean = QDir::cleanPath(dir);
    qsizetype at = clean.startsWith(u'/') ? 1 : 0;
    while (at <= clean.size()) {
        qsizetype slash = clean.indexOf(u'/', at);
        if (slash < 0) slash = clean.size();
        const QByteArray level = QFile::encodeName(clean.left(slash));
        at = slash + 1;
        if (level.isEmpty()) continue;
        struct stat st;
        if (::stat(level.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            setCause(cause, causeOf(ENOTDIR));
            return false;
        }
        if (::mkdir(level.constData(), 0777) != 0 && errno != EEXIST) {
            setCause(cause, causeOf(errno));
            return false;
        }
    }
    return true;
}

bool LocalFileSystem::rename(const QString &from, const QString &to, QString *cause)
{
    // QFile::rename refuses to replace an existing file; rename(2) replaces atomically.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    setCause(cause, causeOf(errno));
    return false;
}

bool LocalFileSystem::removeFile(const QString &path, QString *cause)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
    setCause(cause, causeOf(errno));
    return false;
}

bool LocalFileSystem::removeEmptyDir(const QString &path, QString *cause)
{
    if (::rmdir(QFile::encodeName(path).constData()) == 0) return true;
    setCause(cause, causeOf(errno));
    return false;
}

void LocalFileSystem::syncDir(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileSystem &localFileSystem()
{
    static LocalFileSystem fs;
    return fs;
}

} // namespace storage
