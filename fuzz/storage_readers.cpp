// Fuzz target for the readers of the data files (settings/recovery file, container file, item
// records). Besides "no crash, no hang, no sanitizer report" it checks two properties:
//  - once normalised by a load and a save in the current version, a file saves to the same
//    bytes again (so no value can shift the positional records or leak into the next one).
//    The first save may change a file of an older version: its single reminder line is read
//    as it is, while the current version trims the text block.
//  - sanitizeParents leaves only parents that are -1 or another container, and no cycle.
//  - a save journal is taken only when every name in it is one the save protocol writes, and
//    the records taken are written back to the bytes they came from.

#include "storage/ContainerFile.h"
#include "storage/SaveJournal.h"
#include "storage/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace storage;

namespace {
[[noreturn]] void fail(const char *what, const QByteArray &a, const QByteArray &b)
{
    std::fprintf(stderr, "%s\n--- first ---\n%s\n--- second ---\n%s\n", what, a.constData(),
                 b.constData());
    std::abort();
}

void settingsRoundTrip(const QByteArray &bytes)
{
    SettingsData s;
    readSettingsFile(bytes, s);
    const QByteArray w0 = writeSettingsFile(s);
    SettingsData s1;
    readSettingsFile(w0, s1);
    const QByteArray w1 = writeSettingsFile(s1);
    SettingsData s2;
    readSettingsFile(w1, s2);
    const QByteArray w2 = writeSettingsFile(s2);
    if (w1 != w2) fail("settings file: a save of a normalised file differs", w1, w2);
}

void containerRoundTrip(const QByteArray &bytes)
{
    const auto c = readContainerFile(bytes);
    if (!c) return;
    const QByteArray w0 = writeContainerFile(*c);
    const auto c1 = readContainerFile(w0);
    if (!c1) fail("container file: the written file lost its header", w0, QByteArray());
    const QByteArray w1 = writeContainerFile(*c1);
    const auto c2 = readContainerFile(w1);
    if (!c2) fail("container file: the written file lost its header", w1, QByteArray());
    const QByteArray w2 = writeContainerFile(*c2);
    if (w1 != w2) fail("container file: a second save differs", w1, w2);
}

void journal(const QByteArray &bytes)
{
    const auto records = readJournal(bytes);
    if (!records) return;
    QByteArray written = journalHeader();
    for (const Journal &record : *records) {
        for (const JournalStep &s : record)
            if (!isProtocolName(s.from) ||
                ((s.kind == JournalStep::Move || s.kind == JournalStep::Keep) &&
                 !isProtocolName(s.to)))
                std::abort();
        written += writeRecord(record);
    }
    // The records taken are the journal's first bytes, written back as they were (a journal
    // of the earlier layout is written in the current one).
    if (bytes.startsWith(journalHeader()) && !bytes.startsWith(written))
        fail("journal: written back differently", bytes, written);
}

void parents(const uint8_t *data, size_t size)
{
    QList<ContainerFileData> set(qsizetype(std::min<size_t>(size, 40)));
    for (qsizetype i = 0; i < set.size(); ++i)
        set[i].parent = qint16(int(data[i] % 48) - 4); // -4..43: in and out of range
    sanitizeParents(set);
    for (qsizetype i = 0; i < set.size(); ++i) {
        const qint16 p = set[i].parent;
        if (p < -1 || p >= set.size() || p == i) std::abort();
        // Following parents must reach the workspace within set.size() steps.
        qsizetype k = i;
        for (qsizetype steps = 0; k != -1; ++steps) {
            if (steps > set.size()) std::abort();
            k = set[k].parent;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    settingsRoundTrip(bytes);
    containerRoundTrip(bytes);
    journal(bytes);
    parents(data, size);
    return 0;
}
