#include "storage/DataFolder.h"

#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"
#include "storage/ValueForms.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace storage {

namespace {
const QString SettingsName = QStringLiteral("Quillfern.ini");
const QString RecoveryName = QStringLiteral("Quillfern.REC");
const QString FaviconName = QStringLiteral("favicon.ico");
const QString SetName = QStringLiteral("Containers");
const QString KeptName = QStringLiteral("Containers/.quillfern-kept");
const QString JournalName = QStringLiteral(".quillfern-journal");
constexpr qint64 MaxJournalBytes = 16 * 1024 * 1024;

QString numbered(const QString &folder, qsizetype n)
{
    return folder + u'/' + QString::number(n) + QStringLiteral(".con");
}

// "12.con" -> 12; only the names the program writes.
std::optional<int> fileNumber(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^(0|[1-9][0-9]{0,4})\\.con$"));
    const auto m = pattern.match(name);
    if (!m.hasMatch()) return std::nullopt;
    const int n = m.captured(1).toInt();
    if (n >= DataFolder::MaxContainerFiles) return std::nullopt;
    return n;
}

// How many files 0, 1, 2, ... follow each other from the start of a sorted list.
int leadingRun(const QList<int> &sorted)
{
    int n = 0;
    while (n < sorted.size() && sorted[n] == n)
        ++n;
    return n;
}

QString newId()
{
    return QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
}

bool isVisibleName(const QString &name)
{
    static const QRegularExpression visible(
        QStringLiteral("^(Quillfern\\.(ini|REC)|Containers/(0|[1-9][0-9]{0,4})\\.con)$"));
    return visible.match(name).hasMatch();
}
} // namespace

DataFolder::DataFolder(QString dataPath, FileSystem &fs)
    : m_dataPath(std::move(dataPath)), m_fs(fs), m_view(this)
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

bool DataFolder::exists(const QString &name)
{
    return m_fs.exists(pathOf(name));
}
bool DataFolder::move(const QString &from, const QString &to, QString *cause)
{
    return m_fs.rename(pathOf(from), pathOf(to), cause);
}
bool DataFolder::remove(const QString &name, QString *cause)
{
    return m_fs.removeFile(pathOf(name), cause);
}
bool DataFolder::makeDir(const QString &name, QString *cause)
{
    return m_fs.mkpath(pathOf(name), cause);
}
bool DataFolder::removeDir(const QString &name, QString *cause)
{
    return m_fs.removeEmptyDir(pathOf(name), cause);
}

// Names the user knows; the hidden ones stand for the Containers folder.
QString DataFolder::failureText(const JournalStep &step, const QString &cause) const
{
    const QString &name =
        step.kind == JournalStep::Move || step.kind == JournalStep::Keep ? step.to : step.from;
    if (!isVisibleName(name))
        return QStringLiteral("Could not update \"%1\": %2").arg(containersFolder(), cause);
    if (step.kind == JournalStep::Remove)
        return QStringLiteral("Could not remove \"%1\": %2").arg(pathOf(name), cause);
    return QStringLiteral("Could not replace \"%1\": %2").arg(pathOf(name), cause);
}

bool DataFolder::usable(SaveResult &r)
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
    QString cause;
    if (!m_fs.mkpath(m_dataPath, &cause)) {
        r.errors
            << QStringLiteral("Could not create the data folder \"%1\": %2").arg(m_dataPath, cause);
        return false;
    }
    return true;
}

