#include "storage/SaveJournal.h"

#include <QRegularExpression>

namespace storage {

namespace {

constexpr char Header[] = "Quillfern save journal 1";
constexpr char Trailer[] = "end";

struct KindName {
    JournalStep::Kind kind;
    const char *name;
    bool hasTarget;
};
constexpr KindName Kinds[] = {
    {JournalStep::Move, "move", true},        {JournalStep::Keep, "keep", true},
    {JournalStep::Remove, "remove", false},   {JournalStep::MakeDir, "mkdir", false},
    {JournalStep::RemoveDir, "rmdir", false},
};

} // namespace

bool isProtocolName(const QString &name)
{
    static const QRegularExpression names(QStringLiteral(
        "^(Quillfern\\.(ini|REC)"
        "|\\.quillfern-[0-9a-f]{16}\\.settings"
        "|Containers/(0|[1-9][0-9]{0,4})\\.con"
        "|Containers/\\.quillfern-([0-9a-f]{16}|kept)(/(0|[1-9][0-9]{0,4})\\.con)?)$"));
    return names.match(name).hasMatch();
}

QByteArray writeJournal(const Journal &journal)
{
    QByteArray out = QByteArray(Header) + '\n';
    for (const JournalStep &s : journal) {
        for (const KindName &k : Kinds) {
            if (k.kind != s.kind) continue;
            out += k.name;
            out += '\t' + s.from.toUtf8();
            if (k.hasTarget) out += '\t' + s.to.toUtf8();
            out += '\n';
        }
    }
    return out + Trailer + '\n';
}

std::optional<Journal> readJournal(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // Header, steps, trailer, and the empty piece after the last line end.
    if (lines.size() < 3 || lines.first() != Header || lines.last() != "" ||
        lines[lines.size() - 2] != Trailer)
        return std::nullopt;
    Journal journal;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        const KindName *kind = nullptr;
        for (const KindName &k : Kinds)
            if (fields.first() == k.name) kind = &k;
        if (!kind || fields.size() != (kind->hasTarget ? 3 : 2)) return std::nullopt;
        JournalStep s{kind->kind, QString::fromUtf8(fields[1]),
                      kind->hasTarget ? QString::fromUtf8(fields[2]) : QString()};
        if (!isProtocolName(s.from) || (kind->hasTarget && !isProtocolName(s.to)))
            return std::nullopt;
        journal.append(s);
    }
    return journal;
}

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
        }
        if (!ok) return JournalFailure{i, cause};
    }
    return std::nullopt;
}

bool FolderView::exists(const QString &name)
{
    const auto it = m_map.constFind(name);
    if (it != m_map.constEnd()) return !it->isEmpty();
    return m_disk && m_disk->exists(name);
}

bool FolderView::move(const QString &from, const QString &to, QString *)
{
    m_map.insert(to, source(from));
    m_map.insert(from, QString());
    return true;
}

bool FolderView::remove(const QString &name, QString *)
{
    m_map.insert(name, QString());
    return true;
}

bool FolderView::makeDir(const QString &name, QString *)
{
    m_map.insert(name, name);
    return true;
}

bool FolderView::removeDir(const QString &name, QString *)
{
    m_map.insert(name, QString());
    return true;
}

} // namespace storage
