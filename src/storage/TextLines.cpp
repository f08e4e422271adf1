/*
 * Decodes lines of legacy text files and encodes lines for writing. Each line is decoded on its
 * own: pure ASCII as Latin-1, valid UTF-8 as UTF-8 and anything else as Windows-1252, so a file
 * mixing old and new text is read correctly line by line. LineReader splits bytes at CR LF, CR or
 * LF, and LineWriter appends lines, escaping values that contain line breaks or begin with
 * EscapeMark so that unescapeLine can reverse them. utf16AsUtf8 and hasVersionLine let callers
 * recognise a UTF-16 file or a file that opens with a bracketed version.
 */
#include "storage/TextLines.h"

#include "storage/ValueForms.h"

#include <cstring>

namespace storage {

namespace {

// Windows-1252 in 0x80..0x9F; the five undefined bytes map to the C1 controls, as Windows does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lead bytes C0, C1 and F5 to FF are rejected outright. For example E0 80 80 decodes to 0, below
// 0x800, and ED A0 80 decodes to the surrogate D800, so both are rejected.
bool isValidUtf8(const unsigned char *s, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off at the end of the line is invalid.
        if (i + extra >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Bytes 00-7F and A0-FF become the code point of the same value; 80-9F go through the table, so
// 0x80 becomes U+20AC.
QString decodeCp1252(const unsigned char *s, qsizetype n)
{
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = (s[i] >= 0x80 && s[i] <= 0x9F) ? QChar(Cp1252High[s[i] - 0x80]) : QChar(s[i]);
    return out;
}

} // namespace

QString decodeLine(const char *data, qsizetype size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    // An ASCII prefix is valid UTF-8 either way, so the check starts at the first high byte.
    while (i < size && s[i] < 0x80)
        ++i;
    if (i == size) return QString::fromLatin1(data, size);
    if (isValidUtf8(s + i, size - i)) {
        // fromUtf8 drops a leading U+FEFF; a value may begin with one.
        if (i == 0 && size >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) {
            QStringDecoder keepBom(QStringConverter::Utf8,
                                   QStringConverter::Flag::Stateless |
                                       QStringConverter::Flag::ConvertInitialBom);
            return keepBom(QByteArrayView(data, size));
        }
        return QString::fromUtf8(data, size);
    }
    // A line that is not valid UTF-8 is decoded whole as Windows-1252, including its ASCII prefix.
    return decodeCp1252(s, size);
}

// Recognises UTF-16 by its BOM, or, without a BOM, by a first '[' paired with a zero byte, since
// these files open with a bracketed line. Anything else, including a file shorter than 2 bytes,
// gives nothing.
std::optional<QByteArray> utf16AsUtf8(const QByteArray &bytes)
{
    if (bytes.size() < 2) return std::nullopt;
    const auto b0 = uchar(bytes[0]), b1 = uchar(bytes[1]);
    std::optional<QStringConverter::Encoding> encoding;
    qsizetype skip = 0;
    if (b0 == 0xFF && b1 == 0xFE) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (b0 == 0xFE && b1 == 0xFF) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    } else if (b0 == '[' && b1 == 0) {
        encoding = QStringConverter::Utf16LE;
    } else if (b0 == 0 && b1 == '[') {
        encoding = QStringConverter::Utf16BE;
    }
    if (!encoding) return std::nullopt;
    QStringDecoder decode(*encoding, QStringConverter::Flag::Stateless);
    const QString text = decode(QByteArrayView(bytes).sliced(skip));
    return text.toUtf8();
}

// Accepts "[digits.digits]" after trimming, with one dot and at least one digit on each side.
// "[1.05]" passes; "[.5]" fails the length test, "[1.]" fails the dot test, and "[1.2.3]" fails
// because its second dot is not a digit.
bool hasVersionLine(const QByteArray &bytes)
{
    LineReader in(bytes);
    const QString line = trimBlanks(in.nextRaw());
    if (line.size() < 5 || !line.startsWith(u'[') || !line.endsWith(u']')) return false;
    const QStringView inner = QStringView(line).mid(1, line.size() - 2);
    const qsizetype dot = inner.indexOf(u'.');
    if (dot <= 0 || dot == inner.size() - 1) return false;
    for (qsizetype i = 0; i < inner.size(); ++i)
        if (i != dot && (inner[i] < u'0' || inner[i] > u'9')) return false;
    return true;
}

// Backslashes are doubled before CR and LF become \r and \n, so the result has no raw line break.
// For example a, LF, b becomes the mark followed by a\nb.
QString escapeForced(const QString &value)
{
    QString out;
    out.reserve(value.size() + 8);
    out.append(EscapeMark);
    for (QChar c : value) {
        if (c == u'\\')
            out.append(u"\\\\");
        else if (c == u'\r')
            out.append(u"\\r");
        else if (c == u'\n')
            out.append(u"\\n");
        else
            out.append(c);
    }
    return out;
}

QString escapeLine(const QString &value)
{
    // A value already starting with the mark is escaped too, so that reading it back does not
    // strip its first character.
    if (value.startsWith(EscapeMark)) return escapeForced(value);
    for (QChar c : value)
        if (c == u'\r' || c == u'\n') return escapeForced(value);
    return value;
}

// Starts at index 1, past the mark. A backslash followed by anything other than \, r or n, or at
// the very end, is kept as it is.
QString unescapeLine(const QString &line)
{
    if (!line.startsWith(EscapeMark)) return line;
    QString out;
    out.reserve(line.size());
    const qsizetype n = line.size();
    for (qsizetype i = 1; i < n; ++i) {
        const QChar c = line[i];
        if (c == u'\\' && i + 1 < n) {
            const QChar e = line[i + 1];
            if (e == u'\\' || e == u'r' || e == u'n') {
                out.append(e == u'\\' ? QChar(u'\\') : e == u'r' ? QChar(u'\r') : QChar(u'\n'));
                ++i;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

LineReader::LineReader(const QByteArray &bytes) : m_bytes(bytes)
{
    if (m_bytes.startsWith("\xEF\xBB\xBF")) m_pos = 3; // a BOM left by an editor
}

// CR LF counts as one line end, and a lone CR or LF as one. "a\r\nb" yields "a", then "b", and a
// third call returns an empty string and sets ranOut. A final line end adds no extra empty line.
QString LineReader::nextRaw()
{
    const qsizetype size = m_bytes.size();
    if (m_pos >= size) {
        m_ranOut = true;
        return QString();
    }
    const char *data = m_bytes.constData();
    qsizetype end = m_pos;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    QString line = decodeLine(data + m_pos, end - m_pos);
    m_pos = end;
    if (m_pos < size) {
        if (data[m_pos] == '\r' && m_pos + 1 < size && data[m_pos + 1] == '\n')
            m_pos += 2;
        else
            m_pos += 1;
    }
    return line;
}

// Stops early at the end instead of running out.
void LineReader::skip(int lines)
{
    for (int i = 0; i < lines && !atEnd(); ++i)
        nextRaw();
}

void LineWriter::append(QStringView text)
{
    // ASCII is by far the common case; copy it straight.
    const qsizetype n = text.size();
    const QChar *p = text.data();
    qsizetype i = 0;
    // Pure ASCII is copied one code unit per byte; otherwise the encoder gets its worst-case space
    // and the buffer is then shrunk to what it actually wrote.
    while (i < n && p[i].unicode() < 0x80)
        ++i;
    if (i == n) {
        const qsizetype old = m_out.size();
        m_out.resize(old + n);
        char *d = m_out.data() + old;
        for (qsizetype k = 0; k < n; ++k)
            d[k] = char(p[k].unicode());
        return;
    }
    const qsizetype old = m_out.size();
    m_out.resize(old + m_encoder.requiredSpace(n));
    char *end = m_encoder.appendToBuffer(m_out.data() + old, text);
    m_out.resize(end - m_out.constData());
}

void LineWriter::ascii(const char *line)
{
    m_out.append(line, qsizetype(std::strlen(line)));
    end();
}

void LineWriter::bytes(const QByteArray &line)
{
    m_out.append(line);
    end();
}

void LineWriter::value(const QString &text)
{
    append(escapeLine(text));
    end();
}

void LineWriter::textLines(const QString &text)
{
    // The text's own line breaks (CR LF, CR or LF) become line ends; an empty text is one
    // empty line, as the run-time's Print # writes it.
    const qsizetype n = text.size();
    qsizetype start = 0;
    // The loop goes to i == n so that the last piece is written too. "a\n" gives the lines "a" and
    // "", and an empty text gives one empty line.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\r' && text[i] != u'\n') continue;
        const QStringView piece = QStringView(text).mid(start, i - start);
        // Escaping these keeps any written line from equalling "[END Note]" and keeps a piece that
        // starts with the mark from losing it on read.
        if (piece == u"[END Note]" || piece.startsWith(EscapeMark))
            append(escapeForced(piece.toString()));
        else
            append(piece);
        end();
        // Consumes CR LF as a single break.
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
}

void LineWriter::integer(qint64 v)
{
    m_out.append(printInteger(v));
    end();
}

void LineWriter::single(double v)
{
    // Narrowed to float before it is printed.
    m_out.append(printSingle(float(v)));
    end();
}

} // namespace storage
