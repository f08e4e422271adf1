#include "ui/core/ShellIconNames.h"

#include "ui/core/RegularFile.h"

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

// How much of a file the MIME database looks at to tell its type by its content.
constexpr qint64 kMimeSniffBytes = 16 * 1024;

// The file's type by its name, or by its first bytes where the name does not settle it. The
// file is read only when it is regular, and without blocking; other kinds (FIFOs, devices) are
// told by the system's description of them alone.
QMimeType mimeTypeOf(const QString &path, const QFileInfo &info)
{
    const QMimeDatabase db;
    if (!info.isFile()) return db.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    const QList<QMimeType> byName = db.mimeTypesForFileName(info.fileName());
    if (byName.size() == 1) return byName.first();
    const QByteArray head = readRegularFile(path, kMimeSniffBytes).value_or(QByteArray());
    return db.mimeTypeForFileNameAndData(info.fileName(), head);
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
    if (path.isEmpty()) return {};
    return shellIconNames(QFileInfo(path));
}

QStringList shellIconNames(const QFileInfo &info)
{
    QStringList names;
    const QString path = info.filePath();
    if (path.isEmpty() || !info.exists()) return names;
    if (info.isDir()) addName(names, QStringLiteral("folder"));
    if (info.isFile() &&
        info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) {
        if (const auto entry = readRegularFile(path, kMaxDesktopEntry))
            addName(names, desktopEntryIcon(*entry));
    }
    if (info.isFile() && info.isExecutable()) addName(names, info.fileName());
    const QMimeType mime = mimeTypeOf(path, info);
    addName(names, mime.iconName());
    addName(names, mime.genericIconName());
    return names;
}

} // namespace MainModule
