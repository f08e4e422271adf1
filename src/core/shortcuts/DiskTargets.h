#pragma once

// What the shortcut commands ask of the disk about a shortcut's target.

#include <QString>
#include <optional>

namespace shortcuts {

// Where target lies once the folders on its way are resolved (links and ".." followed), when
// that place is strictly inside folder (resolved the same way); nothing otherwise. The last
// part of the path is kept as it is, so a link inside the folder is its own place, even when
// it points elsewhere. Deleting a folder-link shortcut's file is allowed only for such a
// place: a target that merely names the folder in its text ("folder/../../etc") is not in it.
std::optional<QString> placeInsideFolder(const QString &target, const QString &folder);

// Whether the file or folder at path is surely missing: the system says that nothing is
// there. A path that cannot be looked at (no permission, a drive that does not answer) does
// not count as missing, so that verifying never offers to remove a shortcut that may work.
bool targetMissing(const QString &path);

} // namespace shortcuts
