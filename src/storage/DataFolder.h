#pragma once

// The save protocol of the data folder: SaveDesktop's file work, the recovery prompt's file
// handling, and the loading of the settings file and the container set. The window code
// decides what to save (Loading, NoSave, the window state, which items are written) and shows
// the messages; this class only touches files. One instance serves a run of the program: it
// remembers which files the run read and wrote.
//
// The invariant, true whenever the journal has run:
//   Quillfern.ini            settings of save F: the last final save, or the temporary one
//                            that the recovery prompt took over
//   Quillfern.REC            settings of the newest save T, present exactly when T is a
//                            temporary save newer than F
//   Containers/N.con         containers of the newest save (T, or F without T)
//   Containers/.quillfern-kept/
//       N.con                F's container file N, where T changed or removed it
//       N.none               F had no file N, T has one
//       pairs-with           which Quillfern.ini the kept files belong to
// so Quillfern.REC pairs with the visible set, and Quillfern.ini with the visible set
// overlaid by the kept files while a recovery file exists, with the visible set otherwise.
//
// A save writes only the files whose bytes changed since this run last read or wrote them,
// and any file that changed on disk since; the settings or recovery file always, as it
// carries the save. It commits by a record in .quillfern-journal (SaveJournal.h): a small save
// puts the new bytes in the record itself, so one synced append commits it, and the files are
// replaced without syncs of their own; a large one writes and syncs its container files under
// hidden names first, and the record moves them into place. Before the record is whole nothing
// visible has changed; once it is, the new state is decided, and whoever finds the journal
// (this save, the next one, the next start) runs it to the end. Its files are put on the disk
// and the journal removed at a final save, when it grows large, and when the run ends. A
// folder where it cannot run is read as if it had run. The recovery prompt's answers go the
// same way. So a crash at any moment leaves one save's settings with that same save's
// containers.
//
// Never destroyed: a file the run could not read, or read only in part, is never replaced or
// removed. A container file that could not be read keeps its number (the run's containers
// take the others) and loads again at the next start; one read in part (no header, past the
// read limit, UTF-16) and the settings file are set aside under a name that says why before
// a save replaces them. The user is told once which file and why (notices).
//
// Only these names (and favicon.ico, which every save removes) are ever written, renamed or
// removed: other files in the data folder or in Containers stay, and Containers may be a
// symbolic link (files move inside it, never it); a symbolic link Quillfern.ini is written
// through, its target replaced atomically.

#include "storage/FileSystem.h"
#include "storage/Records.h"
#include "storage/SaveJournal.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace storage {

enum class SaveMode {
    Temporary, // SaveDesktop(True, ...): the recovery file Quillfern.REC
    Final,     // SaveDesktop(False, ...): Quillfern.ini; the recovery file goes
};

struct SaveResult {
    QStringList errors;   // what failed, each naming its file and cause; empty when saved
    QStringList warnings; // leftovers that cost nothing now (a stale file not removed)
    QStringList notices;  // what the user is to be told about files kept or set aside, once
    bool ok() const { return errors.isEmpty(); }
};

struct ContainerSet {
    bool anyFile = false; // the set's folder held any file: nested containers are restored
    // In file order; files that gave no container are left out. `parent` is an index into
    // this list (or -1), already checked by sanitizeParents.
    QList<ContainerFileData> containers;
};

class DataFolder : private JournalTarget {
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024; // larger files are read in part
    static constexpr int MaxContainerFiles = 32767;           // ContainerCount is 16-bit
    // A save that writes at most this many bytes carries them in the journal record.
    static constexpr qint64 JournalDataLimit = 1024 * 1024;
    // A file read in part is set aside as "<name>.damaged" (or the like), else "-2" to "-9999".
    static constexpr int SetAsideNames = 9999;

    explicit DataFolder(QString dataPath, FileSystem &fs = localFileSystem());
    ~DataFolder() override; // puts the journal's files on the disk and removes it
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    QString dataPath() const { return m_dataPath; }
    QString settingsFile() const;     // <DataPath>/Quillfern.ini
    QString recoveryFile() const;     // <DataPath>/Quillfern.REC
    QString containersFolder() const; // <DataPath>/Containers

    // SaveDesktop's file work: creates the data folder when it is missing, then replaces the
    // recovery file (Temporary) or the settings file (Final, which removes the recovery file)
    // together with the container set, and removes favicon.ico. Parents are indexes into
    // `containers`. An empty, relative or root data folder is refused and nothing is written.
    SaveResult saveDesktop(SaveMode mode, const SettingsData &settings,
                           const QList<ContainerFileData> &containers);

