#include "StorageTestSupport.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/ItemRecords.h"
#include "storage/TextLines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {
ContainerFileData readContainer(const QByteArray &bytes)
{
    const auto c = readContainerFile(bytes);
    EXPECT_TRUE(c.has_value());
    return c.value_or(ContainerFileData{});
}
ContainerSet loadFixture(const QString &name, QTemporaryDir &dir)
{
    copyTree(fixturePath(name), dir.path());
    return DataFolder(dir.path()).loadContainers();
}
QStringList names(const ContainerSet &set)
{
    QStringList out;
    for (const auto &c : set.containers)
        out << c.name;
    return out;
}
QList<int> parents(const ContainerSet &set)
{
    QList<int> out;
    for (const auto &c : set.containers)
        out << c.parent;
    return out;
}
} // namespace

TEST(ContainerFile, GoldenFilesByteForByte)
{
    const auto containers = goldenContainers();
    for (int k = 0; k < 2; ++k) {
        const QByteArray golden = readBytes(fixturePath(u"golden/Containers/%1.con"_s.arg(k)));
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(writeContainerFile(containers[k]), golden) << k;
    }
}

TEST(ContainerFile, GoldenFilesReadBack)
{
    const auto containers = goldenContainers();
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(readContainer(readBytes(fixturePath(u"golden/Containers/%1.con"_s.arg(k)))),
                  containers[k])
            << k;
}

TEST(ContainerFile, GoldenDataFolderLoads)
{
    QTemporaryDir dir;
    const ContainerSet set = loadFixture(u"golden"_s, dir);
    EXPECT_TRUE(set.anyFile);
    EXPECT_EQ(set.containers, goldenContainers());
}

TEST(ContainerFile, FoldedOrShrunkSizeIsWrittenAsLong)
{
    ContainerFileData c;
    c.width = 3000.4;
    c.height = 2500.5;
    EXPECT_TRUE(writeContainerFile(c).contains("[W]\r\n 3000.4 \r\n[H]\r\n 2500.5 \r\n"));
    c.shrunk = true;
    EXPECT_TRUE(writeContainerFile(c).contains("[W]\r\n 3000 \r\n[H]\r\n 2500 \r\n"));
}

TEST(ContainerFile, NegativeXReadsAsZeroNegativeYIsKept)
{
    const ContainerFileData c =
        readContainer(crlf("[1.05]\n[Container]\n-1\n[X]\n-300\n[Y]\n-200\n"));
    EXPECT_EQ(c.left, 0.0);
    EXPECT_EQ(c.top, -200.0);
}

TEST(ContainerFile, OldFileEndNoteLineEndsTheNote)
{
    // In a file without escaping "[END Note]" ends the note and what follows is read as keys.
    const ContainerFileData c = readContainer(
        crlf("[1.05]\n[Container]\n-1\n[START Note]\na\n[END Note]\n[Name]\nN\n[END Note]\n"));
    EXPECT_EQ(c.note, u"a\r\n"_s);
    EXPECT_EQ(c.name, u"N"_s);
}

// A note is kept for as long as its container lives: read line by line, it holds no room
// beyond its text.
TEST(ContainerFile, ANoteReadHoldsNoRoomBeyondItsText)
{
    QString file = u"[1.05]\n[Container]\n-1\n[START Note]\n"_s;
    for (int line = 0; line < 40; ++line)
        file += u"Line %1 of a note long enough to grow several times.\n"_s.arg(line);
    const ContainerFileData c = readContainer(crlf((file + u"[END Note]\n"_s).toLatin1()));
    ASSERT_TRUE(c.note.startsWith(u"Line 0 of a note"_s));
    EXPECT_EQ(c.note.capacity(), c.note.size());
}

// A listed folder's thousands of shortcuts are written in parts: the file is the same, record
// for record in order, as one written a record at a time, and reads back the same.
TEST(ContainerFile, ThousandsOfShortcutsAreWrittenInTheirOrder)
{
    ContainerFileData c;
    c.name = u"listed"_s;
    for (int n : {0, 1, 2047, 4096, 9001}) {
        c.links.clear();
        for (int i = 0; i < n; ++i) {
            LinkRecord r;
            r.size = 8 + i % 3;
            r.left = 600 + i % 7 * 1500;
            r.top = 400 + i / 7 * 300;
            r.label = i % 11 == 0 ? u"line\rbreak %1 ü"_s.arg(i) : u"file %1.txt"_s.arg(i);
            r.linkType = 2;
            r.path = u"/home/me/listed/file %1.txt"_s.arg(i);
            c.links.append(r);
        }
        ContainerFileData header = c;
        header.links.clear();
        LineWriter records;
        for (const LinkRecord &r : c.links)
            writeLinkRecord(records, r);
        const QByteArray written = writeContainerFile(c);
        EXPECT_EQ(written, writeContainerFile(header) + records.data()) << n << " shortcuts";
        const ContainerFileData back = readContainer(written);
        ASSERT_EQ(back.links.size(), n);
        EXPECT_EQ(back.links, c.links) << n << " shortcuts";
    }
}

TEST(ContainerFile, NoteWithEndNoteLineSurvivesASave)
{
    ContainerFileData c;
    c.note = u"[END Note]\r\n[Name]\nx\rlast"_s;
    c.name = u"kept"_s;
    const ContainerFileData back = readContainer(writeContainerFile(c));
    EXPECT_EQ(back.note, u"[END Note]\r\n[Name]\r\nx\r\nlast\r\n"_s);
    EXPECT_EQ(back.name, u"kept"_s);
}

