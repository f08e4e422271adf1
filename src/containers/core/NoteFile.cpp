#include "containers/core/NoteFile.h"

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

QString joinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines)
        text += line + kLineEnd;
    return text;
}

// Lines of already decoded text, split at CR LF, LF or CR.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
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
    return {joinLines(splitLines(text)), more};
}

} // namespace

NoteFileText noteTextFromBytes(QByteArray bytes, bool more)
{
    if (bytes.startsWith("\xFF\xFE")) return fromUtf16(bytes, more, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF")) return fromUtf16(bytes, more, QStringConverter::Utf16BE);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (more) cutAtLineEnd(bytes);
    // Line by line: UTF-8 where a line is UTF-8, else Windows-1252, as the data files are read.
    QStringList lines;
    storage::LineReader in(bytes);
    while (!in.atEnd())
        lines << in.nextRaw();
    return {joinLines(lines), more};
}

std::optional<NoteFileText> readNoteFile(const QString &path)
{
    // Only a regular file: a FIFO or a device would hold the window or never end.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.read(std::min(f.size(), NoteFileCap));
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return noteTextFromBytes(bytes, f.size() > bytes.size());
}

} // namespace containers
