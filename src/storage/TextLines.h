#pragma once

// Lines of the data files. Written: UTF-8, CR LF after every line. Read: CR LF, LF or CR end a
// line; each line is UTF-8 when its bytes are valid UTF-8, else Windows-1252 (the files of the
// Windows program were written in the ANSI code page).
//
// Escaping (our own addition to the format). A value line is written as it is unless it would
// break the layout: a single-line value holding CR or LF would shift every positional record
// after it, and a note or reminder line reading "[END Note]" would end the text early. Such a
// line is written as ESC (U+001B) followed by the value with "\" written "\\", CR "\r" and
// LF "\n"; a line that begins with ESC is escaped the same way so it reads back as itself.
// Files of the Windows program never begin a line with ESC, so they read exactly as before,
// and a value that needs no escaping is written byte for byte as always.

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <optional>

namespace storage {

inline constexpr QChar EscapeMark = QChar(0x1B);

QString escapeLine(const QString &value);   // with the mark when needed, else the value itself
QString escapeForced(const QString &value); // always with the mark
QString unescapeLine(const QString &line);  // the value of a line read from a file

// Decodes one line's bytes: UTF-8 when valid, else Windows-1252.
QString decodeLine(const char *data, qsizetype size);

// A file an editor saved as UTF-16 (with a byte-order mark, or beginning with "[" beside a
// zero byte): its text in UTF-8. Nothing for any other file.
std::optional<QByteArray> utf16AsUtf8(const QByteArray &bytes);
// Whether the first line is a version line such as "[1.05]" (blanks around it allowed).
bool hasVersionLine(const QByteArray &bytes);

class LineReader {
public:
    explicit LineReader(const QByteArray &bytes);

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The next line as decoded, without its line end; empty at the end of the file (a record
    // that the file cuts short reads empty values).
    QString nextRaw();
    // A line was asked for past the end: the file was cut short inside a key or record.
    bool ranOut() const { return m_ranOut; }
    // The next line as a value: decoded and unescaped.
    QString nextValue() { return unescapeLine(nextRaw()); }
    void skip(int lines);

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
    bool m_ranOut = false;
};

class LineWriter {
public:
    LineWriter() : m_encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless) {}
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }

    void ascii(const char *line); // a fixed line (key, label, "TEMP")
    void bytes(const QByteArray &line);
    void value(const QString &text);     // one line, escaped when it has to be
    void textLines(const QString &text); // a note or reminder text over several lines
    void integer(qint64 v);              // print form " 10 "
    void single(double v);               // print form of the Single " .5 "
    void flag(bool on) { ascii(on ? "1" : "0"); }

    const QByteArray &data() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

private:
    void append(QStringView text);
    void end() { m_out.append("\r\n", 2); }

    QByteArray m_out;
    QStringEncoder m_encoder;
};

} // namespace storage
