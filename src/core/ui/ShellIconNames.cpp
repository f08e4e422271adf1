#include "core/ui/ShellIconNames.h"

#include "platform/system/core/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <sys/stat.h>
#include <unistd.h>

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
QMimeType mimeTypeOf(const QString &path, const FileFacts &facts)
{
    const QMimeDatabase db;
    // What the database says of any folder, without looking at it again.
    if (facts.dir) return db.mimeTypeForName(QStringLiteral("inode/directory"));
    if (!facts.regular) return db.mimeTypeForFile(QFileInfo(path), QMimeDatabase::MatchExtension);
    const QString name = QFileInfo(path).fileName();
    const QList<QMimeType> byName = db.mimeTypesForFileName(name);
    if (byName.size() == 1) return byName.first();
    const QByteArray head = readRegularFile(path, kMimeSniffBytes).value_or(QByteArray());
    return db.mimeTypeForFileNameAndData(name, head);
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
    if (info.filePath().isEmpty() || !info.exists()) return {};
    const bool regular = info.isFile();
    return shellIconNames(info.filePath(),
                          {true, info.isDir(), regular, regular && info.isExecutable(), 0, 0});
}

FileFacts lookAt(const QString &path)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0) return {};
    FileFacts facts;
    facts.exists = true;
    facts.dir = S_ISDIR(st.st_mode);
    facts.regular = S_ISREG(st.st_mode);
    // Without any execute bit nobody may run it, root included: no need to ask.
    facts.executable =
        facts.regular && (st.st_mode & 0111) != 0 && ::access(native.constData(), X_OK) == 0;
    facts.size = st.st_size;
    facts.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return facts;
}

QStringList shellIconNames(const QString &path, const FileFacts &facts)
{
    QStringList names;
    if (path.isEmpty() || !facts.exists) return names;
    if (facts.dir) addName(names, QStringLiteral("folder"));
    if (facts.regular && path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        if (const auto entry = readRegularFile(path, kMaxDesktopEntry))
            addName(names, desktopEntryIcon(*entry));
    }
    if (facts.executable) addName(names, QFileInfo(path).fileName());
    const QMimeType mime = mimeTypeOf(path, facts);
    addName(names, mime.iconName());
    addName(names, mime.genericIconName());
    return names;
}

} // namespace MainModule
