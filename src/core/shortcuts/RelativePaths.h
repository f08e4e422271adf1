#pragma once

// "@" paths. A target on the program's drive is stored with the drive replaced by "@" and
// resolved to the program's drive whenever it is used, so shortcuts on a removable drive keep
// working when the drive is mounted elsewhere. On Linux the program's drive is the mount that
// holds the program's folder, and the "@" stands for that mount's root: with the program on
// /media/usb, the target /media/usb/Tools/x is stored as @/Tools/x.

#include <QString>

namespace shortcuts {

inline bool isAppDriveRelative(const QString &path)
{
    return path.startsWith(QLatin1Char('@'));
}

// The path with its leading "@" replaced by appRoot.
QString resolveAppDrivePath(const QString &path, const QString &appRoot);

// The "@" form of an absolute path that lies on the program's drive: its mount (targetRoot) is
// the program's (appRoot) and the path lies below that root. Anything else comes back as it
// is: a path in the "@" form already, a relative path, and a target on another drive, which
// could not be resolved back to itself.
QString toAppDriveRelative(const QString &path, const QString &appRoot, const QString &targetRoot);

// The root of the mount that holds path (or its nearest existing folder); "" when unknown.
QString mountRootOf(const QString &path);

} // namespace shortcuts
