#include "core/containers/NoteFile.h"

#include "storage/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace containers {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The start of the last UTF-8 sequence when it is cut short, else the size.
qsizetype wholeCharacters(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return i + length > n ? i : n;
    }
    return n;
}

// Cuts capped bytes after their last line end, or between characters.
void cutAtLineEnd(QByteArray &bytes)
{
    const qsizetype cr = bytes.lastIndexOf('\r'), lf = bytes.lastIndexOf('\n');
    const qsizetype last = std::max(cr, lf);
    bytes.truncate(last >= 0 ? last + 1 : wholeCharacters(bytes));
}

// Room for a note of these bytes: never more characters than bytes, and CR LF for each line.
qsizetype noteRoom(const QByteArray &bytes)
{
    return bytes.size() + 2 * (bytes.count('\r') + bytes.count('\n') + 1);
}

// Decoded text with every line (ended by CR LF, LF or CR, or by the text's end) ended by CR LF,
// in one string sized once.
QString crLfLines(QStringView text)
{
    QString lines;
    lines.reserve(text.size() + 2 * (text.count(u'\r') + text.count(u'\n') + 1));
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines += text.mid(start, i - start);
        lines += kLineEnd;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) {
        lines += text.mid(start);
        lines += kLineEnd;
    }
    return lines;
}

NoteFileText fromUtf16(QByteArray bytes, bool more, QStringConverter::Encoding encoding)
{
    bytes.remove(0, 2);
    if (more) bytes.truncate(bytes.size() & ~qsizetype(1));
    QString text = QStringDecoder(encoding)(bytes);
    if (more) {
        const qsizetype last = std::max(text.lastIndexOf(u'\r'), text.lastIndexOf(u'\n'));
        if (last >= 0)
            text.truncate(last + 1);
        else if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return {crLfLines(text), more};
}

} // namespace

NoteFileText noteTextFromBytes(QByteArray bytes, bool more)
{
    if (bytes.startsWith("\xFF\xFE")) return fromUtf16(bytes, more, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF")) return fromUtf16(bytes, more, QStringConverter::Utf16BE);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (more) cutAtLineEnd(bytes);
    // Line by line: UTF-8 where a line is UTF-8, else Windows-1252, as the data files are read;
    // into one string sized once, since a capped file is one megabyte of text.
    QString text;
    text.reserve(noteRoom(bytes));
    storage::LineReader in(bytes);
    while (!in.atEnd()) {
        in.appendNextRaw(text);
        text += kLineEnd;
    }
    return {text, more};
}

std::optional<NoteFileText> readNoteFile(const QString &path)
{
    // Only a regular file: a FIFO or a device would hold the window or never end.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Sized to what is read: a megabyte, not the next power of two above it.
    QByteArray bytes(std::min(f.size(), NoteFileCap), Qt::Uninitialized);
    const qint64 read = f.read(bytes.data(), bytes.size());
    if (read < 0 || f.error() != QFileDevice::NoError) return std::nullopt;
    bytes.truncate(read);
    return noteTextFromBytes(std::move(bytes), f.size() > read);
}

} // namespace containers
