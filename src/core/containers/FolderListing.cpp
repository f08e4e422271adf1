/*
 * Lists a folder in small pieces so that its caller keeps running: the reader pulls a bounded
 * number of entries per call and files them as files or folders. Once reading ends, each group is
 * put in order with NameSorter and joined to the folder path. NameSorter sorts fixed runs, then
 * merges pairs of runs in bounded steps, ordering names ignoring case and breaking ties by case.
 * The disk check goes through opendir.
 */
#include "core/containers/FolderListing.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <iterator>
#include <sys/stat.h>
#include <utility>

namespace containers {

namespace {

class DiskFolders : public FolderAccess {
public:
    int openError(const QString &folder) const override
    {
        DIR *dir = ::opendir(QFile::encodeName(folder).constData());
        // errno is reported, or EIO when errno is 0, so a failed open never reads as 0, which
        // means success.
        if (!dir) return errno != 0 ? errno : EIO;
        ::closedir(dir);
        return 0;
    }
};

bool listedBefore(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names that are equal ignoring case fall back to the case-sensitive comparison, so "a" and
    // "A" always come out in the same order.
    return c != 0 ? c < 0 : a < b;
}

// In the order the listing shows them, sorted as the listing sorts them.
QStringList sortedPaths(const QDir &dir, QStringList names)
{
    NameSorter sorter(std::move(names));
    // Every step runs here at once, until the sorter reports done.
    while (!sorter.step()) {
    }
    names = sorter.names();
    for (QString &name : names)
        name = dir.filePath(name);
    return names;
}

} // namespace

const FolderAccess &diskFolders()
{
    // It holds no state, so one shared instance serves every reader.
    static const DiskFolders disk;
    return disk;
}

NameSorter::NameSorter(QStringList names) : m_names(std::move(names))
{
    // Zero or one name is already in order: the width becomes the size, and done() holds at once.
    if (m_names.size() <= 1) m_width = m_names.size();
}

bool NameSorter::step()
{
    const qsizetype n = m_names.size();
    if (done()) return true;
    if (m_width == 0) {
        // First phase: sorts the next run of up to RunLength names in place. After the last run,
        // the width becomes RunLength and merging starts again from 0.
        const qsizetype end = std::min(n, m_next + RunLength);
        std::sort(m_names.begin() + m_next, m_names.begin() + end, listedBefore);
        m_next = end;
        if (m_next >= n) {
            m_width = RunLength;
            m_next = 0;
        }
        return done();
    }
    // The merge buffer is sized to hold every name for one whole pass.
    if (m_merged.size() != n) m_merged.resize(n);
    const qsizetype middle = std::min(n, m_next + m_width);
    const qsizetype end = std::min(n, m_next + 2 * m_width);
    // At the start of a pair, left reads from the first run and right from the second, which may
    // be short or empty at the tail.
    if (m_out == m_next) {
        m_left = m_next;
        m_right = middle;
    }
    // The first of two equal names stays first, as std::merge keeps it.
    for (qsizetype moved = 0; moved < MergeLength && m_out < end; ++moved) {
        // Takes from the left unless the left run is spent or the right name sorts strictly before
        // it.
        const bool fromLeft =
            m_right >= end || (m_left < middle && !listedBefore(m_names[m_right], m_names[m_left]));
        m_merged[m_out++] = std::move(m_names[fromLeft ? m_left++ : m_right++]);
    }
    // This pair stopped after MergeLength moves; the next step resumes from m_left, m_right and
    // m_out.
    if (m_out < end) return false;
    m_next = end;
    if (m_next >= n) {
        // A pass is over: the merged names replace the old ones and the run length doubles, 256 to
        // 512, until one run covers all names.
        std::swap(m_names, m_merged);
        m_merged.clear();
        m_width *= 2;
        m_next = 0;
        m_out = 0;
    }
    return done();
}

FolderReader::FolderReader(const QString &folder, const FolderAccess &access) : m_dir(folder)
{
    // A blank or unopenable folder leaves no iterator, so opened() is false and read() returns
    // true at once.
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
    // True also when the batch ended exactly at the folder's end.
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
    // lstat looks at a link itself, so a link whose target is gone still counts as present.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return false;
    // Only a missing entry, or a non-folder along the path, counts as moved away; other errors
    // such as no permission count as still there.
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace containers
