/*
 * Tests the settings file in both directions: writeSettingsFile turns a SettingsData into CR LF
 * text, and readSettingsFile parses such text into a SettingsData. The readSettings helper parses
 * on top of a chosen starting value, so a test can show which fields a line sets and which it
 * leaves alone. Golden and per-version fixtures pin the exact layout. The last test goes through
 * DataFolder::loadSettings, the only step that moves the stored wallpaper line into Wallpaper.
 */
#include "StorageTestSupport.h"

#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {
// The start value is taken by value, so the caller's object is untouched and the parse lands in a
// copy that is returned. The result of readSettingsFile is not checked here, so a failed read
// shows only as fields left at their start values.
SettingsData readSettings(const QByteArray &bytes, SettingsData s = {})
{
    readSettingsFile(bytes, s);
    return s;
}
} // namespace

TEST(SettingsFile, GoldenFileByteForByte)
{
    // readBytes gives empty bytes when the fixture cannot be opened, so the assertion stops the
    // test before it compares against nothing.
    const QByteArray golden = readBytes(fixturePath(u"golden/Quillfern.ini"_s));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(writeSettingsFile(goldenSettings()), golden);
}

TEST(SettingsFile, GoldenFileReadsBack)
{
    SettingsData expected = goldenSettings();
    // The reader leaves the wallpaper path in wallpaperLine, so the expectation moves it there
    // from Wallpaper.
    expected.wallpaperLine = expected.Wallpaper;
    expected.Wallpaper.clear(); // taken by the loader only when the file exists
    EXPECT_EQ(readSettings(readBytes(fixturePath(u"golden/Quillfern.ini"_s))), expected);
}

TEST(SettingsFile, DefaultsRoundTrip)
{
    const SettingsData s;
    // Round trip through the writer; the version line the writer emits is checked and then cleared
    // so the remaining fields can be compared as a whole.
    SettingsData back = readSettings(writeSettingsFile(s));
    EXPECT_EQ(back.version, u"[1.05]"_s);
    back.version.clear();
    back.wallpaperLine.reset();
    SettingsData expected = s;
    // After a round trip, window state and the four geometry values read back as zero whatever the
    // defaults hold, so the expectation is set to match.
    expected.windowState = 0;
    expected.x = expected.y = expected.w = expected.h = 0.0;
    EXPECT_EQ(back, expected);
}

TEST(SettingsFile, KeysMatchUntrimmedAndCaseSensitive)
{
    // "[Align] " and "[capture]" are not keys; the line after each is examined as a key.
    const SettingsData s =
        readSettings(crlf("[1.05]\n[Align] \n[Capture]\n1\n[align]\n0\n[Font Size]\n 12 \n"));
    // Neither "[Align] " (trailing blank) nor "[align]" (lower case) is a key, so the "0" after
    // "[align]" is tried as a key and ignored, and mnuAlign keeps its start value; "[Capture]" is
    // found only because the line after "[Align] " is examined as a key.
    EXPECT_TRUE(s.mnuAlign);
    EXPECT_TRUE(s.mnuCaptureContainers);
    EXPECT_EQ(s.LinkFontSize, 12);
}

TEST(SettingsFile, UnknownLinesAreSkippedOneAtATime)
{
    // "[Nonsense]" is skipped alone, so "[LOCKED]" right after it is still read as a key with
    // value 1.
    const SettingsData s =
        readSettings(crlf("[1.05]\n[Taskbar]\n0\nTEMP\n[Nonsense]\n[LOCKED]\n1\n"));
    EXPECT_TRUE(s.locked);
}

TEST(SettingsFile, AValueThatDoesNotConvertLeavesTheTarget)
{
    SettingsData start;
    start.LinkFontSize = 14;
    start.DockingColor = 77;
    start.mnuAlign = false;
    // Each value here fails to convert: "big" is not a number, the empty line is not a number, and
    // "maybe" is not a flag; each target keeps the value set above.
    const SettingsData s =
        readSettings(crlf("[1.05]\n[Font Size]\nbig\n[DockingColor]\n\n[Align]\nmaybe\n"), start);
    EXPECT_EQ(s.LinkFontSize, 14);
    EXPECT_EQ(s.DockingColor, 77);
    EXPECT_FALSE(s.mnuAlign);
}

TEST(SettingsFile, FeedViewerGeometryIs16Bit)
{
    const SettingsData s =
        readSettings(crlf("[1.05]\n[RSSViewerX]\n 40000 \n[RSSViewerY]\n-32768\n"));
    // " 40000 " exceeds the qint16 range and is dropped, leaving RSSViewerX at 1000, its start
    // value; -32768 is the lowest 16-bit value and is taken.
    EXPECT_EQ(s.RSSViewerX, 1000);
    EXPECT_EQ(s.RSSViewerY, -32768);
}