    // The recovery prompt: ask only when there is a recovery file.
    bool hasRecoveryFile();
    SaveResult acceptRecovery();  // "Yes": the recovery file and its containers become current
    SaveResult discardRecovery(); // "No": back to the settings file and its own containers

    // LoadSettings' reading of the settings file into `s` (which holds the current values).
    // Returns false when no settings could be read (a first start, or a file that cannot be
    // read). Applies the wallpaper rule: a non-empty "[Wallpaper]" line, trimmed, becomes
    // Wallpaper when it names a regular file.
    bool loadSettings(SettingsData &s);
    // LoadSettings' reading of the container files: the set that belongs to Quillfern.ini.
    ContainerSet loadContainers();
    // What the user is to be told about the files read so far, each file once.
    QStringList takeNotices();

    // Tests and benchmarks choose which way saves commit (bytes carried in the record).
    void setJournalDataLimit(qint64 bytes) { m_journalDataLimit = bytes; }
    // Tests choose how many names a file read in part may be set aside under.
    void setSetAsideNames(int count) { m_setAsideNames = count; }

private:
    enum class Flaw { Unreadable, Damaged, TooLarge, Utf16, NotLoaded };
    // What the run last read or wrote under a name, and the file it saw then. The bytes
    // themselves are not kept: equal digests are taken for equal bytes.
    struct Known {
        QByteArray digest;
        std::optional<FileStamp> stamp; // none: rewrite at the next save
        // What a container file's bytes were written from: the same data again needs no
        // writing out to be compared.
        std::optional<ContainerFileData> data;
        // The settings file's: the line a kept set records when it belongs to these bytes.
        QByteArray pairing;
    };
    // The journal this instance appends to between saves.
    struct OpenJournal {
        bool open = false;
        FileStamp stamp;
    };
    struct Plan; // DataFolderSave.cpp

    // The journal's steps on the disk.
    bool exists(const QString &name) override;
    bool move(const QString &from, const QString &to, QString *cause) override;
    bool write(const QString &name, const QByteArray &bytes, QString *cause) override;
    bool remove(const QString &name, QString *cause) override;
    bool makeDir(const QString &name, QString *cause) override;
    bool removeDir(const QString &name, QString *cause) override;

    QString pathOf(const QString &name) const;
    bool usable(SaveResult &r);
    void settle(SaveResult &r);
    void removeLeftovers(const QList<Journal> *pending, SaveResult &r);
    void removeTemporarySet(const QString &folder, SaveResult *r);
    bool commit(const Journal &journal, SaveResult &r);
    bool appendRecord(const Journal &record, SaveResult &r);
    bool startJournal(const Journal &record, SaveResult &r);
    void runAppended(const Journal &record, SaveResult &r);
    void checkpoint(SaveResult &r);
    void syncNames(const QSet<QString> &names);
    QList<int> numberedFiles(const QString &folder, QString *cause = nullptr);
    QString failureText(const JournalStep &step, const QString &cause) const;

    ReadResult readName(const QString &name);
    static std::optional<Flaw> flawOf(const ReadResult &read, QByteArray &bytes);
    void note(const QString &name, const QString &text);
    QString flawText(const QString &name, Flaw flaw, const QString &cause = {});
    QString noNameText(const QString &name) const;
    // Nothing when every name to keep the file under is taken: it stays where it is.
    std::optional<QString> setAsideName(const QString &name, Flaw flaw);
    // The pairing line of the settings file as it is now.
    QByteArray settingsPairingNow();
    static QByteArray digestOf(const QByteArray &bytes);
    Journal keptSetRemoved(bool putBack);
    Journal settingsContainersBack();
    SaveResult keepSettings(const QString &why, Flaw flaw, bool askedFor = true);
    bool keptSetPairsWithSettings();

    void planSave(Plan &p, SaveMode mode, const SettingsData &settings,
                  const QList<ContainerFileData> &containers, SaveResult &r);
    void remember(const Plan &p);

    QString m_dataPath;
    FileSystem &m_fs;
    FolderView m_view; // what the folder holds once a pending journal has run
    QString m_stuck;   // why a pending journal cannot run; saves wait until it can
    qint64 m_journalDataLimit = JournalDataLimit;
    int m_setAsideNames = SetAsideNames;
    OpenJournal m_journal;
    QSet<QString> m_unsynced;      // names written since their last sync
    bool m_tidied = false;         // leftovers of earlier runs removed
    QHash<QString, Known> m_known; // files this run read whole or wrote
    QHash<QString, Flaw> m_flawed; // files read in part: set aside before they are replaced
    QSet<QString> m_toldAbout;     // files the user was told about
    QStringList m_notices;
};

} // namespace storage
