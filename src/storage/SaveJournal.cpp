/*
 * Serialises journal records to bytes, reads them back, and runs a record's steps against a
 * JournalTarget. writeRecord emits a "record" line, one tab-separated line per step (a write step
 * followed by its raw bytes), and an "end" line carrying the SHA-256 hex digest of everything from
 * "record" up to it. readJournal keeps each record only if that digest matches, stops at the first
 * record that is not whole, and rejects the file if any name fails isProtocolName. runJournal
 * applies steps in order, skipping those already done, and FolderView is a target that records
 * their effect in a map over an optional disk target instead of touching files.
 */
#include "storage/SaveJournal.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace storage {

namespace {

// Includes its newline, so readJournal starts parsing at sizeof Header - 1, right after it.
constexpr char Header[] = "Quillfern save journal 2\n";
constexpr char OldHeader[] = "Quillfern save journal 1"; // one record of renames, then "end"
constexpr char RecordStart[] = "record\n";

// hasTarget means the step line has a third field holding `to`; Write has no target but also has
// three fields, the third being its byte count.
struct KindName {
    JournalStep::Kind kind;
    const char *name;
    bool hasTarget;
};
constexpr KindName Kinds[] = {
    {JournalStep::Move, "move", true},        {JournalStep::Keep, "keep", true},
    {JournalStep::Remove, "remove", false},   {JournalStep::MakeDir, "mkdir", false},
    {JournalStep::RemoveDir, "rmdir", false}, {JournalStep::Write, "write", false},
};

// Linear search by the step line's first field; an unknown word gives null, which makes step()
// reject the line.
const KindName *kindNamed(QByteArrayView name)
{
    for (const KindName &k : Kinds)
        if (name == k.name) return &k;
    return nullptr;
}

// Lower-case hex of SHA-256, 64 characters; this exact form is written after "end\t" and compared
// on read.
QByteArray digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Reads one line from `at`; nothing when the bytes end before its line end.
std::optional<QByteArrayView> line(QByteArrayView bytes, qsizetype &at)
{
    // The returned view excludes the newline and `at` moves past it. For "ab\ncd" from 0 it
    // returns "ab" and sets `at` to 3; a second call finds no newline, returns nothing and leaves
    // `at` unchanged.
    const qsizetype end = bytes.indexOf('\n', at);
    if (end < 0) return std::nullopt;
    const QByteArrayView l = bytes.sliced(at, end - at);
    at = end + 1;
    return l;
}

// One step line, and for a write its bytes; nothing when the line is not a step.
std::optional<JournalStep> step(QByteArrayView bytes, qsizetype &at, QByteArrayView l,
                                bool allowWrite)
{
    const QList<QByteArray> fields = l.toByteArray().split('\t');
    const KindName *kind = kindNamed(fields.first());
    if (!kind || (kind->kind == JournalStep::Write && !allowWrite)) return std::nullopt;
    // Move and Keep have kind, from, to; Write has kind, from, size; the others have only kind and
    // from. A name containing a tab changes the count and the line is rejected.
    const qsizetype expected = kind->hasTarget || kind->kind == JournalStep::Write ? 3 : 2;
    if (fields.size() != expected) return std::nullopt;
    JournalStep s{kind->kind, QString::fromUtf8(fields[1]), {}, {}};
    if (kind->hasTarget) s.to = QString::fromUtf8(fields[2]);
    if (kind->kind == JournalStep::Write) {
        bool ok = false;
        const qint64 size = fields[2].toLongLong(&ok);
        // The payload and its closing newline must both lie inside the bytes. With "hello\n" left
        // at `at` and size 5, 5 <= 6 - 1 and bytes[at + 5] is '\n', so it is accepted.
        if (!ok || size < 0 || size > bytes.size() - at - 1 || bytes[at + size] != '\n')
            return std::nullopt;
        // The payload is taken raw, so it may hold tabs and newlines; `at` then skips it and its
        // closing newline.
        s.bytes = bytes.sliced(at, size).toByteArray();
        at += size + 1;
    }
    return s;
}

bool namesAreOurs(const Journal &record)
{
    for (const JournalStep &s : record) {
        if (!isProtocolName(s.from)) return false;
        // For the other kinds `to` is empty and is not checked.
        if ((s.kind == JournalStep::Move || s.kind == JournalStep::Keep) && !isProtocolName(s.to))
            return false;
    }
    return true;
}

// Reads the version-1 format: one record, no digest, no write steps.
std::optional<QList<Journal>> readOldJournal(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // Header, steps, trailer, and the empty piece after the last line end.
    if (lines.size() < 3 || lines.first() != OldHeader || lines.last() != "" ||
        lines[lines.size() - 2] != "end")
        return std::nullopt;
    Journal record;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        qsizetype unused = 0;
        // Writes are refused here, so step() never reads the bytes it is given and an empty view
        // is enough.
        const auto s = step({}, unused, lines[i], false);
        if (!s) return std::nullopt;
        record.append(*s);
    }
    if (!namesAreOurs(record)) return std::nullopt;
    return QList<Journal>{record};
}

} // namespace

