#pragma once

#include "storage/FileSystem.h"
#include "storage/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cerrno>

namespace storagetest {

// tests/data/storage/<relative>
QString fixturePath(const QString &relative);
QByteArray readBytes(const QString &path);
void copyTree(const QString &from, const QString &to);
// The text with each line ending in CR LF, as the data files have them.
QByteArray crlf(const QByteArray &text);

// The workspace that the golden files hold.
storage::SettingsData goldenSettings();
QList<storage::ContainerFileData> goldenContainers();

// A small workspace whose contents tell it apart from others by `tag`, with `containerCount`
// containers (some nested) so that sets of different sizes can be told apart.
storage::SettingsData sampleSettings(const QString &tag);
QList<storage::ContainerFileData> sampleContainers(const QString &tag, int containerCount);

// The real file system with injected faults. Operations that change the disk are counted from
// 1: writeFile, appendFile, replaceFile, mkpath, rename, removeFile, removeEmptyDir.
//  - failAt(n, errno): operation n fails with that errno's cause (a write leaves nothing
//    behind); the others go on normally, as with a full disk for a moment or a file that is
//    locked.
//  - failFrom(n, errno): operation n and every later one fail, as on a folder turned
//    read-only; reading goes on.
//  - crashAt(n): operation n stops part-way (a write leaves half its bytes where the real one
//    would have been writing them, nothing else happens) and every later operation fails, as
//    when the process dies there; nothing the program does afterwards reaches the disk.
// Faults count only from arm() on (at once unless disarm() was called), so that a run can
// first save in peace. It also records which files were written and how many syncs were made.
class FaultyFileSystem : public storage::FileSystem {
public:
    void failAt(int n, int errnoValue = ENOSPC)
    {
        m_failAt = n;
        m_errno = errnoValue;
    }
    void failFrom(int n, int errnoValue = EROFS)
    {
        m_failFrom = n;
        m_errno = errnoValue;
    }
    void crashAt(int n) { m_crashAt = n; }
    void disarm() { m_armed = false; }
    // Counting, faults and records start again from here.
    void arm()
    {
        m_armed = true;
        m_count = 0;
        written.clear();
        syncs = 0;
        syncedFiles.clear();
        syncedDirs.clear();
    }
    int operations() const { return m_count; }
    bool crashed() const { return m_dead; }

    // Since arm(): the paths written (writeFile, appendFile, replaceFile), in order, and the
    // sync calls (fdatasync or fsync); the paths given to syncFile and syncDir.
    QStringList written;
    int syncs = 0;
    QStringList syncedFiles, syncedDirs;

    bool exists(const QString &path) override;
    bool isDir(const QString &path) override;
    bool isSymLink(const QString &path) override;
    std::optional<storage::FileStamp> stamp(const QString &path) override;
    std::optional<QStringList> entries(const QString &dir, QString *cause = nullptr) override;
    storage::ReadResult readFile(const QString &path, qint64 maxBytes) override;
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

private:
    // True when the operation may go ahead; counts it.
    bool step(QString *cause, bool *partial = nullptr);

    storage::LocalFileSystem m_real;
    bool m_armed = true;
    int m_count = 0;
    int m_failAt = -1;
    int m_failFrom = -1;
    int m_crashAt = -1;
    int m_errno = ENOSPC;
    bool m_dead = false;
};

} // namespace storagetest
