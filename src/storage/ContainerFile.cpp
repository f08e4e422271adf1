/*
 * Converts a container's data to and from a line-based text format. writeContainerFile emits a
 * version line, a [Container] or [RSS] header with the parent index, bracketed keys each followed
 * by their value lines, then picture records, then shortcut records. The shortcut records are
 * written in parallel parts and joined in their original order. readContainerFile scans the lines
 * and acts only on lines found in a key table; the first header decides the container's kind and
 * parent, and the version selects the link record layout. sanitizeParents repairs parent indices
 * across a set so that none is out of range, self-referencing or part of a loop.
 */
#include "storage/ContainerFile.h"

#include "storage/ItemRecords.h"
#include "storage/TextLines.h"
#include "storage/ValueForms.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <future>
#include <system_error>
#include <vector>

namespace storage {

namespace {
// The text's size in UTF-8, so that a file holding a note of megabytes is sized once.
qsizetype utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    return bytes;
}

// Shortcut records written on one thread at least: fewer cost more to hand over than they save.
constexpr qsizetype LinksPerPart = 2048;

// The shortcuts' records, most of a large file: written in parts on several threads, since the
// save of a listed folder of thousands of entries is waited for. The parts in their order.
std::vector<QByteArray> linkRecords(const QList<LinkRecord> &links)
{
    // Each part builds its own LineWriter, so the threads share only the read-only links list; the
    // reserve assumes about 400 bytes per record.
    const auto write = [&links](qsizetype from, qsizetype to) {
        LineWriter out;
        out.reserve(400 * (to - from));
        for (qsizetype i = from; i < to; ++i)
            writeLinkRecord(out, links[i]);
        return out.take();
    };
    const qsizetype n = links.size();
    // For example, 10000 links on 8 cores gives threads 4, parts min(10000 / 2048 = 4, 4) = 4 and
    // each = 2500. Fewer than 4096 links give one part, and the loop below never runs.
    const qsizetype threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    const qsizetype parts = std::clamp<qsizetype>(n / LinksPerPart, 1, threads);
    // each is at least 1 whenever n > 0, so the loop always advances; with n = 0 only an empty
    // first part is written.
    const qsizetype each = (n + parts - 1) / parts;
    // The first part is written here; a part no thread could be started for, too.
    std::vector<std::future<QByteArray>> others;
    for (qsizetype from = each; from < n; from += each) {
        const qsizetype to = std::min(n, from + each);
        try {
            // std::async with launch::async throws std::system_error when no thread can be
            // started; the deferred fallback then runs that part inside get() on this thread.
            others.push_back(std::async(std::launch::async, write, from, to));
        } catch (const std::system_error &) {
            others.push_back(std::async(std::launch::deferred, write, from, to));
        }
    }
    // The first part is written while the others run, and collecting them in order with get()
    // keeps the records in list order.
    std::vector<QByteArray> written{write(0, std::min(n, each))};
    for (std::future<QByteArray> &part : others)
        written.push_back(part.get());
    return written;
}
} // namespace

QByteArray writeContainerFile(const ContainerFileData &c)
{
    LineWriter out;
    // The reserve estimate is 1024 bytes for the fixed lines, plus the note, plus about 400 bytes
    // per picture.
    out.reserve(1024 + utf8Size(c.note) + 400 * c.pictures.size());
    out.ascii(CurrentVersion);
    // An RSS header is followed by copy path and name before the parent; the reader takes those
    // lines as CopyPath, rssTitle and parent.
    if (c.IsRSS) {
        out.ascii("[RSS]");
        out.value(c.CopyPath);
        out.value(c.name);
    } else {
        out.ascii("[Container]");
    }
    if (c.parent == -1)
        out.ascii("-1");
    else
        out.integer(c.parent);
    out.ascii("[Name]");
    out.value(c.name);
    out.ascii("[Backcolor]");
    // A colour with no value is written as 0.
    out.integer(c.backColor.value_or(0));
    out.ascii("[Forecolor]");
    out.integer(c.foreColor.value_or(0));
    out.ascii("[Icon]");
    out.value(c.Icon);
    out.ascii("[CopyPath]");
    out.value(c.CopyPath);
    out.ascii("[RefreshOnExpand]");
    // RefreshOnExpand is written as the words True/False, whereas the other switches use flag().
    out.ascii(c.RefreshOnExpand ? "True" : "False");
    out.ascii("[NOTE ON]");
    out.flag(c.noteOn);
    out.ascii("[START Note]");
    out.textLines(trimmedTextBlock(c.note));
    out.ascii("[END Note]");
    out.ascii("[Folded]");
    out.flag(c.folded);
    out.ascii("[Flipped]");
    out.flag(c.Flipped);
    // The reader expects exactly this sequence after [Detached]: value, [DetachedX], x,
    // [DetachedY], y.
    if (c.Detached) {
        out.ascii("[Detached]");
        out.ascii("1");
        out.ascii("[DetachedX]");
        out.integer(c.DetachedX);
        out.ascii("[DetachedY]");
        out.integer(c.DetachedY);
    }
    out.ascii("[Shrink]");
    out.flag(c.shrunk);
    out.ascii("[X]");
    out.single(c.left.value_or(0));
    out.ascii("[Y]");
    out.single(c.top.value_or(0));
    // Width and height of a folded or shrunk container are written as rounded integers; for
    // example, 1234.6 is written as 1235 and an unroundable value as 0. An open container keeps
    // the single-precision value.
    const bool oldSize = c.folded || c.shrunk;
    for (const auto &[key, value] : {std::pair{"[W]", c.width}, std::pair{"[H]", c.height}}) {
        out.ascii(key);
        if (oldSize)
            out.integer(roundToLong(value.value_or(0)).value_or(0));
        else
            out.single(value.value_or(0));
    }
    for (const PictureRecord &r : c.pictures)
        writePictureRecord(out, r);
    const std::vector<QByteArray> links = linkRecords(c.links);
    QByteArray bytes = out.take();
    // The final length is summed first so the byte array grows only once while the parts are
    // appended.
    qsizetype size = bytes.size();
    for (const QByteArray &part : links)
        size += part.size();
    bytes.reserve(size);
    for (const QByteArray &part : links)
        bytes += part;
    return bytes;
}

