#include "storage/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace storage {

namespace {
void setError(QString *error, const QString &text)
{
    if (error) *error = text;
}
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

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

bool LocalFileSystem::writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        setError(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        setError(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
        return false;
    }
    return true;
}

bool LocalFileSystem::mkpath(const QString &dir, QString *error)
{
    if (QDir().mkpath(dir)) return true;
    setError(error, QStringLiteral("%1: cannot create the folder").arg(dir));
    return false;
}

bool LocalFileSystem::rename(const QString &from, const QString &to, QString *error)
{
    // QFile::rename refuses to replace an existing file; rename(2) replaces atomically.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    setError(error, QStringLiteral("%1 -> %2: %3").arg(from, to, errnoText()));
    return false;
}

bool LocalFileSystem::removeFile(const QString &path, QString *error)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0) return true;
    setError(error, QStringLiteral("%1: %2").arg(path, errnoText()));
    return false;
}

bool LocalFileSystem::removeEmptyDir(const QString &path, QString *error)
{
    if (::rmdir(QFile::encodeName(path).constData()) == 0) return true;
    setError(error, QStringLiteral("%1: %2").arg(path, errnoText()));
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
