#include "storage/DataFolder.h"

#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"
#include "storage/ValueForms.h"

#include <QDir>
#include <QRegularExpression>

namespace storage {

namespace {
const QString SettingsName = QStringLiteral("Quillfern.ini");
const QString RecoveryName = QStringLiteral("Quillfern.REC");
const QString FaviconName = QStringLiteral("favicon.ico");
const QString SetName = QStringLiteral("Containers");
const QString NewSetName = QStringLiteral("Containers.new");
const QString ReadySetName = QStringLiteral("Containers.ready");
const QString OldSetName = QStringLiteral("Containers.old");

QString containerFileName(qsizetype n)
{
    return QString::number(n) + QStringLiteral(".con");
}
} // namespace

DataFolder::DataFolder(QString dataPath, FileSystem &fs) : m_dataPath(std::move(dataPath)), m_fs(fs)
{
    while (m_dataPath.size() > 1 && m_dataPath.endsWith(u'/'))
        m_dataPath.chop(1);
}

QString DataFolder::pathOf(const QString &name) const
{
    return m_dataPath + u'/' + name;
}
QString DataFolder::settingsFile() const
{
    return pathOf(SettingsName);
}
QString DataFolder::recoveryFile() const
{
    return pathOf(RecoveryName);
}
QString DataFolder::containersFolder() const
{
    return pathOf(SetName);
}

bool DataFolder::prepare(SaveResult &r)
{
    // An empty data folder made the Windows program write at the root of the drive; never.
    if (m_dataPath.isEmpty()) {
        r.errors << QStringLiteral("No data folder is set; nothing was saved.");
        return false;
    }
    if (QDir::isRelativePath(m_dataPath) || QDir(m_dataPath).isRoot() ||
        QDir::cleanPath(m_dataPath) == u"/") {
        r.errors << QStringLiteral("The data folder \"%1\" is not usable; nothing was saved.")
                        .arg(m_dataPath);
        return false;
    }
    if (m_fs.isDir(m_dataPath)) return true;
    QString error;
    if (!m_fs.mkpath(m_dataPath, &error)) {
        r.errors << error;
        return false;
    }
    return true;
}

bool DataFolder::removeTree(const QString &dir, QString *error)
{
    const QStringList names = m_fs.entries(dir);
    for (const QString &name : names) {
        const QString path = dir + u'/' + name;
        if (m_fs.isDir(path)) {
            if (!removeTree(path, error)) return false;
        } else if (!m_fs.removeFile(path, error)) {
            return false;
        }
    }
    return m_fs.removeEmptyDir(dir, error);
}

// Precondition: .ready exists and is the newest complete set.
bool DataFolder::installReady(SaveResult &r)
{
    const QString current = pathOf(SetName);
    const QString ready = pathOf(ReadySetName);
    const QString old = pathOf(OldSetName);
    QString error;
    // A leftover .old is older than .ready (and possibly cut short); .ready stays the reader's
    // choice throughout.
    if (m_fs.exists(old) && !removeTree(old, &error)) {
        r.errors << error;
        return false;
    }
    if (m_fs.exists(current) && !m_fs.rename(current, old, &error)) {
        r.errors << error;
        return false;
    }
    if (!m_fs.rename(ready, current, &error)) {
        r.errors << error;
        return false;
    }
    m_fs.syncDir(m_dataPath);
    if (m_fs.exists(old) && !removeTree(old, &error)) r.warnings << error;
    return true;
}

bool DataFolder::normalizeSet(SaveResult &r)
{
    const QString current = pathOf(SetName);
    const QString fresh = pathOf(NewSetName);
    const QString old = pathOf(OldSetName);
    QString error;
    if (m_fs.exists(fresh) && !removeTree(fresh, &error)) {
        r.errors << error;
        return false;
    }
    if (m_fs.exists(pathOf(ReadySetName))) return installReady(r);
    if (!m_fs.exists(current)) {
        if (m_fs.exists(old) && !m_fs.rename(old, current, &error)) {
            r.errors << error;
            return false;
        }
        return true;
    }
    if (m_fs.exists(old) && !removeTree(old, &error)) {
        // Harmless while Containers exists; the next switch removes it first.
        r.warnings << error;
    }
    return true;
}

SaveResult DataFolder::saveContainers(const QList<ContainerFileData> &containers)
{
    SaveResult r;
    if (!prepare(r) || !normalizeSet(r)) return r;

    QList<ContainerFileData> set = containers;
    sanitizeParents(set);

    const QString fresh = pathOf(NewSetName);
    QString error;
    if (!m_fs.mkpath(fresh, &error)) {
        r.errors << error;
        return r;
    }
    for (qsizetype k = 0; k < set.size(); ++k) {
        if (!m_fs.writeFileAtomic(fresh + u'/' + containerFileName(k), writeContainerFile(set[k]),
                                  &error)) {
            r.errors << error;
            QString ignored;
            removeTree(fresh, &ignored);
            return r;
        }
    }
    m_fs.syncDir(fresh);
    if (!m_fs.rename(fresh, pathOf(ReadySetName), &error)) {
        r.errors << error;
        QString ignored;
        removeTree(fresh, &ignored);
        return r;
    }
    m_fs.syncDir(m_dataPath);
    installReady(r);
    return r;
}

void DataFolder::removeStaleTemporaries(SaveResult &r)
{
    // QSaveFile's temporary files ("Quillfern.ini.AbC123") outlive a crash inside a write.
    static const QRegularExpression temporary(
        QStringLiteral("^Quillfern\\.(ini|REC)\\.[A-Za-z0-9]{6}$"));
    for (const QString &name : m_fs.entries(m_dataPath)) {
        QString error;
        if (temporary.match(name).hasMatch() && !m_fs.removeFile(pathOf(name), &error))
            r.warnings << error;
    }
}

SaveResult DataFolder::saveDesktop(SaveMode mode, const SettingsData &settings,
                                   const QList<ContainerFileData> &containers)
{
    SaveResult r;
    if (!prepare(r)) return r;
    removeStaleTemporaries(r);
    QString error;
    const QString target = mode == SaveMode::Temporary ? recoveryFile() : settingsFile();
    if (!m_fs.writeFileAtomic(target, writeSettingsFile(settings), &error)) {
        r.errors << error;
    } else if (mode == SaveMode::Final && m_fs.exists(recoveryFile()) &&
               !m_fs.removeFile(recoveryFile(), &error)) {
        // The settings file is saved, but the next start would offer the older recovery file.
        r.errors << error;
    }
    const QString favicon = pathOf(FaviconName);
    if (m_fs.exists(favicon) && !m_fs.removeFile(favicon, &error)) r.warnings << error;
    m_fs.syncDir(m_dataPath);
    r.merge(saveContainers(containers));
    return r;
}

bool DataFolder::hasRecoveryFile()
{
    return !m_dataPath.isEmpty() && m_fs.exists(recoveryFile()) && !m_fs.isDir(recoveryFile());
}

SaveResult DataFolder::acceptRecovery()
{
    SaveResult r;
    if (!hasRecoveryFile()) return r;
    // rename(2) replaces the settings file in one step: there is never a moment without one
    // of the two, and nothing is deleted before the rename succeeded.
    QString error;
    if (!m_fs.rename(recoveryFile(), settingsFile(), &error)) r.errors << error;
    m_fs.syncDir(m_dataPath);
    return r;
}

SaveResult DataFolder::discardRecovery()
{
    SaveResult r;
    QString error;
    if (hasRecoveryFile() && !m_fs.removeFile(recoveryFile(), &error)) r.errors << error;
    return r;
}

bool DataFolder::loadSettings(SettingsData &s)
{
    if (m_dataPath.isEmpty() || !m_fs.exists(settingsFile())) return false;
    if (const auto bytes = m_fs.readFile(settingsFile(), MaxFileBytes)) readSettingsFile(*bytes, s);
    if (s.wallpaperLine && !s.wallpaperLine->isEmpty()) {
        const QString path = trimBlanks(*s.wallpaperLine);
        if (!path.isEmpty() && m_fs.exists(path) && !m_fs.isDir(path)) s.Wallpaper = path;
    }
    return true;
}

ContainerSet DataFolder::loadContainers()
{
    ContainerSet result;
    if (m_dataPath.isEmpty()) return result;
    {
        // Finish a switch that a crash interrupted; when that fails, read what is there.
        SaveResult ignored;
        if (m_fs.exists(pathOf(NewSetName)) || m_fs.exists(pathOf(ReadySetName)) ||
            m_fs.exists(pathOf(OldSetName)))
            normalizeSet(ignored);
    }
    QString folder;
    for (const QString &name : {ReadySetName, SetName, OldSetName}) {
        if (m_fs.isDir(pathOf(name))) {
            folder = pathOf(name);
            break;
        }
    }
    if (folder.isEmpty() || m_fs.entries(folder).isEmpty()) return result;
    result.anyFile = true;

    // File n becomes container n, unless a file without a header has to be left out: then the
    // later containers move up and the parents follow them.
    QList<qsizetype> indexOfFile;
    QList<ContainerFileData> read;
    for (int n = 0; n < MaxContainerFiles; ++n) {
        const QString path = folder + u'/' + containerFileName(n);
        if (!m_fs.exists(path)) break;
        std::optional<ContainerFileData> c;
        if (const auto bytes = m_fs.readFile(path, MaxFileBytes)) c = readContainerFile(*bytes);
        if (!c) {
            indexOfFile.append(-1);
            continue;
        }
        indexOfFile.append(read.size());
        read.append(std::move(*c));
    }
    for (qsizetype i = 0; i < read.size(); ++i) {
        const qint16 p = read[i].parent;
        read[i].parent = (p >= 0 && p < indexOfFile.size()) ? qint16(indexOfFile[p]) : qint16(-1);
    }
    sanitizeParents(read);
    result.containers = std::move(read);
    return result;
}

} // namespace storage
