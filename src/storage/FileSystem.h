#pragma once

// The seam through which every file operation of the save protocol goes, so that tests can make
// a write, a rename or a delete fail part-way, or stop everything as a crash would.
//
// An operation that fails sets `cause` to what the system said, as a person reads it ("No
// space left on device", "Permission denied"); the caller names the file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace storage {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const QString &path) = 0; // file or folder
    virtual bool isDir(const QString &path) = 0;
    // Names of every entry of a folder (files and folders, hidden ones too), without . and ..
    virtual QStringList entries(const QString &dir) = 0;
    // The file's bytes, at most maxBytes of them; nothing when it cannot be read.
    virtual std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes) = 0;

    // Writes the whole file atomically (QSaveFile: write, flush, commit; no direct-write
    // fallback): afterwards the file holds either its old bytes or all the new ones.
    virtual bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *cause) = 0;
    virtual bool mkpath(const QString &dir, QString *cause) = 0;
    // rename(2): atomic, replaces an existing file or empty folder at `to`.
    virtual bool rename(const QString &from, const QString &to, QString *cause) = 0;
    virtual bool removeFile(const QString &path, QString *cause) = 0;
    virtual bool removeEmptyDir(const QString &path, QString *cause) = 0;
    // Makes the entries of a folder durable (fsync of the folder); best effort.
    virtual void syncDir(const QString &dir) = 0;
};

// The real file system.
class LocalFileSystem : public FileSystem {
public:
    bool exists(const QString &path) override;
    bool isDir(const QString &path) override;
    QStringList entries(const QString &dir) override;
    std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes) override;
    bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *cause) override;
    bool mkpath(const QString &dir, QString *cause) override;
    bool rename(const QString &from, const QString &to, QString *cause) override;
    bool removeFile(const QString &path, QString *cause) override;
    bool removeEmptyDir(const QString &path, QString *cause) override;
    void syncDir(const QString &dir) override;
};

// One shared instance for callers that pass no file system of their own.
FileSystem &localFileSystem();

// The system's text for an errno value ("No space left on device").
QString causeOf(int errnoValue);

} // namespace storage