TEST(SettingsFile, ProxyForms)
{
    SettingsData blanks;
    blanks.ProxyServer = u"   "_s;
    // A server of only blanks counts as no proxy, so the writer emits 0 for RSSUseProxy.
    EXPECT_TRUE(writeSettingsFile(blanks).contains("[RSSUseProxy]\r\n0\r\n"));

    SettingsData start;
    start.ProxyServer = u"old:1"_s;
    // Reading " 0 " empties a server that was already set and turns the menu flag off; any other
    // value, trimmed, becomes the server and turns the flag on.
    const SettingsData zero = readSettings(crlf("[1.05]\n[RSSUseProxy]\n 0 \n"), start);
    EXPECT_EQ(zero.ProxyServer, u""_s);
    EXPECT_FALSE(zero.mnuRSSSetProxy);
    const SettingsData set = readSettings(crlf("[1.05]\n[RSSUseProxy]\n proxy:8080 \n"));
    EXPECT_EQ(set.ProxyServer, u"proxy:8080"_s);
    EXPECT_TRUE(set.mnuRSSSetProxy);
}

TEST(SettingsFile, RecentSearchKeys)
{
    SettingsData none;
    // Empty search slots are not written, so a default SettingsData has no search keys at all and
    // slot 0 is skipped when only 1 and 2 are set.
    EXPECT_FALSE(writeSettingsFile(none).contains("[RSS Search"));
    SettingsData some;
    some.mnuRSSSearchItem[1] = u"qt"_s;
    some.mnuRSSSearchItem[2] = u"linux"_s;
    const QByteArray bytes = writeSettingsFile(some);
    EXPECT_FALSE(bytes.contains("[RSS Search0]"));
    EXPECT_TRUE(bytes.contains("[RSS Search1]\r\nqt\r\n[RSS Search2]\r\nlinux\r\n"));
    const SettingsData back = readSettings(bytes);
    EXPECT_EQ(back.mnuRSSSearchItem, some.mnuRSSSearchItem);
}

TEST(SettingsFile, HiddenAndLockedReadings)
{
    // Hidden takes "True" and " 1 " but reads "-1" as false, and LOCKED does not take "True";
    // these expectations follow each key's own reading.
    EXPECT_TRUE(readSettings(crlf("[1.05]\n[Hidden]\nTrue\n")).hidden);
    EXPECT_TRUE(readSettings(crlf("[1.05]\n[Hidden]\n 1 \n")).hidden);
    EXPECT_FALSE(readSettings(crlf("[1.05]\n[Hidden]\n-1\n")).hidden);
    EXPECT_FALSE(readSettings(crlf("[1.05]\n[LOCKED]\nTrue\n")).locked);
    SettingsData hidden;
    hidden.hidden = true;
    hidden.windowState = 2;
    // The writer puts Hidden right after the version line and before WindowState, and prints
    // integers with a leading and a trailing blank.
    EXPECT_TRUE(writeSettingsFile(hidden).startsWith(
        "[1.05]\r\n[Hidden]\r\n1\r\n[WindowState]\r\n 2 \r\n"));
}

TEST(SettingsFile, ASingleLineValueWithLineBreaksCannotShiftTheRecords)
{
    SettingsData s;
    s.ButtonSet = u"Two\r\nlines"_s;
    s.LinkFontName = u"[Link]"_s;
    LinkRecord l;
    l.linkType = 2;
    l.label = u"a\nb\rc"_s;
    l.param = u"--x\r\n[Link]"_s;
    l.path = u"/p"_s;
    l.tags = u"t"_s;
    s.links = {l, l};
    // Line breaks inside single-line values and a value that looks like a key ("[Link]") must come
    // back unchanged; checking the second link's fields shows the first link's values did not
    // shift the records after them.
    const SettingsData back = readSettings(writeSettingsFile(s));
    EXPECT_EQ(back.ButtonSet, s.ButtonSet);
    EXPECT_EQ(back.LinkFontName, s.LinkFontName);
    ASSERT_EQ(back.links.size(), 2);
    EXPECT_EQ(back.links[1].label, l.label);
    EXPECT_EQ(back.links[1].param, l.param);
    EXPECT_EQ(back.links[1].tags, u"t"_s);
}

TEST(SettingsFile, AMissingVersionLineDoesNotEatTheFirstKey)
{
    // Without a version line the first line is still examined as a key, so the font size is read
    // and version stays empty.
    const SettingsData s = readSettings(crlf("[Font Size]\n 12 \n"));
    EXPECT_EQ(s.LinkFontSize, 12);
    EXPECT_EQ(s.version, u""_s);
}

