#include "ui/core/ShellIconNames.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace MainModule {

namespace {
// A desktop entry is a few kilobytes; anything larger is not worth reading for its icon.
constexpr qint64 kMaxDesktopEntry = 256 * 1024;

void addName(QStringList &names, const QString &name)
{
    const QString n = name.trimmed();
    if (!n.isEmpty() && !names.contains(n)) names << n;
}
} // namespace

QString desktopEntryIcon(const QByteArray &contents)
{
    bool inEntry = false;
    for (const QByteArray &rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.left(eq).trimmed() != "Icon") continue;
        return QString::fromUtf8(line.mid(eq + 1)).trimmed();
    }
    return QString();
}

QStringList shellIconNames(const QString &path)
{
    QStringList names;
    if (path.isEmpty()) return names;
    const QFileInfo info(path);
    if (!info.exists()) return names;
    if (info.isDir()) addName(names, QStringLiteral("folder"));
    if (info.isFile() &&
        info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0 &&
        info.size() <= kMaxDesktopEntry) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) addName(names, desktopEntryIcon(file.readAll()));
    }
    if (info.isFile() && info.isExecutable()) addName(names, info.fileName());
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    addName(names, mime.iconName());
    addName(names, mime.genericIconName());
    return names;
}

} // namespace MainModule
