/*
 * Reads the target out of a shortcut file's bytes: the URL of an INI-style Internet shortcut or
 * the local path of a binary shell link. GetShortcutTarget picks the reader by the name's ending
 * and passes it the file's bytes. The shell-link reader reads through Bytes, whose reads give
 * nothing instead of passing the end, and through Text, which keeps each string's byte range so
 * that base path and suffix can be checked for shared bytes. Any failed check gives an empty
 * string rather than an error.
 */
#include "core/shortcuts/ShortcutFiles.h"

#include "platform/system/core/RegularFile.h"
#include "storage/TextLines.h"

#include <QtEndian>
#include <optional>

namespace shortcuts {

ShortcutFileKind shortcutFileKind(const QString &path)
{
    const QString end = path.right(4).toLower();
    if (end == u".lnk") return ShortcutFileKind::ShellLink;
    if (end == u".url") return ShortcutFileKind::InternetShortcut;
    return ShortcutFileKind::None;
}

QString readInternetShortcutUrl(const QByteArray &bytes)
{
    bool inSection = false;
    qsizetype pos = 0;
    // A UTF-8 byte order mark is skipped so that it does not stand before the first section
    // header.
    if (bytes.startsWith("\xEF\xBB\xBF")) pos = 3;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QString line = storage::decodeLine(bytes.constData() + pos, end - pos).trimmed();
        pos = end + 1;
        // A line ends at CR, LF or CR LF, and the pair counts as one break, so "a\r\nb" gives the
        // lines "a" and "b" with no empty line between them.
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++pos;

        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(u"[InternetShortcut]", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed().compare(u"URL", Qt::CaseInsensitive) != 0) continue;
        // The first URL key in the section ends the search whatever its value, so a bad value
        // there returns "" without looking at later keys.
        QString url = line.mid(eq + 1).trimmed();
        // A value with control characters is no address.
        for (const QChar c : url)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QString();
        return url;
    }
    return QString();
}

