/*
 * Names a button set's images and resolves skin paths part by part. Any part isPlainSkinName
 * rejects is refused, and when no exact entry exists the folder is scanned for one that matches
 * ignoring case.
 */
#include "core/appearance/SkinPaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace appearance {

const QStringList &buttonSetFiles()
{
    // Built once on the first call and shared by every later one.
    static const QStringList files{QStringLiteral("shrinkall.gif"), QStringLiteral("foldall.gif"),
                                   QStringLiteral("rss.gif"),       QStringLiteral("lock.gif"),
                                   QStringLiteral("unlock.gif"),    QStringLiteral("dock.gif"),
                                   QStringLiteral("shrink.gif"),    QStringLiteral("folderoff.gif"),
                                   QStringLiteral("folderon.gif"),  QStringLiteral("noteshow.gif"),
                                   QStringLiteral("notehide.gif"),  QStringLiteral("fold.gif"),
                                   QStringLiteral("unfold.gif")};
    return files;
}

bool isPlainSkinName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    // Both separators are refused, so no part can reach into another folder.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') ||
               c.category() == QChar::Other_Control;
    });
}

QString findIgnoringCase(const QString &base, const QStringList &parts)
{
    QString path = base;
    for (const QString &part : parts) {
        if (!isPlainSkinName(part)) return QString();
        const QDir dir(path);
        // An exact hit skips the listing, which would cost a directory read for this part.
        if (QFileInfo::exists(dir.filePath(part))) {
            path = dir.filePath(part);
            continue;
        }
        // Hidden entries are listed too; when several differ only by case, the first one listed
        // wins.
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end()) return QString();
        path = dir.filePath(*match);
    }
    // With no parts, base itself comes back unchecked.
    return path;
}

} // namespace appearance
