#pragma once

// Readers of the two kinds of shortcut file a user may add: Internet shortcuts (.url, INI text
// with the address under [InternetShortcut]) and shell links (.lnk, the documented binary
// format, of which only the local target path is read). Both are outside input: every offset
// and length is checked against the bytes read, and anything that does not add up reads as
// no target.

#include <QByteArray>
#include <QString>

namespace shortcuts {

enum class ShortcutFileKind { None, ShellLink, InternetShortcut };

// By the name's ending ".lnk" or ".url", in any case; the dot is part of it, so a program
// named "curl" is not taken for an Internet shortcut.
ShortcutFileKind shortcutFileKind(const QString &path);

// The most of a shortcut file that is read; the formats need far less.
inline constexpr qint64 MaxShortcutFileBytes = 1024 * 1024;

// The URL= value of the [InternetShortcut] section, trimmed; "" when there is none.
QString readInternetShortcutUrl(const QByteArray &bytes);

// The link target's local path (LocalBasePath followed by CommonPathSuffix, the Unicode forms
// when the link has them); "" when the link has none or the bytes do not add up.
QString readShellLinkLocalPath(const QByteArray &bytes);

// The target of a .lnk or .url file on disk; "" when it cannot be read.
QString GetShortcutTarget(const QString &path);

} // namespace shortcuts