TEST(ContainerFile, AFileThatEndsInsideTheNoteEndsItThere)
{
    const ContainerFileData c =
        readContainer(crlf("[1.05]\n[Container]\n-1\n[START Note]\none\ntwo"));
    EXPECT_EQ(c.note, u"one\r\ntwo\r\n"_s);
}

TEST(ContainerFile, HeaderRules)
{
    EXPECT_FALSE(readContainerFile(crlf("[1.05]\n[Name]\nno header\n")).has_value());
    EXPECT_FALSE(readContainerFile(QByteArray()).has_value());
    // Keys before the header belong to this file's container; a second header is ignored.
    const ContainerFileData c = readContainer(crlf(
        "[1.05]\n[Name]\nearly\n[RSS]\nhttp://f\nTitle\n 2 \n[Container]\n 5 \n[CopyPath]\n/x\n"));
    EXPECT_EQ(c.name, u"early"_s);
    EXPECT_TRUE(c.IsRSS);
    EXPECT_EQ(c.parent, 2);
    EXPECT_EQ(c.CopyPath, u"http://f"_s); // an RSS container's [CopyPath] is not read
    EXPECT_EQ(c.rssTitle, u"Title"_s);
    // A file whose version line is missing keeps its header.
    EXPECT_EQ(readContainer(crlf("[Container]\n 3 \n[Name]\nB\n")).parent, 3);
    // A parent that does not convert: the workspace.
    EXPECT_EQ(readContainer(crlf("[1.05]\n[Container]\nxx\n")).parent, -1);
    EXPECT_EQ(readContainer(crlf("[1.05]\n[RSS]\n")).parent, -1);
}

TEST(ContainerFile, PendingStatesAndDetachedBlock)
{
    const ContainerFileData c =
        readContainer(crlf("[1.05]\n[Container]\n-1\n[NOTE ON]\n 1 \n[Folded]\n1\n"
                           "[Shrink]\n0\n[Flipped]\n1\n[Detached]\nwhatever\n[DetachedX]\n"
                           " 15000 \n[DetachedY]\n-300 \n[RefreshOnExpand]\n\n"));
    EXPECT_TRUE(c.noteOn);
    EXPECT_TRUE(c.folded);
    EXPECT_FALSE(c.shrunk);
    EXPECT_TRUE(c.Flipped);
    EXPECT_TRUE(c.Detached);
    EXPECT_EQ(c.DetachedX, 15000);
    EXPECT_EQ(c.DetachedY, -300);
    EXPECT_FALSE(c.RefreshOnExpand);
}

TEST(ContainerFile, SanitizeParents)
{
    QList<ContainerFileData> set(6);
    const qint16 in[] = {1, 2, 0, 1, 4, 9}; // 0->1->2->0 loop, 3 in 1, 4 itself, 5 out of range
    for (int i = 0; i < 6; ++i)
        set[i].parent = in[i];
    sanitizeParents(set);
    const qint16 out[] = {-1, -1, -1, 1, -1, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(set[i].parent, out[i]) << i;
}

TEST(ContainerFile, GarbledNoHeader)
{
    // File 1 has no header: what it holds becomes a container of its own on the workspace, so
    // none of it lands on another container, and the parents keep naming their files.
    QTemporaryDir dir;
    const ContainerSet set = loadFixture(u"garbled/no-header"_s, dir);
    EXPECT_EQ(names(set), (QStringList{u"A"_s, u"Headless"_s, u"C"_s, u"D"_s, u"E"_s}));
    EXPECT_EQ(parents(set), (QList<int>{-1, -1, 0, 1, 2}));
    EXPECT_EQ(set.containers[0].links.size(), 0);
    EXPECT_EQ(set.containers[1].left, 999.0);
    EXPECT_EQ(set.containers[2].links.size(), 1);
    EXPECT_EQ(set.containers[2].left, 100.0);
}

TEST(ContainerFile, GarbledParentXxAndOutOfRange)
{
    QTemporaryDir dir;
    const ContainerSet set = loadFixture(u"garbled/parent-xx"_s, dir);
    EXPECT_EQ(names(set), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(parents(set), (QList<int>{-1, 0, -1, -1}));
}

TEST(ContainerFile, GarbledParentCycle)
{
    QTemporaryDir dir;
    const ContainerSet set = loadFixture(u"garbled/cycle"_s, dir);
    EXPECT_EQ(names(set), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(parents(set), (QList<int>{-1, -1, -1, 1}));
}

TEST(ContainerFile, FilesAfterAGapInTheNumberingAreRead)
{
    QTemporaryDir dir;
    const ContainerSet set = loadFixture(u"garbled/gap"_s, dir);
    EXPECT_EQ(names(set), (QStringList{u"A"_s, u"B"_s, u"D"_s}));
    EXPECT_EQ(parents(set), (QList<int>{-1, 0, -1}));
}

TEST(ContainerFile, EmptyOrMissingFolder)
{
    QTemporaryDir dir;
    EXPECT_FALSE(DataFolder(dir.path()).loadContainers().anyFile);
    QDir(dir.path()).mkdir(u"Containers"_s);
    EXPECT_FALSE(DataFolder(dir.path()).loadContainers().anyFile);
    QFile(dir.filePath(u"Containers/readme.txt"_s)).open(QIODevice::WriteOnly);
    const ContainerSet set = DataFolder(dir.path()).loadContainers();
    EXPECT_TRUE(set.anyFile); // a file is there, so nesting is restored, over no container
    EXPECT_TRUE(set.containers.isEmpty());
}