namespace {

// A string of the file and the bytes it takes, its terminating NUL not counted.
struct Text {
    QString text;
    qsizetype begin = 0, end = 0;
    // Strings that share bytes: a suffix that starts inside its base path would repeat it. A
    // suffix may start at the base's NUL, where it reads as empty.
    bool overlaps(const Text &other) const { return begin < other.end && other.begin < end; }
};

// Little-endian reads that fail instead of reading past the end.
class Bytes {
public:
    explicit Bytes(const QByteArray &b) : m_b(b) {}
    qsizetype size() const { return m_b.size(); }
    std::optional<quint32> u32(qsizetype at) const
    {
        // The bound is written as at > size() - 4 so that the test cannot overflow; with fewer
        // than four bytes the right side is negative and every read fails.
        if (at < 0 || at > size() - 4) return std::nullopt;
        return qFromLittleEndian<quint32>(m_b.constData() + at);
    }
    std::optional<quint16> u16(qsizetype at) const
    {
        if (at < 0 || at > size() - 2) return std::nullopt;
        return qFromLittleEndian<quint16>(m_b.constData() + at);
    }
    // A NUL-terminated string of the system code page inside [at, limit).
    std::optional<Text> ansi(qsizetype at, qsizetype limit) const
    {
        if (at < 0 || limit > size() || at >= limit) return std::nullopt;
        const char *d = m_b.constData();
        for (qsizetype i = at; i < limit; ++i)
            if (d[i] == '\0') return Text{storage::decodeLine(d + at, i - at), at, i};
        return std::nullopt;
    }
    // A NUL-terminated UTF-16LE string inside [at, limit).
    std::optional<Text> unicode(qsizetype at, qsizetype limit) const
    {
        if (at < 0 || limit > size() || at >= limit) return std::nullopt;
        QString s;
        // Code units are read in pairs up to limit, so an odd last byte is never read; each unit
        // becomes one QChar, surrogates included.
        for (qsizetype i = at; i + 1 < limit; i += 2) {
            const quint16 c = qFromLittleEndian<quint16>(m_b.constData() + i);
            if (c == 0) return Text{s, at, i};
            s.append(QChar(c));
        }
        return std::nullopt;
    }

private:
    const QByteArray &m_b;
};

constexpr quint32 HeaderSize = 0x4C;
constexpr char LinkClsid[16] = {'\x01', '\x14', '\x02', '\x00', '\x00', '\x00', '\x00', '\x00',
                                '\xC0', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x46'};
constexpr quint32 HasLinkTargetIDList = 0x1;
constexpr quint32 HasLinkInfo = 0x2;
constexpr quint32 VolumeIDAndLocalBasePath = 0x1;
constexpr quint32 LinkInfoHeaderMin = 0x1C;
constexpr quint32 LinkInfoHeaderUnicode = 0x24;

} // namespace

QString readShellLinkLocalPath(const QByteArray &bytes)
{
    const Bytes b(bytes);
    // The first four bytes must give the header size, and the array must hold the whole header.
    if (b.u32(0) != HeaderSize || bytes.size() < qsizetype(HeaderSize)) return QString();
    if (bytes.mid(4, 16) != QByteArray(LinkClsid, 16)) return QString();
    const auto flags = b.u32(0x14);
    if (!flags || !(*flags & HasLinkInfo)) return QString();

    qsizetype pos = HeaderSize;
    if (*flags & HasLinkTargetIDList) {
        const auto idListSize = b.u16(pos);
        if (!idListSize) return QString();
        // The ID list is skipped by its own 16-bit length plus the two bytes of that length;
        // LinkInfo starts right after it.
        pos += 2 + *idListSize;
    }

    // LinkInfo: every offset is relative to its start and must lie inside it.
    const auto infoSize = b.u32(pos);
    const auto infoHeaderSize = b.u32(pos + 4);
    const auto infoFlags = b.u32(pos + 8);
    const auto localBaseOffset = b.u32(pos + 16);
    const auto suffixOffset = b.u32(pos + 24);
    if (!infoSize || !infoHeaderSize || !infoFlags || !localBaseOffset || !suffixOffset)
        return QString();
    if (*infoSize < LinkInfoHeaderMin || *infoHeaderSize < LinkInfoHeaderMin ||
        *infoHeaderSize > *infoSize || qsizetype(*infoSize) > bytes.size() - pos)
        return QString();
    if (!(*infoFlags & VolumeIDAndLocalBasePath)) return QString();
    const qsizetype limit = pos + qsizetype(*infoSize);
    auto inside = [&](quint32 offset) { return offset >= *infoHeaderSize && offset < *infoSize; };

    std::optional<Text> base, suffix;
    // The Unicode offsets exist only in a header of at least 0x24 bytes, and an offset of zero
    // there means the string is absent.
    if (*infoHeaderSize >= LinkInfoHeaderUnicode) {
        const auto baseUnicode = b.u32(pos + 28);
        const auto suffixUnicode = b.u32(pos + 32);
        if (baseUnicode && *baseUnicode && inside(*baseUnicode)) {
            base = b.unicode(pos + *baseUnicode, limit);
            if (suffixUnicode && *suffixUnicode && inside(*suffixUnicode))
                suffix = b.unicode(pos + *suffixUnicode, limit);
        }
    }
    if (!base) {
        if (!inside(*localBaseOffset)) return QString();
        base = b.ansi(pos + *localBaseOffset, limit);
        if (inside(*suffixOffset)) suffix = b.ansi(pos + *suffixOffset, limit);
    }
    if (!base || base->text.isEmpty()) return QString();
    // The two are separate strings of the file; bytes read twice do not add up.
    if (suffix && suffix->overlaps(*base)) return QString();
    // Example: base "C:\Tools\" and suffix "app.exe" give "C:\Tools\app.exe"; a suffix that starts
    // at the base's NUL is empty and leaves the base as it is.
    const QString path = base->text + (suffix ? suffix->text : QString());
    for (const QChar c : path)
        if (c.unicode() < 0x20) return QString();
    return path;
}

QString GetShortcutTarget(const QString &path)
{
    const ShortcutFileKind kind = shortcutFileKind(path);
    if (kind == ShortcutFileKind::None) return QString();
    // Only regular files: a FIFO or device would block or never end.
    const std::optional<QByteArray> bytes = readRegularFile(path, MaxShortcutFileBytes);
    if (!bytes) return QString();
    return kind == ShortcutFileKind::InternetShortcut ? readInternetShortcutUrl(*bytes)
                                                      : readShellLinkLocalPath(*bytes);
}

} // namespace shortcuts
