#include "containers/core/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace containers {

namespace {

// The folder can be opened for listing: it exists, is a folder and answers.
bool readableFolder(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return false;
    ::closedir(dir);
    return true;
}

QStringList fullPaths(const QDir &dir, const QStringList &names)
{
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(dir.filePath(name));
    return paths;
}

} // namespace

std::optional<FolderEntries> listFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !readableFolder(folder)) return std::nullopt;
    const QDir dir(folder);
    const QDir::SortFlags byName = QDir::Name | QDir::IgnoreCase;
    FolderEntries entries;
    entries.files = fullPaths(dir, dir.entryList(QDir::Files | QDir::NoDotAndDotDot, byName));
    entries.folders = fullPaths(dir, dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, byName));
    return entries;
}

QString captionWithoutLaunchExtension(const QString &caption)
{
    for (const QLatin1String ext :
         {QLatin1String(".exe"), QLatin1String(".lnk"), QLatin1String(".url")})
        if (caption.endsWith(ext, Qt::CaseInsensitive)) return caption.left(caption.size() - 4);
    return caption;
}

bool movedAway(const QString &path)
{
    if (!QDir::isAbsolutePath(path)) return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace containers
