/*
 * Names the image files of a button set and resolves a relative path below a base folder one part
 * at a time. Each part is tried as an exact name first, and only when that is missing is the
 * folder scanned for a name that differs in case.
 */
#include "containers/core/ButtonSet.h"

#include <QDir>
#include <QFileInfo>

namespace containers {

const QStringList &buttonSetFiles()
{
    static const QStringList files{QStringLiteral("shrinkall.gif"), QStringLiteral("foldall.gif"),
                                   QStringLiteral("rss.gif"),       QStringLiteral("lock.gif"),
                                   QStringLiteral("unlock.gif"),    QStringLiteral("dock.gif"),
                                   QStringLiteral("shrink.gif"),    QStringLiteral("folderoff.gif"),
                                   QStringLiteral("folderon.gif"),  QStringLiteral("noteshow.gif"),
                                   QStringLiteral("notehide.gif"),  QStringLiteral("fold.gif"),
                                   QStringLiteral("unfold.gif")};
    return files;
}

QString findIgnoringCase(const QString &base, const QStringList &parts)
{
    QString path = base;
    for (const QString &part : parts) {
        // Each part must name exactly one entry. A part that is empty, "." or "..", or that holds
        // a slash, ends the lookup with an empty result.
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(QLatin1Char('/')))
            return QString();
        const QDir dir(path);
        if (QFileInfo::exists(dir.filePath(part))) {
            path = dir.filePath(part);
            continue;
        }
        // Hidden entries are listed too. When several names differ only in case, find_if keeps the
        // first one that entryList returns; for example "Dock.GIF" for the part "dock.gif".
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end()) return QString();
        path = dir.filePath(*match);
    }
    return path;
}

} // namespace containers