namespace {

enum class Key {
    Container,
    Rss,
    Name,
    Forecolor,
    Backcolor,
    Icon,
    CopyPath,
    RefreshOnExpand,
    Detached,
    X,
    Y,
    W,
    H,
    NoteOn,
    StartNote,
    Folded,
    Shrink,
    Flipped,
    Picture,
    Link
};

const QHash<QString, Key> &containerKeyTable()
{
    // A function-local static, built once on first use and shared by every later read.
    static const QHash<QString, Key> table = {
        {QStringLiteral("[Container]"), Key::Container},
        {QStringLiteral("[RSS]"), Key::Rss},
        {QStringLiteral("[Name]"), Key::Name},
        {QStringLiteral("[Forecolor]"), Key::Forecolor},
        {QStringLiteral("[Backcolor]"), Key::Backcolor},
        {QStringLiteral("[Icon]"), Key::Icon},
        {QStringLiteral("[CopyPath]"), Key::CopyPath},
        {QStringLiteral("[RefreshOnExpand]"), Key::RefreshOnExpand},
        {QStringLiteral("[Detached]"), Key::Detached},
        {QStringLiteral("[X]"), Key::X},
        {QStringLiteral("[Y]"), Key::Y},
        {QStringLiteral("[W]"), Key::W},
        {QStringLiteral("[H]"), Key::H},
        {QStringLiteral("[NOTE ON]"), Key::NoteOn},
        {QStringLiteral("[START Note]"), Key::StartNote},
        {QStringLiteral("[Folded]"), Key::Folded},
        {QStringLiteral("[Shrink]"), Key::Shrink},
        {QStringLiteral("[Flipped]"), Key::Flipped},
        {QStringLiteral("[Picture]"), Key::Picture},
        {QStringLiteral("[Link]"), Key::Link},
    };
    return table;
}

qint16 parentFrom(const QString &line)
{
    // An unreadable parent line yields -1, which places the container on the workspace.
    if (line == u"-1") return -1;
    return toInteger(line).value_or(-1);
}

// The pending states compare their kept value with 1.
bool isOne(const QString &v)
{
    // True only for a value that parses to exactly 1; any other number or unparsable text gives
    // false.
    const auto n = parseNumber(v);
    return n && *n == 1.0;
}

} // namespace

std::optional<ContainerFileData> readContainerFile(const QByteArray &bytes)
{
    bool hasHeader = false;
    // The optional form returns nothing when no [Container] or [RSS] header was found.
    ContainerFileData c = readContainerFile(bytes, &hasHeader);
    if (!hasHeader) return std::nullopt;
    return c;
}

