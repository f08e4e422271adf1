/*
 * Writes and reads the file managers' clipboard file list: a mode line, then one encoded file URL
 * per line.
 */
#include "platform/system/core/ClipboardFiles.h"

#include <QUrl>

namespace sys {

QByteArray gnomeCopiedFiles(const QStringList &paths, bool cut)
{
    QByteArray out = cut ? "cut" : "copy";
    for (const QString &path : paths)
        out += '\n' + QUrl::fromLocalFile(path).toEncoded();
    return out;
}

QStringList parseGnomeCopiedFiles(const QByteArray &data, bool *cut)
{
    QStringList paths;
    const QList<QByteArray> lines = data.split('\n');
    const QByteArray mode = lines.value(0).trimmed();
    if (mode != "copy" && mode != "cut") return paths;
    // On a bad first line, *cut keeps its old value.
    if (cut) *cut = mode == "cut";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QUrl url = QUrl::fromEncoded(lines[i].trimmed());
        // Blank lines, such as after a trailing newline, and non-file URLs are dropped.
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

} // namespace sys
