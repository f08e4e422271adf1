// SaveDesktop's file work: which files a save writes, keeps and removes, and how it commits.
#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/DataFolderNames.h"
#include "storage/SettingsFile.h"

#include <QRandomGenerator>

#include <cerrno>

namespace storage {

using names::numbered;
using names::pairingOf;

namespace {
// The journal is put on the disk and begun anew once it holds this much.
constexpr qint64 CheckpointBytes = 16 * 1024 * 1024;

QString newId()
{
    return QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
}

// "0.con, 1.con, 2.con and 197 more"
QString someNames(const QList<int> &numbers)
{
    QStringList shown;
    for (qsizetype i = 0; i < numbers.size() && i < 3; ++i)
        shown << QString::number(numbers[i]) + QStringLiteral(".con");
    QString text = shown.join(QStringLiteral(", "));
    if (numbers.size() > 3) text += QStringLiteral(" and %1 more").arg(numbers.size() - 3);
    return text;
}
} // namespace

struct DataFolder::Plan {
    QString target; // the settings or recovery file
    QByteArray settings;
    struct File {
        QString name;
        QByteArray bytes; // written out only when the file is to be written
        QByteArray digest;
        bool changed = true;
        ContainerFileData data;
    };
    QList<File> containers;
    Journal before;         // set-asides and the kept set, ahead of the writes
    Journal after;          // removals, behind them
    QSet<QString> removed;  // names the save removes
    QSet<QString> setAside; // names the save sets aside
    qint64 dataBytes = 0;   // bytes the save writes
};

void DataFolder::planSave(Plan &p, SaveMode mode, const SettingsData &settings,
                          const QList<ContainerFileData> &containers, SaveResult &r)
{
    p.target = mode == SaveMode::Temporary ? names::Recovery : names::Settings;
    p.settings = writeSettingsFile(settings);
    p.dataBytes = p.settings.size();

    // What Containers holds now. Files the run did not read keep their numbers.
    QString cause;
    const auto listing = m_fs.entries(containersFolder(), &cause);
    if (!listing) {
        r.errors << QStringLiteral("Could not read the folder \"%1\": %2")
                        .arg(containersFolder(), cause);
        return;
    }
    // Files read only in part are set aside before anything replaces them; the settings
    // file only when this save replaces it. One that no name is left to keep under stays where
    // it is: a container file keeps its number, and the settings or recovery file stops the
    // save.
    QHash<QString, QString> asides;
    QSet<int> inPlace;
    for (auto it = m_flawed.constBegin(); it != m_flawed.constEnd(); ++it) {
        if (it.key() == names::Settings && mode != SaveMode::Final) continue;
        if (!exists(it.key())) continue;
        if (const std::optional<QString> aside = setAsideName(it.key(), it.value())) {
            asides.insert(it.key(), *aside);
            continue;
        }
        const auto n = it.key().startsWith(names::Set + u'/')
                           ? names::fileNumber(it.key().mid(names::Set.size() + 1))
                           : std::nullopt;
        if (!n) {
            r.errors << noNameText(it.key()) + QStringLiteral(" Nothing was saved.");
            return;
        }
        inPlace.insert(*n);
    }

    QSet<int> present;
    QList<int> held;
    for (const QString &name : *listing) {
        const auto n = names::fileNumber(name);
        if (!n) continue;
        present.insert(*n);
        const QString relative = numbered(names::Set, *n);
        if ((!m_known.contains(relative) && !m_flawed.contains(relative)) || inPlace.contains(*n))
            held.append(*n);
    }
    std::sort(held.begin(), held.end());
    // Told about once, with the folder: files that appeared since the start (a share mounted
    // late) and were not named already.
    QList<int> untold;
    for (int n : held)
        if (!m_toldAbout.contains(numbered(names::Set, n))) untold.append(n);
    if (!untold.isEmpty())
        note(names::Set,
             QStringLiteral("\"%1\" holds container files that were not loaded when Quillfern "
                            "started (%2). They stay as they are and load at the next start.")
                 .arg(containersFolder(), someNames(untold)));
    const QSet<int> heldSet(held.begin(), held.end());

    // The run's containers take the numbers no such file holds, in order; a parent names
    // its holder by that number.
    QList<ContainerFileData> set = containers;
    sanitizeParents(set);
    QList<int> numberOf;
    numberOf.reserve(set.size());
    int next = 0;
    for (qsizetype k = 0; k < set.size(); ++k) {
        while (heldSet.contains(next))
            ++next;
        if (next >= MaxContainerFiles) {
            r.errors << QStringLiteral("Too many container files in \"%1\"; nothing was saved.")
                            .arg(containersFolder());
            return;
        }
        numberOf.append(next++);
    }

    for (auto it = asides.constBegin(); it != asides.constEnd(); ++it) {
        p.before.append({JournalStep::Keep, it.key(), it.value()});
        p.setAside.insert(it.key());
    }
    if (mode == SaveMode::Final && !m_flawed.contains(names::Settings) &&
        !m_known.contains(names::Settings) && m_fs.exists(settingsFile())) {
        const std::optional<QString> aside = setAsideName(names::Settings, Flaw::NotLoaded);
        if (!aside) {
            r.errors << noNameText(names::Settings) + QStringLiteral(" Nothing was saved.");
            return;
        }
        note(names::Settings, flawText(names::Settings, Flaw::NotLoaded));
        p.before.append({JournalStep::Keep, names::Settings, *aside});
        p.setAside.insert(names::Settings);
    }

    // A temporary save keeps the final save's version of each container file it changes or
    // removes, or marks that there was none; the first one after a final save begins the
    // kept set, saying which settings file it belongs to. Without a kept set beside an
    // existing recovery file (one of an older save), there is nothing to keep.
    const bool recovery = exists(names::Recovery) && !p.setAside.contains(names::Recovery);
    const bool keptThere = m_fs.isDir(pathOf(names::Kept));
    const bool keeping = mode == SaveMode::Temporary && (!recovery || keptThere);
    QSet<int> kept;
    if (keeping && !recovery) {
        // Something of the user's under the kept set's name is never replaced; the save waits
        // until it has gone.
        const QString keptPath = pathOf(names::Kept);
        if (exists(names::Kept) && !m_fs.isDir(keptPath)) {
            r.errors << QStringLiteral("Could not make the folder \"%1\": %2")
                            .arg(keptPath, causeOf(ENOTDIR));
            return;
        }
        // saveDesktop removed a kept set left without its recovery file.
        p.before.append({JournalStep::MakeDir, names::Kept});
        p.before.append({JournalStep::Write, names::PairsWith, {}, settingsPairingNow()});
    } else if (keeping) {
        for (const QString &name : m_fs.entries(pathOf(names::Kept)).value_or(QStringList())) {
            if (const auto n = names::fileNumber(name))
                kept.insert(*n);
            else if (const auto none = names::fileNumber(name, ".none"))
                kept.insert(*none);
        }
    }
    const auto keepFinalVersion = [&](int n, Journal &into) {
        if (!keeping || kept.contains(n)) return false;
        kept.insert(n);
        const QString name = numbered(names::Set, n);
        if (present.contains(n) && !p.setAside.contains(name))
            into.append({JournalStep::Keep, name, numbered(names::Kept, n)});
        else
            into.append({JournalStep::Write, numbered(names::Kept, n, ".none"), {}, {}});
        return true;
    };

    // Unchanged files stay: the same bytes as the run last read or wrote, and the file still
    // the one it saw then.
    QSet<QString> targets;
    p.containers.reserve(set.size());
    for (qsizetype k = 0; k < set.size(); ++k) {
        ContainerFileData &c = set[k];
        if (c.parent >= 0) c.parent = qint16(numberOf[c.parent]);
        const QString name = numbered(names::Set, numberOf[k]);
        const auto known = m_known.constFind(name);
        const bool sameData = known != m_known.constEnd() && known->data == c;
        Plan::File file{name, {}, {}, true, c};
        if (sameData) {
            file.digest = known->digest;
        } else {
            file.bytes = writeContainerFile(c);
            file.digest = digestOf(file.bytes);
        }
        file.changed = known == m_known.constEnd() || !known->stamp ||
                       p.setAside.contains(file.name) || known->digest != file.digest ||
                       m_fs.stamp(pathOf(file.name)) != known->stamp;
        if (file.changed) {
            // The same data as last time, but the file is not what the run left there.
            if (sameData) file.bytes = writeContainerFile(c);
            p.dataBytes += file.bytes.size();
            keepFinalVersion(numberOf[k], p.before);
        }
        targets.insert(file.name);
        p.containers.append(std::move(file));
    }

    // The run's own files that no container takes any more.
    QList<int> stale;
    for (int n : present)
        if (!heldSet.contains(n)) stale.append(n);
    std::sort(stale.begin(), stale.end());
    for (int n : stale) {
        const QString name = numbered(names::Set, n);
        if (targets.contains(name) || p.setAside.contains(name)) continue;
        if (keeping && !kept.contains(n)) {
            kept.insert(n);
            p.after.append({JournalStep::Keep, name, numbered(names::Kept, n)});
        } else {
            p.after.append({JournalStep::Remove, name});
        }
        p.removed.insert(name);
    }
    // Files of the run that someone else removed meanwhile are no longer the run's: a file
    // that appears under such a name later is not taken for one.
    for (auto it = m_known.constBegin(); it != m_known.constEnd(); ++it) {
        const auto n = it.key().startsWith(names::Set + u'/')
                           ? names::fileNumber(it.key().mid(names::Set.size() + 1))
                           : std::nullopt;
        if (n && !present.contains(*n) && !targets.contains(it.key())) p.removed.insert(it.key());
    }
    if (mode == SaveMode::Final) {
        if (recovery) p.after.append({JournalStep::Remove, names::Recovery});
        if (keptThere) p.after += keptSetRemoved(false);
    }
}

// The run now knows the files as the save left them.
void DataFolder::remember(const Plan &p)
{
    const bool run = m_stuck.isEmpty();
    const auto stampOf = [&](const QString &name) {
        return run ? m_fs.stamp(pathOf(name)) : std::nullopt;
    };
    for (const QString &name : p.setAside) {
        m_flawed.remove(name);
        m_known.remove(name);
    }
    for (const QString &name : p.removed)
        m_known.remove(name);
    for (const Plan::File &file : p.containers) {
        if (file.changed)
            m_known.insert(file.name, {file.digest, stampOf(file.name), file.data});
        else
            m_known[file.name].data = file.data;
    }
    m_known.insert(p.target, {digestOf(p.settings), stampOf(p.target), std::nullopt,
                              p.target == names::Settings ? pairingOf(p.settings) : QByteArray()});
    if (p.target == names::Settings) m_known.remove(names::Recovery);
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
    // A kept set without its recovery file belongs to no save; it goes on its own, before a
    // record keeps files under the same names again.
    if (mode == SaveMode::Temporary && !exists(names::Recovery) &&
        m_fs.isDir(pathOf(names::Kept))) {
        commit(keptSetRemoved(false), r);
        if (!r.ok()) {
            r.notices = takeNotices();
            return r;
        }
    }
    Plan p;
    planSave(p, mode, settings, containers, r);
    if (!r.ok()) {
        r.notices = takeNotices();
        return r;
    }

    Journal record = p.before;
    record.append({JournalStep::Write, p.target, {}, p.settings});
    QString setTemp;
    if (p.dataBytes <= m_journalDataLimit) {
        // Small: the record carries the bytes; one synced append commits it.
        for (const Plan::File &file : p.containers)
            if (file.changed) record.append({JournalStep::Write, file.name, {}, file.bytes});
        record += p.after;
    } else {
        // Large: the container files are written under hidden names and put on the disk
        // together, and the record moves them into place.
        setTemp = names::Set + QStringLiteral("/.quillfern-") + newId();
        const auto abandon = [&] {
            removeTemporarySet(setTemp, nullptr);
            m_tidied = false; // what could not be removed goes at the next save
        };
        if (!m_fs.mkpath(pathOf(setTemp), &cause)) {
            r.errors << QStringLiteral("Could not write the container files in \"%1\": %2")
                            .arg(containersFolder(), cause);
            abandon();
            r.notices = takeNotices();
            return r;
        }
        for (const Plan::File &file : p.containers) {
            if (!file.changed) continue;
            const QString temp = setTemp + file.name.mid(names::Set.size());
            if (!m_fs.writeFile(pathOf(temp), file.bytes, true, &cause)) {
                r.errors
                    << QStringLiteral("Could not write \"%1\": %2").arg(pathOf(file.name), cause);
                abandon();
                r.notices = takeNotices();
                return r;
            }
            record.append({JournalStep::Move, temp, file.name});
        }
        // The new files (each synced as it was written), their names, and everything the open
        // journal did, on the disk before the record that moves them: the journal then holds
        // this record alone.
        m_fs.syncDir(pathOf(setTemp));
        syncNames(m_unsynced);
        record += p.after;
        record.append({JournalStep::RemoveDir, setTemp});
    }
    if (!(setTemp.isEmpty() ? appendRecord(record, r) : startJournal(record, r))) {
        if (!setTemp.isEmpty()) {
            removeTemporarySet(setTemp, nullptr);
            m_tidied = false;
        }
        r.notices = takeNotices();
        return r;
    }
    runAppended(record, r);
    if (r.ok() && (mode == SaveMode::Final ||
                   m_fs.stamp(pathOf(names::Journal)).value_or(FileStamp{}).size > CheckpointBytes))
        checkpoint(r);
    if (r.ok() || !m_stuck.isEmpty()) remember(p);

    const QString favicon = pathOf(names::Favicon);
    if (m_fs.exists(favicon) && !m_fs.removeFile(favicon, &cause))
        r.warnings << QStringLiteral("Could not remove \"%1\": %2").arg(favicon, cause);
    r.notices = takeNotices();
    return r;
}

} // namespace storage
