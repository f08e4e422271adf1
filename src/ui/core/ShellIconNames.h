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

// The Icon key of the [Desktop Entry] group, or "".
QString desktopEntryIcon(const QByteArray &contents);

} // namespace MainModule