TEST(SettingsFile, Version101)
{
    // A 1.01 file lacks the Confirm and Icon fields, so those keep their defaults while the fields
    // 1.01 has are read.
    const SettingsData s = readSettings(readBytes(fixturePath(u"versions/v101.ini"_s)));
    EXPECT_EQ(s.version, u"[1.01]"_s);
    EXPECT_EQ(s.LinkFontSize, 11);
    ASSERT_EQ(s.reminders.size(), 1);
    EXPECT_EQ(s.reminders[0].text, u"Buy candles"_s);
    EXPECT_TRUE(s.reminders[0].defaultImage);
    EXPECT_EQ(s.reminders[0].left, 3000.0);
    ASSERT_EQ(s.links.size(), 2);
    const LinkRecord &folder = s.links[0];
    EXPECT_EQ(folder.label, u"Notes folder"_s);
    EXPECT_EQ(folder.color, 255);
    EXPECT_TRUE(folder.bold);
    EXPECT_FALSE(folder.confirm); // not in the layout
    EXPECT_EQ(folder.icon, u""_s);
    EXPECT_EQ(s.links[1].label, u"Quillfern Home Page"_s);
    EXPECT_EQ(s.links[1].linkType, 1.0f);
}

TEST(SettingsFile, Version103)
{
    // From 1.03 on, reminder text spans lines and carries its own image path, which turns
    // defaultImage off.
    const SettingsData s = readSettings(readBytes(fixturePath(u"versions/v103.ini"_s)));
    ASSERT_EQ(s.reminders.size(), 1);
    EXPECT_EQ(s.reminders[0].text, u"Buy candles\r\nand a tree"_s);
    EXPECT_EQ(s.reminders[0].imagePath, u"/opt/quillfern/alarmclock.gif"_s);
    EXPECT_FALSE(s.reminders[0].defaultImage);
    ASSERT_EQ(s.links.size(), 2);
    EXPECT_TRUE(s.links[0].confirm);
    EXPECT_EQ(s.links[0].icon, u"/usr/share/icons/notes.png"_s);
    EXPECT_EQ(s.links[0].tags, u""_s); // no [GROUP] in 1.03
    EXPECT_EQ(s.links[1].label, u"Quillfern Home Page"_s);
}

TEST(SettingsFile, Version105)
{
    const SettingsData s = readSettings(readBytes(fixturePath(u"versions/v105.ini"_s)));
    ASSERT_EQ(s.links.size(), 2);
    EXPECT_EQ(s.links[0].tags, u"work,daily"_s);
    EXPECT_EQ(s.links[0].exclusive, u"daily"_s);
    EXPECT_EQ(s.links[1].label, u"Quillfern Home Page"_s);
    EXPECT_EQ(s.reminders[0].text, u"Buy candles\r\nand a tree"_s);
}

TEST(SettingsFile, UnknownVersion)
{
    // Confirm, Command and Icon are read; GROUP, EXCLUSIVE and the text block are not.
    const SettingsData s = readSettings(readBytes(fixturePath(u"versions/unknown.ini"_s)));
    EXPECT_EQ(s.version, u"[2.00]"_s);
    ASSERT_EQ(s.reminders.size(), 1);
    EXPECT_EQ(s.reminders[0].text, u"Buy candles"_s);
    EXPECT_TRUE(s.reminders[0].defaultImage);
    ASSERT_EQ(s.links.size(), 2);
    EXPECT_TRUE(s.links[0].confirm);
    EXPECT_EQ(s.links[0].icon, u"/usr/share/icons/notes.png"_s);
    EXPECT_EQ(s.links[0].tags, u""_s);
    EXPECT_EQ(s.links[1].label, u"Quillfern Home Page"_s);
}

TEST(SettingsFile, Windows1252FileOfTheOldProgram)
{
    // The bytes in this fixture are not UTF-8, so they are decoded as Windows-1252 and must come
    // out as the accented text given here.
    const SettingsData s = readSettings(readBytes(fixturePath(u"versions/cp1252.ini"_s)));
    EXPECT_EQ(s.mnuRSSSearchItem[0], u"café “naïve”"_s);
    EXPECT_EQ(s.LinkFontName, u"Verdana"_s);
}

TEST(SettingsFile, LoaderTakesTheWallpaperOnlyWhenItExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wall = dir.filePath(u"wall.jpg"_s);
    // An empty file is enough for the path to exist.
    QFile(wall).open(QIODevice::WriteOnly);
    // Each case gives the wallpaper line written and the Wallpaper expected after loading: a
    // padded existing path is trimmed and taken; a missing file or an empty line leaves the "keep"
    // value.
    for (const auto &[line, expected] : {std::pair{u" "_s + wall + u" "_s, wall},
                                         {dir.filePath(u"missing.jpg"_s), u"keep"_s},
                                         {u""_s, u"keep"_s}}) {
        SettingsData s;
        s.Wallpaper = line;
        // QFile in WriteOnly mode truncates, so each pass replaces the previous settings file.
        QFile f(dir.filePath(u"Quillfern.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(writeSettingsFile(s));
        f.close();
        SettingsData loaded;
        loaded.Wallpaper = u"keep"_s;
        EXPECT_TRUE(DataFolder(dir.path()).loadSettings(loaded));
        EXPECT_EQ(loaded.Wallpaper, expected) << line.toStdString();
    }
    QTemporaryDir empty;
    SettingsData untouched;
    // A folder with no settings file makes loadSettings report false.
    EXPECT_FALSE(DataFolder(empty.path()).loadSettings(untouched));
}