// The pattern is anchored at both ends. Numbers are 0 to 99999 without leading zeros, hidden names
// carry 16 lower-case hex digits, and set-aside suffixes may end in -1 to -9999. For example
// "Containers/12.con.damaged-2" matches and "Containers/007.con" does not.
bool isProtocolName(const QString &name)
{
    static const QRegularExpression names(QStringLiteral(
        "^(Quillfern\\.(ini|REC)"
        "|\\.quillfern-[0-9a-f]{16}\\.settings"
        "|Containers/(0|[1-9][0-9]{0,4})\\.con"
        "|Containers/\\.quillfern-[0-9a-f]{16}(/(0|[1-9][0-9]{0,4})\\.con)?"
        "|Containers/\\.quillfern-kept(/((0|[1-9][0-9]{0,4})\\.(con|none)|pairs-with))?"
        // Files set aside under a name that says why.
        "|(Quillfern\\.(ini|REC)|Containers/(0|[1-9][0-9]{0,4})\\.con)"
        "\\.(unreadable|damaged|too-large|utf-16|not-loaded)(-[1-9][0-9]{0,3})?)$"));
    return names.match(name).hasMatch();
}

QByteArray journalHeader()
{
    return QByteArray(Header);
}

QByteArray writeRecord(const Journal &record)
{
    // Only a reserve hint: 64 bytes for the record and end lines, plus 32 per step for the word,
    // tabs and count.
    qsizetype size = 64;
    for (const JournalStep &s : record)
        size += 32 + s.from.size() + s.to.size() + s.bytes.size();
    QByteArray out;
    out.reserve(size);
    out += RecordStart;
    for (const JournalStep &s : record) {
        const KindName *kind = nullptr;
        for (const KindName &k : Kinds)
            if (k.kind == s.kind) kind = &k;
        out += kind->name;
        out += '\t' + s.from.toUtf8();
        if (kind->hasTarget) out += '\t' + s.to.toUtf8();
        // For example "write\tQuillfern.ini\t5\nhello" and then the newline below, which is the
        // layout step() checks.
        if (s.kind == JournalStep::Write) {
            out += '\t' + QByteArray::number(s.bytes.size()) + '\n';
            out += s.bytes;
        }
        out += '\n';
    }
    // The digest covers "record\n" through the last step's newline, the same span readJournal
    // hashes from `start` to `lineStart`.
    out += "end\t" + digest(out) + '\n';
    return out;
}

QByteArray writeJournal(const Journal &record)
{
    return journalHeader() + writeRecord(record);
}

