#pragma once

// The text of a note made from a text file: any line ending (CR LF, LF or CR), the encoding
// told by a byte-order mark, else UTF-8 where the bytes are UTF-8 and Windows-1252 where they
// are not, and only as much as a note box shows without keeping the window waiting.

#include <QByteArray>
#include <QString>
#include <optional>

namespace containers {

// How much of a file a note takes.
inline constexpr qint64 NoteFileCap = 1024 * 1024;

struct NoteFileText {
    QString text;        // every line followed by CR LF
    bool capped = false; // the file holds more than the note took
};

// The note for the bytes of a file; `more` says the bytes stop short of the file's end. A cut
// falls at the last line end before it, or between characters when no line ends there.
NoteFileText noteTextFromBytes(QByteArray bytes, bool more);

// Reads a regular file up to NoteFileCap bytes (a FIFO or device is not opened); nothing when
// it cannot be read.
std::optional<NoteFileText> readNoteFile(const QString &path);

} // namespace containers
