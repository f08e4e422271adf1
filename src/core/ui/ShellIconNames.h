#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace MainModule {

// Icon-theme names for a file, folder or program, best first: a desktop entry's own icon, a
// program's name, then the MIME type's icons. Empty when the path names nothing on disk.
// An entry may be an absolute file path (desktop entries may name an image file).
QStringList shellIconNames(const QString &path);
// The same for a file already looked at, so that it is not looked at again.
QStringList shellIconNames(const QFileInfo &info);

// What one look at a path on disk tells: its kind, size, time and whether it may be run.
struct FileFacts {
    bool exists = false, dir = false, regular = false, executable = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    bool operator==(const FileFacts &) const = default;
};
// One look (following links); whether a file may be run is asked only of a regular file that
// has an execute bit.
FileFacts lookAt(const QString &path);
// The names of a path whose facts are known, without looking at it again (but for reading a
// desktop entry or the head of a file whose name does not tell its type).
QStringList shellIconNames(const QString &path, const FileFacts &facts);

// The Icon key of the [Desktop Entry] group, or "".
QString desktopEntryIcon(const QByteArray &contents);

} // namespace MainModule
