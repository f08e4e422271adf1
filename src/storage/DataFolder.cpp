#include "storage/DataFolder.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolderNames.h"
#include "storage/SettingsFile.h"
#include "storage/TextLines.h"
#include "storage/ValueForms.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>

namespace storage {

using names::numbered;
using names::pairingOf;

namespace {
// A journal carries at most one settings file beside its smaller records.
constexpr qint64 MaxJournalBytes = 2 * DataFolder::MaxFileBytes;

} // namespace

DataFolder::DataFolder(QString dataPath, FileSystem &fs)
    : m_dataPath(std::move(dataPath)), m_fs(fs), m_view(this)
{
    while (m_dataPath.size() > 1 && m_dataPath.endsWith(u'/'))
        m_dataPath.chop(1);
}

DataFolder::~DataFolder()
{
    if (!m_journal.open) return;
    SaveResult ignored;
    checkpoint(ignored);
}

QString DataFolder::pathOf(const QString &name) const
{
    return m_dataPath + u'/' + name;
}
QString DataFolder::settingsFile() const
{
    return pathOf(names::Settings);
}
QString DataFolder::recoveryFile() const
{
    return pathOf(names::Recovery);
}
QString DataFolder::containersFolder() const
{
    return pathOf(names::Set);
}

// A name is there when something stands under it, even a link that leads nowhere.
bool DataFolder::exists(const QString &name)
{
    const QString path = pathOf(name);
    return m_fs.exists(path) || m_fs.isSymLink(path);
}
bool DataFolder::move(const QString &from, const QString &to, QString *cause)
{
    if (!m_fs.rename(pathOf(from), pathOf(to), cause)) return false;
    // A file written since the last sync is synced under the name it has now.
    if (m_unsynced.remove(from)) m_unsynced.insert(to);
    return true;
}
bool DataFolder::write(const QString &name, const QByteArray &bytes, QString *cause)
{
    m_unsynced.insert(name);
    return m_fs.replaceFile(pathOf(name), bytes, cause);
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
    if (step.kind == JournalStep::Keep && names::isVisible(step.from) &&
        !names::isVisible(step.to) && !step.to.startsWith(names::Kept))
        return QStringLiteral("Could not set \"%1\" aside: %2").arg(pathOf(step.from), cause);
    const QString &name =
        step.kind == JournalStep::Move || step.kind == JournalStep::Keep ? step.to : step.from;
    if (!names::isVisible(name))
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

QList<int> DataFolder::numberedFiles(const QString &folder, QString *cause)
{
    QList<int> numbers;
    const auto listed = m_fs.entries(pathOf(folder), cause);
    if (!listed) return numbers;
    for (const QString &name : *listed)
        if (const auto n = names::fileNumber(name)) numbers.append(*n);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void DataFolder::removeTemporarySet(const QString &folder, SaveResult *r)
{
    static const QRegularExpression ours(QStringLiteral("^(0|[1-9][0-9]{0,4})\\.con$"));
    const QString path = pathOf(folder);
    QString cause;
    for (const QString &name : m_fs.entries(path).value_or(QStringList()))
        if (ours.match(name).hasMatch() && !m_fs.removeFile(path + u'/' + name, &cause) && r)
            r->warnings
                << QStringLiteral("Could not tidy \"%1\": %2").arg(containersFolder(), cause);
    if (!m_fs.removeEmptyDir(path, &cause) && r)
        r->warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(containersFolder(), cause);
}

// What a save that never committed leaves: its hidden files, and the temporary files of a
// write that a crash stopped. Only the exact names the program itself writes; a user's own
// files (a "Quillfern.ini.backup", a ".quillfern-journal.backup") stay.
void DataFolder::removeLeftovers(const QList<Journal> *pending, SaveResult &r)
{
    static const QRegularExpression tempFile(QStringLiteral("^\\.quillfern-[0-9a-f]{16}\\.tmp$"));
    static const QRegularExpression tempSet(QStringLiteral("^\\.quillfern-[0-9a-f]{16}$"));
    QSet<QString> inUse;
    if (pending)
        for (const Journal &record : *pending)
            for (const JournalStep &s : record)
                inUse << s.from << s.to;
    QString cause;
    const auto tidy = [&](const QString &folder, const QString &path) {
        if (!m_fs.removeFile(path, &cause))
            r.warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(folder, cause);
    };
    for (const QString &name : m_fs.entries(m_dataPath).value_or(QStringList()))
        if (tempFile.match(name).hasMatch() && !inUse.contains(name))
            tidy(m_dataPath, pathOf(name));
    for (const QString &folder : {names::Set, names::Kept}) {
        for (const QString &name : m_fs.entries(pathOf(folder)).value_or(QStringList())) {
            const QString relative = folder + u'/' + name;
            if (tempFile.match(name).hasMatch())
                tidy(containersFolder(), pathOf(relative));
            else if (folder == names::Set && tempSet.match(name).hasMatch() &&
                     !inUse.contains(relative))
                removeTemporarySet(relative, &r);
        }
    }
}

// Brings the folder to its invariant: a pending journal runs to its end; when it cannot, the
// folder is read through it and saves wait. The journal this instance keeps is already run.
void DataFolder::settle(SaveResult &r)
{
    m_view = FolderView(this);
    m_stuck.clear();
    if (m_dataPath.isEmpty()) return;
    const QString journalPath = pathOf(names::Journal);
    const std::optional<FileStamp> now = m_fs.stamp(journalPath);
    if (m_journal.open) {
        if (now && *now == m_journal.stamp) {
            // A folder an earlier save could not remove goes now; the journal is put on the
            // disk first, so that nothing it names is needed any more.
            if (!m_tidied) {
                checkpoint(r);
                removeLeftovers(nullptr, r);
                m_tidied = true;
            }
            return;
        }
        m_journal = {}; // finished by someone else
    }
    if (!now) {
        if (!m_tidied) removeLeftovers(nullptr, r);
        m_tidied = true;
        return;
    }
    QString cause;
    const ReadResult read = m_fs.readFile(journalPath, MaxJournalBytes);
    std::optional<QList<Journal>> pending;
    if (read.bytes && !read.cut) pending = readJournal(*read.bytes);
    if (!read.bytes || read.cut) {
        // Saves wait: it may hold a save that is decided but not yet carried out.
        const QString why =
            read.bytes
                ? QStringLiteral("it is larger than %1 MB").arg(MaxJournalBytes / (1024 * 1024))
                : read.cause;
        m_stuck = QStringLiteral("Could not finish the last save in \"%1\": could not read "
                                 "\"%2\": %3")
                      .arg(m_dataPath, journalPath, why);
    } else if (!pending) {
        // Not a journal this program wrote whole: it decides nothing.
        if (!m_fs.removeFile(journalPath, &cause))
            m_stuck = QStringLiteral("Could not remove \"%1\": %2").arg(journalPath, cause);
    } else {
        for (const Journal &record : *pending) {
            if (const auto failure = runJournal(record, *this)) {
                m_stuck = failureText(record[failure->step], failure->cause);
                for (const Journal &all : *pending)
                    runJournal(all, m_view);
                break;
            }
        }
        if (m_stuck.isEmpty()) {
            syncNames(m_unsynced);
            m_unsynced.clear();
            // A journal left behind would run again over later saves.
            if (!m_fs.removeFile(journalPath, &cause))
                m_stuck = QStringLiteral("Could not remove \"%1\": %2").arg(journalPath, cause);
        }
    }
    // A journal that cannot be read may still name the hidden files.
    if (pending || m_stuck.isEmpty()) removeLeftovers(pending ? &*pending : nullptr, r);
    m_tidied = true;
}

// The files written since the journal began, and the folders the journal wrote, renamed or
// removed names in, on the disk: each on its own, so that a save waits for its own files and
// never for what other programs wrote to the same disk.
void DataFolder::syncNames(const QSet<QString> &written)
{
    QSet<QString> folders{m_dataPath, containersFolder()};
    if (m_fs.isDir(pathOf(names::Kept))) folders << pathOf(names::Kept);
    for (const QString &name : written) {
        const QString target = writeTarget(pathOf(name));
        m_fs.syncFile(target);
        folders << QFileInfo(target).path();
    }
    for (const QString &folder : folders)
        m_fs.syncDir(folder);
}

// The journal's files on the disk; then the journal goes, as it has nothing left to do.
void DataFolder::checkpoint(SaveResult &r)
{
    syncNames(m_unsynced);
    m_unsynced.clear();
    if (!m_journal.open) return;
    const QString journalPath = pathOf(names::Journal);
    QString cause;
    if (m_fs.stamp(journalPath) == std::optional<FileStamp>(m_journal.stamp) &&
        !m_fs.removeFile(journalPath, &cause))
        r.warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(m_dataPath, cause);
    m_journal = {};
}

// A record on its own: the journal's existence is the commit; a single rename or removal
// commits by itself. Run to the end, put on the disk, and the journal removed.
bool DataFolder::commit(const Journal &journal, SaveResult &r)
{
    if (m_journal.open) checkpoint(r);
    const bool single = journal.size() == 1 && (journal[0].kind == JournalStep::Move ||
                                                journal[0].kind == JournalStep::Remove);
    const QString journalPath = pathOf(names::Journal);
    QString cause;
    if (!single) {
        m_fs.syncDir(m_dataPath);
        if (!m_fs.writeFile(journalPath, writeJournal(journal), true, &cause)) {
            r.errors << QStringLiteral("Could not save in \"%1\": %2").arg(m_dataPath, cause);
            QString ignored;
            m_fs.removeFile(journalPath, &ignored);
            return false;
        }
        m_fs.syncDir(m_dataPath);
    }
    QList<JournalFailure> passedOver;
    const auto failure = runJournal(journal, *this, &passedOver);
    for (const JournalFailure &f : passedOver)
        r.warnings << failureText(journal[f.step], f.cause);
    if (!passedOver.isEmpty()) m_tidied = false; // the next save tidies up
    if (failure) {
        r.errors << failureText(journal[failure->step], failure->cause);
        if (single) return false; // nothing changed
        m_stuck = r.errors.last();
        m_view = FolderView(this);
        runJournal(journal, m_view);
        return true;
    }
    syncNames(m_unsynced);
    m_unsynced.clear();
    if (single) return true;
    if (!m_fs.removeFile(journalPath, &cause))
        r.warnings << QStringLiteral("Could not tidy \"%1\": %2").arg(m_dataPath, cause);
    return true;
}

// Appends a record to the journal this instance keeps (one synced write commits it), or
// begins one.
bool DataFolder::appendRecord(const Journal &record, SaveResult &r)
{
    const QString journalPath = pathOf(names::Journal);
    QString cause;
    bool ok;
    if (m_journal.open) {
        ok = m_fs.appendFile(journalPath, writeRecord(record), &cause);
    } else {
        ok = m_fs.writeFile(journalPath, writeJournal(record), true, &cause);
        if (ok) m_fs.syncDir(m_dataPath);
    }
    const std::optional<FileStamp> stamp = m_fs.stamp(journalPath);
    if (!ok || !stamp) {
        r.errors << QStringLiteral("Could not save in \"%1\": %2")
                        .arg(m_dataPath, ok ? causeOf(ENOENT) : cause);
        // What the journal holds was run; the next save finds it and starts a new one.
        if (!m_journal.open) {
            QString ignored;
            m_fs.removeFile(journalPath, &ignored);
        }
        m_journal = {};
        return false;
    }
    m_journal.open = true;
    m_journal.stamp = *stamp;
    return true;
}

// A journal of this record alone in place of the one open, whose records have all run: their
// files, and whatever else the record needs, were put on the disk just before (a record that
// moves files into place must not follow records that wrote them, which would run again after
// a crash and put back the old bytes the moves replaced).
bool DataFolder::startJournal(const Journal &record, SaveResult &r)
{
    const QString journalPath = pathOf(names::Journal);
    const QString temp = replacementTempName(journalPath);
    QString cause;
    if (!m_fs.writeFile(temp, writeJournal(record), true, &cause) ||
        !m_fs.rename(temp, journalPath, &cause)) {
        r.errors << QStringLiteral("Could not save in \"%1\": %2").arg(m_dataPath, cause);
        QString ignored;
        m_fs.removeFile(temp, &ignored);
        // The journal open before is as it was.
        return false;
    }
    m_fs.syncDir(m_dataPath);
    const std::optional<FileStamp> stamp = m_fs.stamp(journalPath);
    if (!stamp) {
        r.errors << QStringLiteral("Could not save in \"%1\": %2").arg(m_dataPath, causeOf(ENOENT));
        m_journal = {};
        return false;
    }
    m_journal.open = true;
    m_journal.stamp = *stamp;
    m_unsynced.clear();
    return true;
}

void DataFolder::runAppended(const Journal &record, SaveResult &r)
{
    QList<JournalFailure> passedOver;
    const auto failure = runJournal(record, *this, &passedOver);
    for (const JournalFailure &f : passedOver)
        r.warnings << failureText(record[f.step], f.cause);
    if (!passedOver.isEmpty()) m_tidied = false; // the next save tidies up
    if (!failure) return;
    r.errors << failureText(record[failure->step], failure->cause);
    // Committed: the next save or start runs the journal again from its start.
    m_stuck = r.errors.last();
    m_journal = {};
    m_view = FolderView(this);
    runJournal(record, m_view);
}

ReadResult DataFolder::readName(const QString &name)
{
    const FolderView::Source source = m_view.source(name);
    if (source.bytes) {
        ReadResult r;
        r.bytes = *source.bytes;
        return r;
    }
    if (source.gone()) return ReadResult{std::nullopt, causeOf(ENOENT), false, {}};
    return m_fs.readFile(pathOf(source.name), MaxFileBytes);
}

void DataFolder::note(const QString &name, const QString &text)
{
    if (m_toldAbout.contains(name)) return;
    m_toldAbout.insert(name);
    m_notices << text;
}

QStringList DataFolder::takeNotices()
{
    return std::exchange(m_notices, {});
}

// "Containers/1.con" kept as "Containers/1.con.damaged" (or "-2", "-3", ... when taken).
std::optional<QString> DataFolder::setAsideName(const QString &name, Flaw flaw)
{
    static const char *const Suffix[] = {"unreadable", "damaged", "too-large", "utf-16",
                                         "not-loaded"};
    return names::setAsideName(
        name + u'.' + QLatin1String(Suffix[int(flaw)]),
        [this](const QString &candidate) { return exists(candidate); }, m_setAsideNames);
}

QString DataFolder::noNameText(const QString &name) const
{
    return QStringLiteral("Could not set \"%1\" aside: every name to keep it under beside it is "
                          "taken.")
        .arg(pathOf(name));
}

QString DataFolder::flawText(const QString &name, Flaw flaw, const QString &cause)
{
    const QString path = pathOf(name);
    // A container file that cannot be read is never set aside: it loads at the next start.
    if (flaw == Flaw::Unreadable && name != names::Settings)
        return QStringLiteral("Could not read \"%1\": %2. It was not loaded and stays as it is.")
            .arg(path, cause);
    const std::optional<QString> aside = setAsideName(name, flaw);
    // Nowhere to keep it: it is not replaced. A container file is not even loaded, as what a
    // save wrote from it would load beside it at every start.
    if (!aside && name.startsWith(names::Set + u'/')) {
        const QString why =
            flaw == Flaw::Damaged ? QStringLiteral("it is damaged")
            : flaw == Flaw::TooLarge
                ? QStringLiteral("it is larger than %1 MB").arg(MaxFileBytes / (1024 * 1024))
                : QStringLiteral("it is UTF-16 text");
        return QStringLiteral("Could not load \"%1\" whole: %2, and every name to keep it under "
                              "beside it is taken. It was not loaded and stays as it is.")
            .arg(path, why);
    }
    const QString keptAs =
        aside ? QStringLiteral(" The file will be kept as \"%1\".").arg(pathOf(*aside))
              : QStringLiteral(" Every name to keep the file under beside it is taken: it stays "
                               "as it is and is not replaced.");
    switch (flaw) {
    case Flaw::Unreadable:
        return QStringLiteral("Could not read \"%1\": %2. The settings were not loaded.")
                   .arg(path, cause) +
               keptAs;
    case Flaw::Damaged:
        return QStringLiteral("\"%1\" is damaged. What could be read was loaded.").arg(path) +
               keptAs;
    case Flaw::TooLarge:
        return QStringLiteral("\"%1\" is larger than %2 MB. What fits was loaded.")
                   .arg(path)
                   .arg(MaxFileBytes / (1024 * 1024)) +
               keptAs;
    case Flaw::Utf16:
        return QStringLiteral("\"%1\" is UTF-16 text. It was loaded, and is saved in UTF-8.")
                   .arg(path) +
               keptAs;
    case Flaw::NotLoaded:
        return QStringLiteral("\"%1\" was not loaded when Quillfern started.").arg(path) + keptAs;
    }
    return QString();
}

// What is wrong with a data file as read, if anything; `bytes` becomes the text to read it by
// (a UTF-16 file in UTF-8).
std::optional<DataFolder::Flaw> DataFolder::flawOf(const ReadResult &read, QByteArray &bytes)
{
    if (!read.bytes) return Flaw::Unreadable;
    bytes = *read.bytes;
    std::optional<Flaw> flaw;
    if (read.cut) flaw = Flaw::TooLarge;
    if (auto utf8 = utf16AsUtf8(bytes)) {
        bytes = std::move(*utf8);
        if (!flaw) flaw = Flaw::Utf16;
    }
    if (!flaw && !bytes.isEmpty() && !hasVersionLine(bytes)) flaw = Flaw::Damaged;
    return flaw;
}

bool DataFolder::hasRecoveryFile()
{
    SaveResult ignored;
    settle(ignored);
    if (m_dataPath.isEmpty() || !m_view.exists(names::Recovery)) return false;
    const FolderView::Source source = m_view.source(names::Recovery);
    return source.bytes || !m_fs.isDir(pathOf(source.name));
}

QByteArray DataFolder::digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
}

QByteArray DataFolder::settingsPairingNow()
{
    const auto known = m_known.constFind(names::Settings);
    if (known != m_known.constEnd() && known->stamp && !known->pairing.isEmpty() &&
        m_fs.stamp(settingsFile()) == known->stamp)
        return known->pairing;
    return pairingOf(readName(names::Settings).bytes);
}

bool DataFolder::keptSetPairsWithSettings()
{
    const ReadResult pairs = readName(names::PairsWith);
    return pairs.bytes && *pairs.bytes == settingsPairingNow();
}

// The steps that clear the kept set: its files back in place of the visible ones (the answer
// "No"), or simply removed.
Journal DataFolder::keptSetRemoved(bool putBack)
{
    Journal journal;
    const QString kept = pathOf(names::Kept);
    for (const QString &name : m_fs.entries(kept).value_or(QStringList())) {
        const QString entry = names::Kept + u'/' + name;
        if (const auto n = names::fileNumber(name)) {
            journal.append(putBack ? JournalStep{JournalStep::Move, entry, numbered(names::Set, *n)}
                                   : JournalStep{JournalStep::Remove, entry});
        } else if (const auto absent = names::fileNumber(name, ".none")) {
            if (putBack) journal.append({JournalStep::Remove, numbered(names::Set, *absent)});
            journal.append({JournalStep::Remove, entry});
        } else if (entry == names::PairsWith) {
            journal.append({JournalStep::Remove, entry});
        }
    }
    journal.append({JournalStep::RemoveDir, names::Kept});
    return journal;
}

SaveResult DataFolder::acceptRecovery()
{
    SaveResult r;
    if (!hasRecoveryFile()) return r;
    if (!m_stuck.isEmpty()) {
        r.errors << m_stuck;
        return r;
    }
    // The recovery file is read whole first: one that cannot be (no permission, a FIFO, a
    // device, past the read limit) never replaces the settings file, which stays with its own
    // containers as after "No"; the recovery file is set aside.
    const ReadResult recovery = readName(names::Recovery);
    if (!recovery.bytes || recovery.cut)
        return keepSettings(
            recovery.bytes
                ? QStringLiteral("it is larger than %1 MB").arg(MaxFileBytes / (1024 * 1024))
                : recovery.cause,
            recovery.bytes ? Flaw::TooLarge : Flaw::Unreadable);
    Journal journal;
    // A settings file that could not be read whole is set aside, never replaced.
    bool settingsLink = false;
    if (exists(names::Settings)) {
        const ReadResult settings = readName(names::Settings);
        QByteArray bytes;
        std::optional<Flaw> flaw = flawOf(settings, bytes);
        if (!flaw) {
            SettingsData ignored;
            bool cut = false;
            readSettingsFile(bytes, ignored, &cut);
            if (cut) flaw = Flaw::Damaged;
        }
        if (flaw) {
            const std::optional<QString> kept = setAsideName(names::Settings, *flaw);
            if (!kept) {
                r.errors << noNameText(names::Settings);
                return r;
            }
            const QString &aside = *kept;
            journal.append({JournalStep::Keep, names::Settings, aside});
            static const char *const Why[] = {"", "it is damaged", "it is too large",
                                              "it is UTF-16 text", ""};
            note(names::Settings,
                 QStringLiteral("\"%1\" could not be read whole: %2. The recovery file takes its "
                                "place; the file is kept as \"%3\".")
                     .arg(settingsFile(),
                          *flaw == Flaw::Unreadable ? settings.cause
                                                    : QLatin1String(Why[int(*flaw)]),
                          pathOf(aside)));
        } else {
            settingsLink = m_fs.isSymLink(settingsFile());
        }
    }
    // rename(2) replaces the settings file in one step: there is never a moment without one
    // of the two, and nothing is deleted before the rename succeeded. A link is written
    // through instead.
    if (settingsLink) {
        journal.append({JournalStep::Write, names::Settings, {}, *recovery.bytes});
        journal.append({JournalStep::Remove, names::Recovery});
    } else {
        journal.append({JournalStep::Move, names::Recovery, names::Settings});
    }
    if (m_fs.isDir(pathOf(names::Kept))) journal += keptSetRemoved(false);
    commit(journal, r); // what it set aside is told with the files read next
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
    // A recovery file that cannot be read is set aside: nobody knows what it holds.
    const ReadResult recovery = readName(names::Recovery);
    if (!recovery.bytes) return keepSettings(recovery.cause, Flaw::Unreadable, false);
    Journal journal = settingsContainersBack();
    journal.append({JournalStep::Remove, names::Recovery});
    commit(journal, r);
    return r;
}

// The settings file's own containers come back when the kept set says it belongs to it; a
// kept set of other files (or a recovery file of an older save without one) changes no
// container.
Journal DataFolder::settingsContainersBack()
{
    if (!m_fs.isDir(pathOf(names::Kept))) return {};
    return keptSetRemoved(keptSetPairsWithSettings());
}

// The settings file stays with its own containers, and the recovery file, which could not be
// read, is set aside and named once.
SaveResult DataFolder::keepSettings(const QString &why, Flaw flaw, bool askedFor)
{
    SaveResult r;
    Journal journal = settingsContainersBack();
    const std::optional<QString> kept = setAsideName(names::Recovery, flaw);
    if (!kept) {
        // It stays where it is, and no save replaces or removes it while it cannot be kept.
        m_flawed.insert(names::Recovery, flaw);
        r.errors << QStringLiteral("Could not read \"%1\": %2. It stays as it is: every name to "
                                   "keep it under beside it is taken.")
                        .arg(recoveryFile(), why);
        if (!journal.isEmpty()) commit(journal, r);
        return r;
    }
    const QString &aside = *kept;
    journal.append({JournalStep::Keep, names::Recovery, aside});
    note(names::Recovery,
         askedFor ? QStringLiteral("Could not read \"%1\": %2. The workspace was loaded from "
                                   "\"%3\" instead, and the recovery file was kept as \"%4\".")
                        .arg(recoveryFile(), why, settingsFile(), pathOf(aside))
                  : QStringLiteral("Could not read \"%1\": %2. It was kept as \"%3\".")
                        .arg(recoveryFile(), why, pathOf(aside)));
    commit(journal, r); // what it set aside is told with the files read next
    return r;
}

bool DataFolder::loadSettings(SettingsData &s)
{
    if (m_dataPath.isEmpty()) return false;
    SaveResult ignored;
    settle(ignored);
    if (!m_view.exists(names::Settings)) return false;
    const ReadResult read = readName(names::Settings);
    // A link to a file that is not there yet: no settings, and the first save creates its
    // target. A chain of links that does not end (a loop, or too many links to follow) leads
    // to no file to write: it cannot be read, as any settings file that cannot be.
    const QString target = writeTarget(settingsFile());
    if (!read.bytes && target != settingsFile() && !m_fs.isSymLink(target) && !m_fs.exists(target))
        return false;
    if (!read.bytes) {
        m_flawed.insert(names::Settings, Flaw::Unreadable);
        note(names::Settings, flawText(names::Settings, Flaw::Unreadable, read.cause));
        return false;
    }
    QByteArray bytes;
    std::optional<Flaw> flaw = flawOf(read, bytes);
    bool cut = false;
    readSettingsFile(bytes, s, &cut);
    if (!flaw && cut) flaw = Flaw::Damaged;
    if (flaw) {
        m_flawed.insert(names::Settings, *flaw);
        note(names::Settings, flawText(names::Settings, *flaw));
    } else {
        const bool onDisk = m_view.source(names::Settings).name == names::Settings;
        m_known.insert(names::Settings,
                       {digestOf(*read.bytes), onDisk ? std::optional(read.stamp) : std::nullopt,
                        std::nullopt, pairingOf(*read.bytes)});
    }
    if (s.wallpaperLine && !s.wallpaperLine->isEmpty()) {
        const QString path = trimBlanks(*s.wallpaperLine);
        const auto wallpaper = path.isEmpty() ? std::nullopt : m_fs.stamp(path);
        // Only a regular file: a FIFO or a device would hang whoever opens it.
        if (wallpaper && wallpaper->regular()) s.Wallpaper = path;
    }
    return true;
}

ContainerSet DataFolder::loadContainers()
{
    ContainerSet result;
    if (m_dataPath.isEmpty()) return result;
    SaveResult ignored;
    settle(ignored);
    QString cause;
    const auto listing = m_fs.entries(containersFolder(), &cause);
    if (!listing) {
        // There, but not to be read: a link to a share not mounted yet, or a folder without
        // permission to read. Nothing in it is loaded, so no save may replace anything in it.
        if (exists(names::Set))
            note(names::Set, QStringLiteral("Could not read the folder \"%1\": %2. No container "
                                            "was loaded; the files in it stay as they are.")
                                 .arg(containersFolder(), cause));
        return result;
    }
    result.anyFile = !listing->isEmpty();

    // The settings file pairs with the kept files while a recovery file exists (an answer to
    // the recovery prompt that could not be carried out), else with the visible set.
    const bool kept =
        m_view.exists(names::Recovery) && m_view.exists(names::Kept) && keptSetPairsWithSettings();
    QSet<int> candidates;
    for (const QString &name : *listing)
        if (const auto n = names::fileNumber(name)) candidates.insert(*n);
    if (kept)
        for (const QString &name : m_fs.entries(pathOf(names::Kept)).value_or(QStringList()))
            if (const auto n = names::fileNumber(name)) candidates.insert(*n);
    for (const QString &name : m_view.names())
        if (name.startsWith(names::Set + u'/'))
            if (const auto n = names::fileNumber(name.mid(names::Set.size() + 1)))
                candidates.insert(*n);
    QList<int> numbers(candidates.begin(), candidates.end());
    std::sort(numbers.begin(), numbers.end());

    // Every file is read, also past a gap in the numbering. A parent names a file number;
    // the containers are numbered in the order they are read.
    QHash<int, qsizetype> indexOfNumber;
    QList<ContainerFileData> read;
    for (int n : numbers) {
        const QString name = numbered(names::Set, n);
        QString source = name;
        if (kept) {
            if (m_view.exists(numbered(names::Kept, n)))
                source = numbered(names::Kept, n);
            else if (m_view.exists(numbered(names::Kept, n, ".none")))
                continue;
        }
        if (!m_view.exists(source)) continue;
        const ReadResult file = readName(source);
        if (!file.bytes) {
            // Kept where it is under its number; the next start tries again.
            note(name, flawText(name, Flaw::Unreadable, file.cause));
            continue;
        }
        QByteArray bytes;
        std::optional<Flaw> flaw = flawOf(file, bytes);
        bool header = false, cut = false;
        ContainerFileData c = readContainerFile(bytes, &header, &cut);
        if (!flaw && (!header || cut)) flaw = Flaw::Damaged;
        if (flaw && !setAsideName(name, *flaw)) {
            // Kept where it is under its number, as a file that cannot be read.
            note(name, flawText(name, *flaw));
            continue;
        }
        if (flaw) {
            m_flawed.insert(name, *flaw);
            note(name, flawText(name, *flaw));
        } else {
            const bool onDisk = m_view.source(source).name == name;
            m_known.insert(
                name, {digestOf(*file.bytes), onDisk ? std::optional(file.stamp) : std::nullopt});
        }
        if (!header) {
            // What a file without its header holds becomes a container of its own on the
            // workspace; nothing of it lands on another container.
            c.version.clear();
            c.parent = -1;
            if (c == ContainerFileData{}) continue;
        }
        indexOfNumber.insert(n, read.size());
        read.append(std::move(c));
    }
    for (ContainerFileData &c : read)
        c.parent = c.parent >= 0 ? qint16(indexOfNumber.value(c.parent, -1)) : qint16(-1);
    sanitizeParents(read);
    result.containers = std::move(read);
    return result;
}

} // namespace storage
