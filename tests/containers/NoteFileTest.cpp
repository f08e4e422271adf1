#include "core/containers/NoteFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using containers::noteTextFromBytes;

namespace {

struct Case {
    const char *name;
    QByteArray bytes;
    QString note;
};

// Whatever the file's line ends and encoding, the note holds its lines, each ended by CR LF.
TEST(NoteFile, EveryLineEndAndEncodingGivesTheLines)
{
    const Case cases[] = {
        {"CR LF", "one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nthree\r\n"},
        {"LF alone", "one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n"},
        {"CR alone", "one\rtwo\rthree", "one\r\ntwo\r\nthree\r\n"},
        {"mixed, no end", "a\r\nb\nc", "a\r\nb\r\nc\r\n"},
        {"empty lines kept", "a\n\n\nb\n", "a\r\n\r\n\r\nb\r\n"},
        {"empty file", "", ""},
        {"UTF-8", "gr\xC3\xBC\xC3\x9F\n", QString::fromUtf8("gr\xC3\xBC\xC3\x9F\r\n")},
        {"UTF-8 mark dropped", "\xEF\xBB\xBFok\n", "ok\r\n"},
        {"Windows-1252", "caf\xE9 \x80\n", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC\r\n")},
        {"UTF-16 LE", QByteArray("\xFF\xFEh\0i\0\n\0!\0", 10), "hi\r\n!\r\n"},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0h\0i\0\r\0\n\0!", 12), "hi\r\n!\r\n"},
    };
    for (const Case &c : cases) {
        const containers::NoteFileText note = noteTextFromBytes(c.bytes, false);
        EXPECT_EQ(note.text, c.note) << c.name;
        EXPECT_FALSE(note.capped) << c.name;
    }
}

// Bytes that stop short of the file's end are cut after their last whole line, or, without a
// line end, before a character that was cut in half.
TEST(NoteFile, ACutFallsAtALineEndOrBetweenCharacters)
{
    const containers::NoteFileText lines = noteTextFromBytes("first\nsecond\nthi", true);
    EXPECT_EQ(lines.text, "first\r\nsecond\r\n");
    EXPECT_TRUE(lines.capped);
    EXPECT_EQ(noteTextFromBytes("abc\xC3\xBC\xE2\x82", true).text,
              QString::fromUtf8("abc\xC3\xBC\r\n"));
    EXPECT_EQ(noteTextFromBytes(QByteArray("\xFF\xFEh\0i\0\n\0x", 9), true).text, "hi\r\n");
}

TEST(NoteFile, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    EXPECT_FALSE(containers::readNoteFile(dir.filePath("missing.txt")));
    EXPECT_FALSE(containers::readNoteFile(dir.path()));
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(containers::readNoteFile(fifo)) << "a FIFO would hold the window";
    EXPECT_FALSE(containers::readNoteFile("/dev/zero")) << "a device never ends";
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.txt")));
    EXPECT_FALSE(containers::readNoteFile(dir.filePath("zero.txt")));
}

// Bytes this process has read from files so far; -1 where the system does not say.
qint64 bytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A file of hundreds of megabytes on one line: only the part the note keeps is read.
TEST(NoteFile, AHugeFileIsReadOnlyAsFarAsTheNoteTakes)
{
    QTemporaryDir dir;
    QFile huge(dir.filePath("huge.txt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.write(QByteArray(64 * 1024, 'x')));
    ASSERT_TRUE(huge.resize(300 * 1024 * 1024)); // the rest a hole: nothing to write
    huge.close();
    const qint64 before = bytesRead();
    if (before < 0) GTEST_SKIP() << "no /proc/self/io";
    const auto note = containers::readNoteFile(huge.fileName());
    const qint64 read = bytesRead() - before;
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->capped);
    EXPECT_EQ(note->text.size(), containers::NoteFileCap + 2);
    EXPECT_LT(read, containers::NoteFileCap + 64 * 1024);
}

} // namespace
