#pragma once

#include <QString>
#include <QStringList>

namespace dragdrop {

// A dropped or pasted file's caption: one whose last three letters are "lnk", "exe" or "url"
// (any case) loses its last four characters, dot or no dot.
QString droppedCaption(const QString &caption);

// Dropped text that becomes a web shortcut: it starts with "http" in lower case and is one
// whole http or https address with a host and no blanks inside. Anything else becomes a note.
bool isDroppedWebAddress(const QString &text);

// What a Shift drop makes of a file, by its name.
enum class ShiftDropKind { Nothing, Picture, Note };
// imageSuffixes: the lower-case suffixes of the picture formats that can be read.
ShiftDropKind shiftDropKind(const QString &path, const QStringList &imageSuffixes);

// The text before the first NUL; the blank-trimmed text when it holds none.
QString TrimAtNul(const QString &text);

} // namespace dragdrop
