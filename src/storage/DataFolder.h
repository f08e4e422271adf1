#pragma once

// The save protocol of the data folder: SaveDesktop's file work, the recovery prompt's file
// handling, and the loading of the settings file and the container set. The window code
// decides what to save (Loading, NoSave, the window state, which items are written) and shows
// the messages; this class only touches files.
//
// The invariant, true whenever no journal is pending:
//   Quillfern.ini                      settings of save F: the last final save, or the
//                                      temporary one that the recovery prompt took over
//   Quillfern.REC                      settings of the newest save T, present exactly when T
//                                      is a temporary save newer than F
//   Containers/N.con                   containers of the newest save (T, or F without T)
//   Containers/.quillfern-kept/N.con   containers of F, kept while Quillfern.REC exists
// so Quillfern.REC pairs with the visible set, and Quillfern.ini with the kept set while a
// recovery file exists and with the visible set otherwise.
//
// A save writes its files under hidden names (.quillfern-<id>.settings and
// Containers/.quillfern-<id>/N.con), then commits by writing .quillfern-journal: the renames
// and removals that turn the old state into the new one (SaveJournal.h). Before the journal
// exists nothing visible has changed; once it exists the new state is decided, and whoever
// finds it (this save, the next save, the next start) runs it to the end and removes it. A
// folder where it cannot run is read as if it had run. The recovery prompt's answers go the
// same way. So a crash at any moment leaves one save's settings with that same save's
// containers, and a reader that knows only the visible names never sees the hidden ones.
//
// Only these names (and favicon.ico, which every save removes) are ever written, renamed or
// removed: other files in the data folder or in Containers stay, and Containers may be a
// symbolic link (files move inside it, never it).

#include "storage/FileSystem.h"
#include "storage/Records.h"
#include "storage/SaveJournal.h"

#include <QList>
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
    bool ok() const { return errors.isEmpty(); }
};

struct ContainerSet {
    bool anyFile = false; // the set's folder held any file: nested containers are restored
    // In file order; files without a header are left out. `parent` is an index into this
    // list (or -1), already checked by sanitizeParents.
    QList<ContainerFileData> containers;
};

class DataFolder : private JournalTarget {
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024; // larger files are read cut short
    static constexpr int MaxContainerFiles = 32767;           // ContainerCount is 16-bit

    explicit DataFolder(QString dataPath, FileSystem &fs = localFileSystem());
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    QString dataPath() const { return m_dataPath; }
    QString settingsFile() const;     // <DataPath>/Quillfern.ini
    QString recoveryFile() const;     // <DataPath>/Quillfern.REC
    QString containersFolder() const; // <DataPath>/Containers

    // SaveDesktop's file work: creates the data folder when it is missing, then replaces the
    // recovery file (Temporary) or the settings file (Final, which removes the recovery file)
    // together with the container set, and removes favicon.ico. Parents are file numbers in
    // `containers`. An empty, relative or root data folder is refused and nothing is written.
    SaveResult saveDesktop(SaveMode mode, const SettingsData &settings,
                           const QList<ContainerFileData> &containers);

    // The recovery prompt: ask only when there is a recovery file.
    bool hasRecoveryFile();
    SaveResult acceptRecovery();  // "Yes": the recovery file and its containers become current
    SaveResult discardRecovery(); // "No": back to the settings file and its own containers

    // LoadSettings' reading of the settings file into `s` (which holds the current values).
    // Returns false when there is no settings file (a first start). Applies the
    // wallpaper rule: a non-empty "[Wallpaper]" line, trimmed, becomes Wallpaper when the file
    // exists.
    bool loadSettings(SettingsData &s);
    // LoadSettings' reading of the container files: the set that belongs to Quillfern.ini.
    ContainerSet loadContainers();

private:
    // The journal's steps on the disk.
    bool exists(const QString &name) override;
    bool move(const QString &from, const QString &to, QString *cause) override;
    bool remove(const QString &name, QString *cause) override;
    bool makeDir(const QString &name, QString *cause) override;
    bool removeDir(const QString &name, QString *cause) override;

    QString pathOf(const QString &name) const;
    bool usable(SaveResult &r);
    void settle(SaveResult &r);
    void removeLeftovers(const Journal *pending, SaveResult &r);
    void removeTemporarySet(const QString &folder, SaveResult *r);
    Journal keptSetBack();
    bool commit(const Journal &journal, SaveResult &r);
    QList<int> numberedFiles(const QString &folder);
    QString failureText(const JournalStep &step, const QString &cause) const;
    void syncFolders();

    QString m_dataPath;
    FileSystem &m_fs;
    FolderView m_view; // what the folder holds once a pending journal has run
    QString m_stuck;   // why a pending journal cannot run; saves wait until it can
};

} // namespace storage
