#pragma once

// The seam through which every file operation of the save protocol goes, so that tests can make
// a write, a rename or a delete fail part-way, or stop everything as a crash would.
//
// An operation that fails sets `cause` to what the system said, as a person reads it ("No
// space left on device", "Permission denied"); the caller names the file.
//
// Nothing here opens a path that can block the thread: files are read only when they are
// regular files (checked before and after opening, opened non-blocking), so a FIFO or a device
// in place of a data file is refused at once.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace storage {

// Who a file is on disk: when any of these changed, someone wrote, replaced or removed it.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0, modified = 0, changed = 0; // times in nanoseconds
    quint32 mode = 0;

    bool regular() const;
    bool directory() const;
    bool operator==(const FileStamp &) const = default;
};

struct ReadResult {
    std::optional<QByteArray> bytes; // nothing when the file could not be read
    QString cause;                   // why not
    bool cut = false;                // the file holds more than the bytes given
    FileStamp stamp;                 // of the file that was read
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const QString &path) = 0; // file or folder, through links
    virtual bool isDir(const QString &path) = 0;
    virtual bool isSymLink(const QString &path) = 0; // the entry itself, even when dangling
    // stat(2) through links; nothing when there is no such file.
    virtual std::optional<FileStamp> stamp(const QString &path) = 0;
    // Names of every entry of a folder (files and folders, hidden ones too), without . and ..;
    // nothing, with the cause, when the folder cannot be listed.
    virtual std::optional<QStringList> entries(const QString &dir, QString *cause = nullptr) = 0;
    // A regular file's bytes, at most maxBytes of them (counted as they are read).
    virtual ReadResult readFile(const QString &path, qint64 maxBytes) = 0;

    // Creates or truncates `path` and writes the bytes; with `sync` they are on the disk when
    // it returns (fdatasync). For files under names no reader looks at.
    virtual bool writeFile(const QString &path, const QByteArray &bytes, bool sync,
                           QString *cause) = 0;
    // Appends the bytes and puts them on the disk (fdatasync).
    virtual bool appendFile(const QString &path, const QByteArray &bytes, QString *cause) = 0;
    // Replaces the file atomically, not synced: the bytes go to a hidden file beside it, which
    // is renamed over it, so a reader sees the old bytes or all the new ones. A symbolic link
    // at `path` stays: its target is replaced, atomically there; a chain of links that does
    // not end within what writeTarget follows is refused (ELOOP). Permission bits carry over.
    virtual bool replaceFile(const QString &path, const QByteArray &bytes, QString *cause) = 0;
    virtual bool mkpath(const QString &dir, QString *cause) = 0;
    // rename(2): atomic, replaces an existing file or empty folder at `to`.
    virtual bool rename(const QString &from, const QString &to, QString *cause) = 0;
    virtual bool removeFile(const QString &path, QString *cause) = 0;
    virtual bool removeEmptyDir(const QString &path, QString *cause) = 0;
    // Put a file's bytes (fdatasync) or a folder's entries (fsync) on the disk; best effort.
    // Nothing syncs more than that: syncfs or sync would wait for every other program's
    // writes to the same disk.
    virtual void syncFile(const QString &path) = 0;
    virtual void syncDir(const QString &dir) = 0;
};

// The real file system.
class LocalFileSystem : public FileSystem {
public:
    bool exists(const QString &path) override;
    bool isDir(const QString &path) override;
    bool isSymLink(const QString &path) override;
    std::optional<FileStamp> stamp(const QString &path) override;
    std::optional<QStringList> entries(const QString &dir, QString *cause = nullptr) override;
    ReadResult readFile(const QString &path, qint64 maxBytes) override;
    bool writeFile(const QString &path, const QByteArray &bytes, bool sync,
                   QString *cause) override;
    bool appendFile(const QString &path, const QByteArray &bytes, QString *cause) override;
    bool replaceFile(const QString &path, const QByteArray &bytes, QString *cause) override;
    bool mkpath(const QString &dir, QString *cause) override;
    bool rename(const QString &from, const QString &to, QString *cause) override;
    bool removeFile(const QString &path, QString *cause) override;
    bool removeEmptyDir(const QString &path, QString *cause) override;
    void syncFile(const QString &path) override;
    void syncDir(const QString &dir) override;
};

// One shared instance for callers that pass no file system of their own.
FileSystem &localFileSystem();

// The system's text for an errno value ("No space left on device").
QString causeOf(int errnoValue);

// Where a write to `path` lands: the file a symbolic link at `path` leads to (through a chain
// of up to 40 links, as the system follows), else `path` itself; still a link when the chain
// goes on (a loop).
QString writeTarget(const QString &path);

// The hidden name beside `target` under which replaceFile writes, unique per call.
QString replacementTempName(const QString &target);

} // namespace storage
