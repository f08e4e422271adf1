/*
 * Answers two disk questions for the shortcut commands: whether a target's resolved place lies
 * strictly inside a folder, and whether stat reports a path as absent.
 */
#include "core/shortcuts/DiskTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace shortcuts {

std::optional<QString> placeInsideFolder(const QString &target, const QString &folder)
{
    if (target.isEmpty() || folder.trimmed().isEmpty()) return std::nullopt;
    if (!QDir::isAbsolutePath(target)) return std::nullopt;
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so such a folder refuses every
    // target.
    if (root.isEmpty() || !QFileInfo(root).isDir()) return std::nullopt;

    // The folders on the way resolved; the last part as it stands, unless it is "." or "..".
    QString path = target;
    // Trailing slashes are removed so that fileName sees the last part; a lone "/" is kept.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo info(path);
    const QString name = info.fileName();
    QString place;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        place = info.canonicalFilePath();
    } else {
        const QString parent = QFileInfo(info.path()).canonicalFilePath();
        if (!parent.isEmpty()) place = parent + QLatin1Char('/') + name;
    }
    if (place.isEmpty()) return std::nullopt;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // The added "/" keeps /data/foo2 out of /data/foo. With folder /data/links, the target
    // /data/links/../x resolves to /data/x and is refused.
    if (!place.startsWith(prefix) || place.size() == prefix.size()) return std::nullopt;
    return place;
}

bool targetMissing(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return false;
    // errno is read right after stat; EACCES and any other error fall through to false.
    return errno == ENOENT || errno == ENOTDIR;
}

} // namespace shortcuts
