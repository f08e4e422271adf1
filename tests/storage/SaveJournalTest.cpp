#include "storage/SaveJournal.h"

#include <gtest/gtest.h>

using namespace storage;
using namespace Qt::StringLiterals;

namespace {
// Bytes a record must carry as they are: line ends, tabs, zero bytes, a line like its end.
constexpr char AwkwardBytes[] = "a\nb\tc\r\n\0end\t\nrecord\n";
const QByteArray Awkward(AwkwardBytes, sizeof AwkwardBytes - 1);

QList<Journal> records()
{
    return {
        {{JournalStep::Write, u"Quillfern.REC"_s, {}, Awkward},
         {JournalStep::Keep, u"Containers/1.con"_s, u"Containers/.quillfern-kept/1.con"_s, {}},
         {JournalStep::Write, u"Containers/.quillfern-kept/2.none"_s, {}, {}},
         {JournalStep::Remove, u"Containers/3.con"_s, {}, {}}},
        {{JournalStep::MakeDir, u"Containers/.quillfern-kept"_s, {}, {}},
         {JournalStep::Move,
          u"Containers/.quillfern-0123456789abcdef/0.con"_s,
          u"Containers/0.con"_s,
          {}},
         {JournalStep::Keep, u"Quillfern.ini"_s, u"Quillfern.ini.damaged-2"_s, {}},
         {JournalStep::RemoveDir, u"Containers/.quillfern-0123456789abcdef"_s, {}, {}}},
    };
}
} // namespace

TEST(SaveJournal, RecordsReadBackAsWritten)
{
    QByteArray bytes = journalHeader();
    for (const Journal &r : records())
        bytes += writeRecord(r);
    EXPECT_EQ(readJournal(bytes), records());
}

// A crash while a record is appended leaves it cut anywhere: the records before it count,
// never a part of it.
TEST(SaveJournal, ARecordCutAnywhereIsNotPartOfTheJournal)
{
    const QList<Journal> all = records();
    const QByteArray first = journalHeader() + writeRecord(all[0]);
    const QByteArray second = writeRecord(all[1]);
    for (qsizetype n = 0; n < second.size(); ++n) {
        const auto read = readJournal(first + second.left(n));
        ASSERT_TRUE(read.has_value()) << n;
        EXPECT_EQ(*read, all.mid(0, 1)) << n;
    }
    // A changed byte in a record: that record and what follows it do not count.
    for (qsizetype at = 0; at < second.size(); at += 7) {
        QByteArray changed = second;
        changed[at] = char(changed[at] ^ 0x20);
        const auto read = readJournal(first + changed + writeRecord(all[0]));
        ASSERT_TRUE(read.has_value()) << at;
        EXPECT_EQ(*read, all.mid(0, 1)) << at;
    }
}

TEST(SaveJournal, NamesOutsideTheProtocolMakeItForeign)
{
    for (const QString &name :
         {u"../Quillfern.ini"_s, u"/etc/passwd"_s, u"Containers/x.con"_s, u"Quillfern.ini.backup"_s,
          u"Containers/.quillfern-kept/../0.con"_s, u"Containers/01.con"_s}) {
        EXPECT_FALSE(isProtocolName(name)) << name.toStdString();
        EXPECT_FALSE(readJournal(writeJournal({{JournalStep::Write, name, {}, "x"}})).has_value())
            << name.toStdString();
    }
    // The journal of the earlier layout still runs.
    const auto old = readJournal("Quillfern save journal 1\nmove\tContainers/.quillfern-"
                                 "0123456789abcdef/0.con\tContainers/0.con\nend\n");
    ASSERT_TRUE(old.has_value());
    ASSERT_EQ(old->size(), 1);
    EXPECT_EQ(old->first().first().kind, JournalStep::Move);
}
