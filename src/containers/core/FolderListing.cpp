/*
 * Reads a folder in batches for a folder-link container, and tests captions and paths.
 * FolderReader creates a QDirIterator only for a non-blank folder that FolderAccess can open. Each
 * read call collects up to count names into files or folders, and entries sorts both lists and
 * turns the names into full paths.
 */
#include "containers/core/FolderListing.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace containers {

namespace {

class DiskFolders : public FolderAccess {
public:
    int openError(const QString &folder) const override
    {
        DIR *dir = ::opendir(QFile::encodeName(folder).constData());
        // A failed opendir that left errno at zero still reports EIO, so callers that test for
        // non-zero see the failure.
        if (!dir) return errno != 0 ? errno : EIO;
        ::closedir(dir);
        return 0;
    }
};

QStringList sortedPaths(const QDir &dir, QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Names equal apart from case fall back to a case-sensitive order, so "a" and "A" always
        // sort the same way.
        return c != 0 ? c < 0 : a < b;
    });
    for (QString &name : names)
        name = dir.filePath(name);
    return names;
}

} // namespace

const FolderAccess &diskFolders()
{
    static const DiskFolders disk;
    return disk;
}

FolderReader::FolderReader(const QString &folder, const FolderAccess &access) : m_dir(folder)
{
    if (folder.trimmed().isEmpty() || access.openError(folder) != 0) return;
    m_iterator =
        std::make_unique<QDirIterator>(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

FolderReader::~FolderReader() = default;

bool FolderReader::read(int count)
{
    if (!m_iterator) return true;
    for (int n = 0; n < count; ++n) {
        if (!m_iterator->hasNext()) return true;
        m_iterator->next();
        const QFileInfo info = m_iterator->fileInfo();
        (info.isDir() ? m_folders : m_files).append(info.fileName());
    }
    // Returns true once nothing is left, so a batch that ends exactly at the last entry already
    // reports that it is done.
    return !m_iterator->hasNext();
}

FolderEntries FolderReader::entries() const
{
    return {sortedPaths(m_dir, m_files), sortedPaths(m_dir, m_folders)};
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
    // Only a missing entry or a missing folder on the way counts as gone; any other lstat failure
    // leaves the path as present.
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace containers