QList<int> DataFolder::numberedFiles(const QString &folder)
{
    QList<int> numbers;
    const QString path = pathOf(folder);
    for (const QString &name : m_fs.entries(path))
        if (const auto n = fileNumber(name); n && !m_fs.isDir(path + u'/' + name))
            numbers.append(*n);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void DataFolder::syncFolders()
{
    m_fs.syncDir(m_dataPath);
    m_fs.syncDir(containersFolder());
    if (m_fs.isDir(pathOf(KeptName))) m_fs.syncDir(pathOf(KeptName));
}

void DataFolder::removeTemporarySet(const QString &folder, SaveResult *r)
{
    static const QRegularExpression ours(
        QStringLiteral("^(0|[1-9][0-9]{0,4})\\.con(\\.[A-Za-z0-9]{6})?$"));
    const QString path = pathOf(folder);
    QString cause;
    for (const QString &name : m_fs.entries(path))
        if (ours.match(name).hasMatch() && !m_fs.removeFile(path + u'/' + name, &cause) && r)
            r->warnings
                << QStringLiteral("Could not tidy \"%1\": %2").arg(containersFolder(), cause);
    if (!m_fs.removeEmptyDir(path, &cause) && r)
        r->warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(containersFolder(), cause);
}

// What a save that never committed leaves: its hidden files, and QSaveFile's temporary files
// ("Quillfern.ini.AbC123") from a crash inside a write.
void DataFolder::removeLeftovers(const Journal *pending, SaveResult &r)
{
    static const QRegularExpression inData(
        QStringLiteral("^(\\.quillfern-[0-9a-f]{16}\\.settings(\\.[A-Za-z0-9]{6})?"
                       "|\\.quillfern-journal\\.[A-Za-z0-9]{6}"
                       "|Quillfern\\.(ini|REC)\\.[A-Za-z0-9]{6})$"));
    static const QRegularExpression inSet(QStringLiteral("^\\.quillfern-[0-9a-f]{16}$"));
    QSet<QString> inUse;
    if (pending)
        for (const JournalStep &s : *pending)
            inUse << s.from << s.to;
    QString cause;
    for (const QString &name : m_fs.entries(m_dataPath))
        if (inData.match(name).hasMatch() && !inUse.contains(name) &&
            !m_fs.removeFile(pathOf(name), &cause))
            r.warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(m_dataPath, cause);
    for (const QString &name : m_fs.entries(containersFolder())) {
        const QString folder = SetName + u'/' + name;
        if (inSet.match(name).hasMatch() && !inUse.contains(folder)) removeTemporarySet(folder, &r);
    }
}

// The steps that put the kept set back in place of the visible one.
Journal DataFolder::keptSetBack()
{
    Journal journal;
    const QList<int> kept = numberedFiles(KeptName);
    const int count = leadingRun(kept);
    for (int n : kept)
        journal.append(
            n < count ? JournalStep{JournalStep::Move, numbered(KeptName, n), numbered(SetName, n)}
                      : JournalStep{JournalStep::Remove, numbered(KeptName, n), {}});
    for (int n : numberedFiles(SetName))
        if (n >= count) journal.append({JournalStep::Remove, numbered(SetName, n), {}});
    journal.append({JournalStep::RemoveDir, KeptName, {}});
    return journal;
}

// Brings the folder to its invariant: a pending journal runs to its end; when it cannot, the
// folder is read through it and saves wait.
void DataFolder::settle(SaveResult &r)
{
    m_view = FolderView(this);
    m_stuck.clear();
    if (m_dataPath.isEmpty()) return;
    std::optional<Journal> pending;
    const QString journalPath = pathOf(JournalName);
    if (m_fs.exists(journalPath)) {
        QString cause;
        const auto bytes = m_fs.readFile(journalPath, MaxJournalBytes);
        if (bytes) pending = readJournal(*bytes);
        if (!bytes) {
            m_stuck = QStringLiteral("Could not finish the last save in \"%1\"").arg(m_dataPath);
        } else if (!pending) {
            // Not a journal this program wrote whole: it decides nothing.
            if (!m_fs.removeFile(journalPath, &cause))
                m_stuck = QStringLiteral("Could not update \"%1\": %2").arg(m_dataPath, cause);
        } else if (const auto failure = runJournal(*pending, *this)) {
            m_stuck = failureText((*pending)[failure->step], failure->cause);
            runJournal(*pending, m_view);
        } else {
            syncFolders();
            // A journal left behind would run again over later saves.
            if (!m_fs.removeFile(journalPath, &cause))
                m_stuck = QStringLiteral("Could not update \"%1\": %2").arg(m_dataPath, cause);
        }
    }
    // A journal that cannot be read may still name the hidden files.
    if (pending || m_stuck.isEmpty()) removeLeftovers(pending ? &*pending : nullptr, r);
    // A kept set without its recovery file: the recovery file was removed by hand, which
    // answers the prompt with "No" (the program itself removes the two together).
    if (m_stuck.isEmpty() && !exists(RecoveryName) && m_fs.isDir(pathOf(KeptName))) {
        QString ignored;
        if (numberedFiles(KeptName).isEmpty())
            m_fs.removeEmptyDir(pathOf(KeptName), &ignored); // a file not ours may keep it
        else
            commit(keptSetBack(), r);
    }
}

// The journal's existence is the commit; a single rename or removal commits by itself.
bool DataFolder::commit(const Journal &journal, SaveResult &r)
{
    const bool single = journal.size() == 1 && (journal[0].kind == JournalStep::Move ||
                                                journal[0].kind == JournalStep::Remove);
    const QString journalPath = pathOf(JournalName);
    QString cause;
    if (!single) {
        m_fs.syncDir(m_dataPath);
        if (!m_fs.writeFileAtomic(journalPath, writeJournal(journal), &cause)) {
            r.errors << QStringLiteral("Could not save in \"%1\": %2").arg(m_dataPath, cause);
            return false;
        }
        m_fs.syncDir(m_dataPath);
    }
    QList<JournalFailure> passedOver;
    const auto failure = runJournal(journal, *this, &passedOver);
    for (const JournalFailure &f : passedOver)
        r.warnings << failureText(journal[f.step], f.cause);
    if (failure) {
        r.errors << failureText(journal[failure->step], failure->cause);
        if (single) return false; // nothing changed
        m_stuck = r.errors.last();
        m_view = FolderView(this);
        runJournal(journal, m_view);
        return true;
    }
    if (single) {
        m_fs.syncDir(m_dataPath);
        return true;
    }
    syncFolders();
    if (!m_fs.removeFile(journalPath, &cause))
        r.warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(m_dataPath, cause);
    return true;
}

SaveResult DataFolder::saveDesktop(SaveMode mode, const SettingsData &settings,
                                   const QList<ContainerFileData> &containers)
{
    SaveResult r;
    if (!usable(r)) return r;
    settle(r);
    if (!m_stuck.isEmpty()) {
        r.errors << m_stuck;
        return r;
    }
    QString cause;
    if (!m_fs.isDir(containersFolder()) && !m_fs.mkpath(containersFolder(), &cause)) {
        r.errors << QStringLiteral("Could not create the folder \"%1\": %2")
                        .arg(containersFolder(), cause);
        return r;
    }

    QList<ContainerFileData> set = containers;
    sanitizeParents(set);
    const QString id = newId();
    const QString settingsTemp = QStringLiteral(".quillfern-") + id + QStringLiteral(".settings");
    const QString setTemp = SetName + QStringLiteral("/.quillfern-") + id;
    const QString target = mode == SaveMode::Temporary ? RecoveryName : SettingsName;
    const auto abandon = [&] {
        QString ignored;
        m_fs.removeFile(pathOf(settingsTemp), &ignored);
        removeTemporarySet(setTemp, nullptr);
    };

    if (!m_fs.writeFileAtomic(pathOf(settingsTemp), writeSettingsFile(settings), &cause)) {
        r.errors << QStringLiteral("Could not write \"%1\": %2").arg(pathOf(target), cause);
        abandon();
        return r;
    }
    if (!m_fs.mkpath(pathOf(setTemp), &cause)) {
        r.errors << QStringLiteral("Could not write the container files in \"%1\": %2")
                        .arg(containersFolder(), cause);
        abandon();
        return r;
    }
    for (qsizetype k = 0; k < set.size(); ++k) {
        if (!m_fs.writeFileAtomic(pathOf(numbered(setTemp, k)), writeContainerFile(set[k]),
                                  &cause)) {
            r.errors << QStringLiteral("Could not write \"%1\": %2")
                            .arg(pathOf(numbered(SetName, k)), cause);
            abandon();
            return r;
        }
    }
    m_fs.syncDir(pathOf(setTemp));
    m_fs.syncDir(containersFolder());

    Journal journal;
    const QList<int> current = numberedFiles(SetName);
    const bool recovery = exists(RecoveryName);
    if (mode == SaveMode::Temporary && !recovery) {
        // The first temporary save after a final one keeps the final save's containers.
        journal.append({JournalStep::MakeDir, KeptName, {}});
        for (int n = 0; n < leadingRun(current); ++n)
            journal.append({JournalStep::Keep, numbered(SetName, n), numbered(KeptName, n)});
    }
    journal.append({JournalStep::Move, settingsTemp, target});
    for (qsizetype k = 0; k < set.size(); ++k)
        journal.append({JournalStep::Move, numbered(setTemp, k), numbered(SetName, k)});
    for (int n : current)
        if (n >= set.size()) journal.append({JournalStep::Remove, numbered(SetName, n), {}});
    if (mode == SaveMode::Final) {
        if (recovery) journal.append({JournalStep::Remove, RecoveryName, {}});
        if (m_fs.isDir(pathOf(KeptName))) {
            for (int n : numberedFiles(KeptName))
                journal.append({JournalStep::Remove, numbered(KeptName, n), {}});
            journal.append({JournalStep::RemoveDir, KeptName, {}});
        }
    }
    journal.append({JournalStep::RemoveDir, setTemp, {}});
    if (!commit(journal, r)) {
        abandon();
        return r;
    }

    const QString favicon = pathOf(FaviconName);
    if (m_fs.exists(favicon) && !m_fs.removeFile(favicon, &cause))
        r.warnings << QStringLiteral("Could not remove \"%1\": %2").arg(favicon, cause);
    return r;
}

bool DataFolder::hasRecoveryFile()
{
    SaveResult ignored;
    settle(ignored);
    return !m_dataPath.isEmpty() && m_view.exists(RecoveryName) &&
           !m_fs.isDir(pathOf(m_view.source(RecoveryName)));
}

SaveResult DataFolder::acceptRecovery()
{
    SaveResult r;
    if (!hasRecoveryFile()) return r;
    if (!m_stuck.isEmpty()) {
        r.errors << m_stuck;
        return r;
    }
    // rename(2) replaces the settings file in one step: there is never a moment without one
    // of the two, and nothing is deleted before the rename succeeded.
    Journal journal{{JournalStep::Move, RecoveryName, SettingsName}};
    if (m_fs.isDir(pathOf(KeptName))) {
        for (int n : numberedFiles(KeptName))
            journal.append({JournalStep::Remove, numbered(KeptName, n), {}});
        journal.append({JournalStep::RemoveDir, KeptName, {}});
    }
    commit(journal, r);
    return r;
}

SaveResult DataFolder::discardRecovery()
{
    SaveResult r;
    if (!hasRecoveryFile()) return r;
    if (!m_stuck.isEmpty()) {
        r.errors << m_stuck;
        return r;
    }
    Journal journal;
    if (m_fs.isDir(pathOf(KeptName))) {
        // The settings file's own containers come back.
        journal = keptSetBack();
        journal.append({JournalStep::Remove, RecoveryName, {}});
    } else {
        // A recovery file of an older save without a kept set: only the file goes.
        journal.append({JournalStep::Remove, RecoveryName, {}});
    }
    commit(journal, r);
    return r;
}

bool DataFolder::loadSettings(SettingsData &s)
{
    if (m_dataPath.isEmpty()) return false;
    SaveResult ignored;
    settle(ignored);
    if (!m_view.exists(SettingsName)) return false;
    if (const auto bytes = m_fs.readFile(pathOf(m_view.source(SettingsName)), MaxFileBytes))
        readSettingsFile(*bytes, s);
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
    SaveResult ignored;
    settle(ignored);
    // The settings file pairs with the kept set while a recovery file exists (an answer to
    // the recovery prompt that could not be carried out), else with the visible set.
    const bool kept = m_view.exists(RecoveryName) && m_view.exists(KeptName);
    const QString folder = kept ? KeptName : SetName;

    // File n becomes container n, unless a file without a header has to be left out: then the
    // later containers move up and the parents follow them.
    QList<qsizetype> indexOfFile;
    QList<ContainerFileData> read;
    for (int n = 0; n < MaxContainerFiles; ++n) {
        const QString name = numbered(folder, n);
        if (!m_view.exists(name)) break;
        std::optional<ContainerFileData> c;
        if (const auto bytes = m_fs.readFile(pathOf(m_view.source(name)), MaxFileBytes))
            c = readContainerFile(*bytes);
        if (!c) {
            indexOfFile.append(-1);
            continue;
        }
        indexOfFile.append(read.size());
        read.append(std::move(*c));
    }
    result.anyFile =
        !indexOfFile.isEmpty() || (!kept && !m_fs.entries(containersFolder()).isEmpty());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const qint16 p = read[i].parent;
        read[i].parent = (p >= 0 && p < indexOfFile.size()) ? qint16(indexOfFile[p]) : qint16(-1);
    }
    sanitizeParents(read);
    result.containers = std::move(read);
    return result;
}

} // namespace storage
