#pragma once

#include "storage/FileSystem.h"
#include "storage/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace storagetest {

// tests/data/storage/<relative>
QString fixturePath(const QString &relative);
QByteArray readBytes(const QString &path);
void copyTree(const QString &from, const QString &to);

// The workspace that the golden files hold.
storage::SettingsData goldenSettings();
QList<storage::ContainerFileData> goldenContainers();

// A small workspace whose contents tell it apart from others by `tag`, with `containerCount`
// containers (some nested) so that sets of different sizes can be told apart.
storage::SettingsData sampleSettings(const QString &tag);
QList<storage::ContainerFileData> sampleContainers(const QString &tag, int containerCount);

// The real file system with injected faults. Operations that change the disk are counted from
// 1: writeFileAtomic, mkpath, rename, removeFile, removeEmptyDir.
//  - failAt(n): operation n fails (a write leaves nothing behind, as QSaveFile cancels);
//    the others go on normally, as with a full disk or a read-only file.
//  - crashAt(n): operation n stops part-way (a write leaves QSaveFile's temporary file with
//    half the bytes, nothing else happens) and every later operation fails, as when the
//    process dies there; nothing the program does afterwards reaches the disk.
class FaultyFileSystem : public storage::FileSystem {
public:
    void failAt(int n) { m_failAt = n; }
    void crashAt(int n) { m_crashAt = n; }
    int operations() const { return m_count; }
    bool crashed() const { return m_dead; }

    bool exists(const QString &path) override;
    bool isDir(const QString &path) override;
    QStringList entries(const QString &dir) override;
    std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes) override;
    bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error) override;
    bool mkpath(const QString &dir, QString *error) override;
    bool rename(const QString &from, const QString &to, QString *error) override;
    bool removeFile(const QString &path, QString *error) override;
    bool removeEmptyDir(const QString &path, QString *error) override;
    void syncDir(const QString &dir) override;

private:
    // True when the operation may go ahead; counts it.
    bool step(const char *what, QString *error, bool *partial = nullptr);

    storage::LocalFileSystem m_real;
    int m_count = 0;
    int m_failAt = -1;
    int m_crashAt = -1;
    bool m_dead = false;
};

} // namespace storagetest