std::optional<QList<Journal>> readJournal(const QByteArray &bytes)
{
    if (bytes.startsWith(OldHeader) && !bytes.startsWith(Header)) return readOldJournal(bytes);
    if (!bytes.startsWith(Header)) return std::nullopt;
    QList<Journal> records;
    // sizeof counts the terminating NUL, hence the -1.
    qsizetype at = qsizetype(sizeof Header) - 1;
    const QByteArrayView all(bytes);
    // Records follow each other to the end; the first one that is not whole ends the journal.
    while (at < all.size()) {
        // Remembered so that the digest check spans this record from its "record" line up to its
        // end line.
        const qsizetype start = at;
        const auto first = line(all, at);
        // A missing or different first line ends reading; the records already read are returned.
        if (!first || *first != QByteArrayView(RecordStart).chopped(1)) break;
        Journal record;
        bool whole = false;
        for (;;) {
            const qsizetype lineStart = at;
            const auto l = line(all, at);
            if (!l) break;
            if (l->startsWith("end\t")) {
                // A digest mismatch leaves `whole` false, like a record cut short.
                whole = l->sliced(4) == digest(all.sliced(start, lineStart - start));
                break;
            }
            const auto s = step(all, at, *l, true);
            if (!s) break;
            record.append(*s);
        }
        if (!whole) break;
        // A whole record naming a file outside the protocol rejects the entire file, not only this
        // record.
        if (!namesAreOurs(record)) return std::nullopt;
        records.append(record);
    }
    return records;
}

// Each step first checks what exists, so running a record again after a crash repeats nothing. For
// example, a Move whose `from` is already gone is skipped.
std::optional<JournalFailure> runJournal(const Journal &journal, JournalTarget &target,
                                         QList<JournalFailure> *passedOver)
{
    for (qsizetype i = 0; i < journal.size(); ++i) {
        const JournalStep &s = journal[i];
        QString cause;
        bool ok = true;
        switch (s.kind) {
        case JournalStep::Move:
            if (target.exists(s.from)) ok = target.move(s.from, s.to, &cause);
            break;
        case JournalStep::Keep:
            // An existing `to` is kept; the move only fills a name that is still free.
            if (!target.exists(s.to) && target.exists(s.from))
                ok = target.move(s.from, s.to, &cause);
            break;
        case JournalStep::Remove:
            if (target.exists(s.from)) ok = target.remove(s.from, &cause);
            break;
        case JournalStep::MakeDir:
            if (!target.exists(s.from)) ok = target.makeDir(s.from, &cause);
            break;
        case JournalStep::RemoveDir:
            // A file that is not ours keeps the folder; the folder alone decides nothing.
            if (target.exists(s.from) && !target.removeDir(s.from, &cause) && passedOver)
                passedOver->append({i, cause});
            break;
        case JournalStep::Write:
            // Write has no existence check; running it again writes the same bytes again.
            ok = target.write(s.from, s.bytes, &cause);
            break;
        }
        // Steps after the first failure are not run; the failure carries that step's index.
        if (!ok) return JournalFailure{i, cause};
    }
    return std::nullopt;
}

// A name with no entry stands for the disk file under the same name.
FolderView::Source FolderView::source(const QString &name) const
{
    return m_map.value(name, Source{name, std::nullopt});
}

// A recorded entry decides on its own; only unrecorded names fall through to the disk, and without
// a disk they do not exist.
bool FolderView::exists(const QString &name)
{
    const auto it = m_map.constFind(name);
    if (it != m_map.constEnd()) return !it->gone();
    return m_disk && m_disk->exists(name);
}

bool FolderView::move(const QString &from, const QString &to, QString *)
{
    // `to` inherits from's current source, so chained moves lead back to the original file: after
    // a to b and b to c, c's source is named a.
    m_map.insert(to, source(from));
    m_map.insert(from, Source{});
    return true;
}

bool FolderView::write(const QString &name, const QByteArray &bytes, QString *)
{
    // An empty name with bytes means the content comes from the record rather than a disk file.
    m_map.insert(name, Source{QString(), bytes});
    return true;
}

bool FolderView::remove(const QString &name, QString *)
{
    m_map.insert(name, Source{});
    return true;
}

bool FolderView::makeDir(const QString &name, QString *)
{
    m_map.insert(name, Source{name, std::nullopt});
    return true;
}

bool FolderView::removeDir(const QString &name, QString *)
{
    // Always succeeds, so runJournal never lists a passed-over folder for this target.
    m_map.insert(name, Source{});
    return true;
}

} // namespace storage