ContainerFileData readContainerFile(const QByteArray &bytes, bool *hasHeader, bool *cutShort)
{
    ContainerFileData c;
    LineReader in(bytes);
    const QHash<QString, Key> &keys = containerKeyTable();

    // The first line is normally the version, but if it is already a key it is kept pending for
    // the loop, and the version stays empty.
    QString pending = in.nextRaw();
    // Records whether the input was empty from the start, so an empty file is never reported as
    // cut short.
    const bool empty = in.ranOut();
    c.version = trimBlanks(pending);
    bool havePending = keys.contains(pending); // no version line: see readSettingsFile
    if (havePending) c.version.clear();
    const RecordLayout layout = layoutForVersion(c.version);
    bool created = false;

    while (havePending || !in.atEnd()) {
        const QString line = havePending ? pending : in.nextRaw();
        havePending = false;
        const auto it = keys.constFind(line);
        // Lines that are not keys, including unconsumed value lines, are skipped.
        if (it == keys.constEnd()) continue;
        switch (*it) {
        case Key::Container: {
            // The value line is consumed even for a repeated header, so it is never scanned as a
            // key; only the first header sets kind and parent.
            const QString parentLine = in.nextValue();
            if (!created) {
                created = true;
                c.IsRSS = false;
                c.parent = parentFrom(parentLine);
            }
            break;
        }
        case Key::Rss:
            if (!created) {
                created = true;
                c.IsRSS = true;
                c.CopyPath = in.nextValue();
                c.rssTitle = in.nextValue();
                c.parent = parentFrom(in.nextValue());
            }
            break;
        case Key::Name:
            c.name = in.nextValue();
            break;
        case Key::Forecolor:
            if (const auto v = toLong(in.nextValue())) c.foreColor = *v;
            break;
        case Key::Backcolor:
            if (const auto v = toLong(in.nextValue())) c.backColor = *v;
            break;
        case Key::Icon: {
            const QString v = trimBlanks(in.nextValue());
            if (!v.isEmpty()) c.Icon = v;
            break;
        }
        case Key::CopyPath: {
            const QString v = in.nextValue();
            // For an RSS container read this way, the copy path from the header is kept and
            // [CopyPath] is ignored.
            if (!c.IsRSS && !trimBlanks(v).isEmpty()) c.CopyPath = v;
            break;
        }
        case Key::RefreshOnExpand: {
            const QString v = trimBlanks(in.nextValue());
            if (!v.isEmpty())
                if (const auto b = toFlag(v)) c.RefreshOnExpand = *b;
            break;
        }
        case Key::Detached: {
            in.nextRaw(); // the value itself is not examined
            in.nextRaw(); // "[DetachedX]"
            const QString x = in.nextValue();
            in.nextRaw(); // "[DetachedY]"
            const QString y = in.nextValue();
            if (const auto v = toLong(x)) c.DetachedX = *v;
            if (const auto v = toLong(y)) c.DetachedY = *v;
            c.Detached = true;
            break;
        }
        case Key::X: {
            const auto v = toSingleAsDouble(trimBlanks(in.nextValue()));
            // A negative X is clamped to 0; Y, W and H are kept exactly as read.
            if (v) c.left = *v < 0 ? 0.0 : *v;
            break;
        }
        case Key::Y:
            if (const auto v = toSingleAsDouble(in.nextValue())) c.top = v;
            break;
        case Key::W:
            if (const auto v = toSingleAsDouble(in.nextValue())) c.width = v;
            break;
        case Key::H:
            if (const auto v = toSingleAsDouble(in.nextValue())) c.height = v;
            break;
        case Key::NoteOn:
            c.noteOn = isOne(in.nextValue());
            break;
        case Key::StartNote:
            // The text from several note blocks is concatenated in file order.
            c.note += readTextBlock(in);
            break;
        case Key::Folded:
            c.folded = isOne(in.nextValue());
            break;
        case Key::Shrink:
            c.shrunk = isOne(in.nextValue());
            break;
        case Key::Flipped:
            c.Flipped = isOne(in.nextValue());
            break;
        case Key::Picture:
            c.pictures.append(readPictureRecord(in));
            break;
        case Key::Link:
            // Each link record is parsed with the layout chosen from the version line.
            c.links.append(readLinkRecord(in, layout));
            break;
        }
    }
    *hasHeader = created;
    // Set when a non-empty input ran out while a key was still reading its lines.
    if (cutShort) *cutShort = !empty && in.ranOut();
    return c;
}

void sanitizeParents(QList<ContainerFileData> &set)
{
    const qsizetype n = set.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qint16 p = set[i].parent;
        // First pass: an index outside the set, or a container pointing at itself, becomes -1. For
        // example, with 3 containers, a parent of 3 becomes -1.
        if (p < -1 || p >= n || p == i) set[i].parent = -1;
    }
    // Walk each chain once: 0 unvisited, 1 on the walk in progress, 2 settled.
    std::vector<char> state(size_t(n), 0);
    QList<qsizetype> path;
    for (qsizetype start = 0; start < n; ++start) {
        path.clear();
        qsizetype i = start;
        // The walk follows parents until it reaches the workspace, a settled container, or one
        // already on this walk.
        while (i >= 0 && state[i] == 0) {
            state[i] = 1;
            path.append(i);
            i = set[i].parent;
        }
        // For example, with 0→1, 1→2 and 2→1, the path is [0, 1, 2] and i is 1, so loopStart is 1:
        // containers 1 and 2 get parent -1, while 0 keeps parent 1.
        if (i >= 0 && state[i] == 1) {
            // The chain came back to itself: every container on the loop goes to the workspace.
            const qsizetype loopStart = path.indexOf(i);
            for (qsizetype k = loopStart; k < path.size(); ++k)
                set[path[k]].parent = -1;
        }
        // Marking the whole path as settled stops later walks there, so each container is walked
        // only once in total.
        for (qsizetype k : path)
            state[k] = 2;
    }
}

} // namespace storage
