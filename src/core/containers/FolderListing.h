#pragma once

#include "core/containers/ShownBatchPacing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

class QDirIterator;

namespace containers {

// What a folder-link container shows of its folder: the files (no hidden or system entries),
// then the sub-folders, each group by name ignoring case, as full paths.
struct FolderEntries {
    QStringList files;
    QStringList folders;
};

// How the reader opens a folder: the disk, or a stand-in in tests that fails as a disk can.
class FolderAccess {
public:
    virtual ~FolderAccess() = default;
    // 0 when the folder can be opened for listing, else why not as an errno value (ENOENT,
    // ENOTDIR, EACCES, EIO, ...).
    virtual int openError(const QString &folder) const = 0;
};
// The disk.
const FolderAccess &diskFolders();

// Puts names in listing order (by name ignoring case) a part at a time, so that a folder of
// thousands of entries never holds its caller for long: runs of a few hundred are sorted, then
// merged two by two, at most MergeLength names a step.
class NameSorter {
public:
    static constexpr qsizetype RunLength = 256;
    static constexpr qsizetype MergeLength = 1024;

    explicit NameSorter(QStringList names);
    // Sorts or merges the next part; true once all are in order.
    bool step();
    bool done() const { return m_width >= m_names.size() && m_next == 0; }
    // In order once done.
    const QStringList &names() const { return m_names; }

private:
    QStringList m_names, m_merged;
    qsizetype m_width = 0; // the runs of that length are in order; 0 while they are being sorted
    qsizetype m_next = 0;  // where the next run to sort or pair to merge begins
    // Within the pair being merged: the next name of either run, and where it goes.
    qsizetype m_left = 0, m_right = 0, m_out = 0;
};

// Reads a folder a few entries at a time, so that a folder of thousands of entries never holds
// its caller for long.
class FolderReader {
public:
    explicit FolderReader(const QString &folder, const FolderAccess &access = diskFolders());
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    // Whether the folder could be opened for listing: it exists, is a folder and answers. A
    // folder that is missing or cannot be read (a drive that is gone, no permission) is not.
    bool opened() const { return m_iterator != nullptr; }
    // Reads up to count more entries; true once the folder is read to its end.
    bool read(int count);
    // What was read, in listing order.
    FolderEntries entries() const;
    // The names read, as read.
    const QStringList &fileNames() const { return m_files; }
    const QStringList &folderNames() const { return m_folders; }

private:
    QDir m_dir;
    std::unique_ptr<QDirIterator> m_iterator;
    QStringList m_files, m_folders; // names as read
};

// A folder listing still under way, a batch per tick: the folder is read, the container's
// shortcuts are emptied, one shortcut is made per file and then per sub-folder, those still
// there are gathered, and the new ones are stacked below the first and selected.
struct FolderListingJob {
    enum class Step { Reading, Sorting, Clearing, Adding, Gathering, Placing };
    int container = -1;
    QString folder; // the CopyPath it lists; the listing stops when the link changes
    std::unique_ptr<FolderReader> reader;
    std::unique_ptr<NameSorter> files, folders; // while sorting
    Step step = Step::Reading;
    qsizetype next = 0;  // the next item of the step's list
    QList<int> cleared;  // the container's shortcuts to empty
    QDir dir;            // the folder, which the names below are in
    QStringList entries; // the names of the files, then of the sub-folders
    qsizetype filesCount = 0;
    QList<int> added;   // the new shortcuts, in the order they were made
    int first = -1;     // the first of them still there, which stays where it is
    double widest = 0;  // twips, the widest label of those still there
    QList<int> stacked; // those placed below the first, with their places
    QList<QPointF> places;
    ShownBatchPacing pacing;     // how many to show in the next placing batch
    QElapsedTimer sinceLastShow; // invalid until a placing batch has run
    double lastShowWorkMs = 0;
};

// A listed caption without the extension of a program or a shortcut file: ".exe", ".lnk" and
// ".url" in any case go; the same letters without their dot stay ("notexe").
QString captionWithoutLaunchExtension(const QString &caption);

// Whether nothing is left at path (the link itself, when it is one): its file was moved away.
// Only an absolute local path is looked at; a path that cannot be looked at (a web address, a
// drive that does not answer) never counts as gone.
bool movedAway(const QString &path);

} // namespace containers
