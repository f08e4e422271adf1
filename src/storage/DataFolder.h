#pragma once

// The save protocol of the data folder: SaveDesktop's and SaveContainers' file work (Parts
// 1.120, 1.121), the recovery prompt's file handling, and the loading of the settings file and
// the container set. The window code decides what to save (Loading, NoSave, the window state,
// which items are written) and shows the messages; this class only touches files.
//
// Every file is written atomically. The container files are replaced as a set:
//
//   Containers        the current set, the one the program reads
//   Containers.new    a set being written; never read, removed when found
//   Containers.ready  a complete new set, renamed from .new once its last file is committed
//   Containers.old    the previous set while the switch-over runs
//
// A save writes .new, renames it to .ready (from here the new set wins), renames Containers to
// .old, renames .ready to Containers and removes .old. A reader takes .ready when it exists
// (the newest complete set), else Containers, else .old. Every step is one rename or the
// removal of a folder that is not the one a reader would take, so a crash or a failure at any
// moment leaves the previous or the new set readable. Before each save and each load a switch
// that was interrupted half-way is finished (or rolled back to .old when that is all there is).

#include "storage/FileSystem.h"
#include "storage/Records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace storage {

enum class SaveMode {
    Temporary, // SaveDesktop(True, ...): the recovery file Quillfern.REC
    Final,     // SaveDesktop(False, ...): Quillfern.ini, then the recovery file is removed
};

struct SaveResult {
    QStringList errors;   // what failed; empty when everything was written
    QStringList warnings; // leftovers that cost nothing now (a stale folder not removed)
    bool ok() const { return errors.isEmpty(); }
    void merge(const SaveResult &other)
    {
        errors += other.errors;
        warnings += other.warnings;
    }
};

struct ContainerSet {
    bool anyFile = false; // the set's folder held any file: nested containers are restored
    // In file order; files without a header are left out. `parent` is an index into this
    // list (or -1), already checked by sanitizeParents.
    QList<ContainerFileData> containers;
};

class DataFolder {
public:
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024; // larger files are read cut short
    static constexpr int MaxContainerFiles = 32767;           // ContainerCount is 16-bit

    explicit DataFolder(QString dataPath, FileSystem &fs = localFileSystem());

    QString dataPath() const { return m_dataPath; }
    QString settingsFile() const;     // <DataPath>/Quillfern.ini
    QString recoveryFile() const;     // <DataPath>/Quillfern.REC
    QString containersFolder() const; // <DataPath>/Containers

    // SaveDesktop's file work: creates the data folder when it is missing, writes the recovery
    // file (Temporary) or the settings file (Final; the recovery file is removed only after the
    // settings file is committed), removes favicon.ico, then saveContainers. An empty, relative
    // or root data folder is refused and nothing is written.
    SaveResult saveDesktop(SaveMode mode, const SettingsData &settings,
                           const QList<ContainerFileData> &containers);
    // SaveContainers: replaces the whole set. Parents are file numbers in `containers`.
    SaveResult saveContainers(const QList<ContainerFileData> &containers);

    // The recovery prompt: ask only when there is a recovery file.
    bool hasRecoveryFile();
    SaveResult acceptRecovery();  // "Yes": the recovery file replaces the settings file, one rename
    SaveResult discardRecovery(); // "No": the recovery file is removed

    // LoadSettings' reading of the settings file into `s` (which holds the current values).
    // Returns false when there is no settings file (a first start). Applies the
    // wallpaper rule: a non-empty "[Wallpaper]" line, trimmed, becomes Wallpaper when the file
    // exists.
    bool loadSettings(SettingsData &s);
    // LoadSettings' reading of the container files.
    ContainerSet loadContainers();

private:
    QString pathOf(const QString &name) const;
    bool prepare(SaveResult &r);
    bool removeTree(const QString &dir, QString *error);
    void removeStaleTemporaries(SaveResult &r);
    bool normalizeSet(SaveResult &r);
    bool installReady(SaveResult &r);

    QString m_dataPath;
    FileSystem &m_fs;
};

} // namespace storage
