/*
 * Converts targets between absolute paths and the "@" form, which is relative to the program's
 * mount root, and finds that root for a path. toAppDriveRelative compares the program's and the
 * target's mount roots, as mountRootOf gives them, and resolveAppDrivePath joins a stored form to
 * the current root. Trailing slashes are dropped from roots before any comparison or join.
 */
#include "core/shortcuts/RelativePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace shortcuts {

namespace {
QString withoutTrailingSlash(const QString &root)
{
    QString r = root;
    while (r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}
} // namespace

QString resolveAppDrivePath(const QString &path, const QString &appRoot)
{
    const QString rest = path.mid(1);
    const QString root = withoutTrailingSlash(appRoot);
    // The "@" may be followed by a slash or not: with appRoot "/media/usb/", both "@/Tools/x" and
    // "@Tools/x" give "/media/usb/Tools/x".
    if (rest.startsWith(QLatin1Char('/'))) return root + rest;
    return root + QLatin1Char('/') + rest;
}

QString toAppDriveRelative(const QString &path, const QString &appRoot, const QString &targetRoot)
{
    if (isAppDriveRelative(path) || !QDir::isAbsolutePath(path) || appRoot.isEmpty()) return path;
    if (withoutTrailingSlash(targetRoot) != withoutTrailingSlash(appRoot)) return path;
    const QString clean = QDir::cleanPath(path);
    const QString root = withoutTrailingSlash(appRoot);
    if (root.isEmpty()) return QLatin1Char('@') + clean; // the program lies on the root mount
    if (clean == root) return QStringLiteral("@/");
    // The slash in the test keeps "/media/usbkey/x" from matching the root "/media/usb".
    if (!clean.startsWith(root + QLatin1Char('/'))) return path;
    return QLatin1Char('@') + clean.mid(root.size());
}

QString mountRootOf(const QString &path)
{
    if (path.isEmpty()) return QString();
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath()) return QString();
        info = QFileInfo(parent);
    }
    const QStorageInfo storage(info.absoluteFilePath());
    return storage.isValid() ? storage.rootPath() : QString();
}

} // namespace shortcuts
