#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace containers {

// What a folder-link container shows of its folder: the files (no hidden or system entries),
// then the sub-folders, each group by name ignoring case, as full paths.
struct FolderEntries {
    QStringList files;
    QStringList folders;
};

// The folder's entries, or nothing when the folder is missing or cannot be read (a drive that
// is gone, no permission): a refresh then leaves its container as it is.
std::optional<FolderEntries> listFolder(const QString &folder);

// A listed caption without the extension of a program or a shortcut file: ".exe", ".lnk" and
// ".url" in any case go; the same letters without their dot stay ("notexe").
QString captionWithoutLaunchExtension(const QString &caption);

// Whether nothing is left at path (the link itself, when it is one): its file was moved away.
// Only an absolute local path is looked at; a path that cannot be looked at (a web address, a
// drive that does not answer) never counts as gone.
bool movedAway(const QString &path);

} // namespace containers
