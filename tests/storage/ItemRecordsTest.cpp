#include "storage/ItemRecords.h"
#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"

#include <gtest/gtest.h>

using namespace storage;
using namespace Qt::StringLiterals;

namespace {
QByteArray lines(std::initializer_list<const char *> list)
{
    QByteArray out;
    for (const char *l : list)
        out += QByteArray(l) + "\r\n";
    return out;
}
LinkRecord readLink(const QByteArray &bytes, const char *version)
{
    LineReader in(bytes);
    in.nextRaw(); // "[Link]"
    return readLinkRecord(in, layoutForVersion(QString::fromLatin1(version)));
}
} // namespace

TEST(RecordLayout, WhatEachVersionHolds)
{
    const struct {
        const char *version;
        bool cci, group, exclusive, block;
    } cases[] = {{"[1.01]", false, false, false, false}, {"[1.02]", true, false, false, false},
                 {"[1.03]", true, false, false, true},   {"[1.04]", true, true, false, true},
                 {"[1.05]", true, true, true, true},     {"[9.99]", true, false, false, false},
                 {"", true, false, false, false}};
    for (const auto &c : cases) {
        const RecordLayout l = layoutForVersion(QString::fromLatin1(c.version));
        EXPECT_EQ(l.confirmCommandIcon, c.cci) << c.version;
        EXPECT_EQ(l.group, c.group) << c.version;
        EXPECT_EQ(l.exclusive, c.exclusive) << c.version;
        EXPECT_EQ(l.reminderTextBlock, c.block) << c.version;
    }
}

TEST(LinkRecord, ColourExclusiveAndIconForms)
{
    LinkRecord r;
    r.linkType = 2;
    r.color = 255;
    LineWriter out;
    writeLinkRecord(out, r);
    EXPECT_TRUE(out.data().contains("[Color]\r\n 255 \r\n"));
    r.color = -1;
    LineWriter out2;
    writeLinkRecord(out2, r);
    EXPECT_TRUE(out2.data().contains("[Color]\r\n-1\r\n"));

    const auto read = [](const char *exclusive, const char *icon) {
        return readLink(
            lines({"[Link]", "[Size]",      " 10 ",  "[LinkX]",     " 1 ",    "[LinkY]",
                   " 2 ",    "[LinkLabel]", "x",     "[LinkType]",  " 2 ",    "[LinkPath]",
                   "/p",     "[LinkParam]", "",      "[Color]",     " -1 ",   "[Bold]",
                   "1",      "[Confirm]",   "True",  "[Command]",   " 1 ",    "[Icon]",
                   icon,     "[GROUP]",     " a,b ", "[EXCLUSIVE]", exclusive}),
            "[1.05]");
    };
    EXPECT_EQ(read("0", "TEMP").exclusive, u""_s);
    EXPECT_EQ(read(" 0 ", " TEMP ").icon, u""_s);
    EXPECT_EQ(read("mark", "/i.png").exclusive, u"mark"_s);
    EXPECT_EQ(read("mark", "/i.png").icon, u"/i.png"_s);
    const LinkRecord full = read("mark", "x");
    EXPECT_EQ(full.color, -1);
    EXPECT_TRUE(full.bold);
    EXPECT_TRUE(full.confirm);
    EXPECT_EQ(full.command, 1);
    EXPECT_EQ(full.tags, u"a,b"_s);
    // A missing [EXCLUSIVE] (file ends) is no mark tag either.
    const LinkRecord cut =
        readLink(lines({"[Link]", "[Size]", " 10 ", "[LinkX]", " 1 "}), "[1.05]");
    EXPECT_EQ(cut.exclusive, u""_s);
    EXPECT_EQ(cut.left, 1.0);
    EXPECT_FALSE(cut.top.has_value());
    EXPECT_FALSE(cut.linkType.has_value());
}

TEST(LinkRecord, PositionsBeyond16BitsKeepTheirPlace)
{
    const LinkRecord r = readLink(lines({"[Link]", "[Size]", " 10 ", "[LinkX]", " 40000 ",
                                         "[LinkY]", " 70000.5 ", "[LinkLabel]", "wide"}),
                                  "[1.05]");
    EXPECT_EQ(r.left, 40000.0);
    EXPECT_EQ(r.top, 70000.0); // whole twips, halves to even
}

TEST(LinkRecord, UnconvertibleValuesKeepTheCreationDefaults)
{
    const LinkRecord r =
        readLink(lines({"[Link]", "[Size]",      "big", "[LinkX]",    "",    "[LinkY]",
                        "x",      "[LinkLabel]", "l",   "[LinkType]", "web", "[LinkPath]",
                        "p",      "[LinkParam]", "",    "[Color]",    "red", "[Bold]",
                        "maybe",  "[Confirm]",   "?",   "[Command]",  "z"}),
                 "[1.05]");
    EXPECT_FALSE(r.size || r.left || r.top || r.linkType);
    EXPECT_EQ(r.color, -1);
    EXPECT_FALSE(r.bold);
    EXPECT_FALSE(r.confirm);
    EXPECT_EQ(r.command, 0);
}

TEST(ReminderRecord, MultiLineTextSurvivesASaveAndALoad)
{
    ReminderRecord r;
    r.left = 10;
    r.top = 20;
    r.date = u"1/2/2026"_s;
    r.time = u"09:30"_s;
    r.text = u"\r\nfirst\r\n\r\n[END Note]\r\n\x1b"
             u"escaped\nlast\r\n"_s;
    r.imagePath = u"/a.gif"_s;
    LineWriter out;
    writeReminderRecord(out, r);
    LineReader in(out.data());
    in.nextRaw();
    const ReminderRecord back = readReminderRecord(in, layoutForVersion(u"[1.05]"_s));
    EXPECT_EQ(back.text, u"first\r\n\r\n[END Note]\r\n\x1b"
                         u"escaped\r\nlast"_s);
    EXPECT_EQ(back.date, r.date);
    EXPECT_EQ(back.time, r.time);
    EXPECT_EQ(back.imagePath, r.imagePath);
    EXPECT_EQ(back.left, 10.0);
}

TEST(TextBlocks, NotesAndRemindersKeepTheirBlanksThroughEverySave)
{
    // Leading and trailing line breaks go at the first save; blanks never do.
    const struct {
        QString text, kept;
    } cases[] = {
        {u"  indented"_s, u"  indented"_s},
        {u"   "_s, u"   "_s},
        {u" a\r\n  b "_s, u" a\r\n  b "_s},
        {u"\t tab first"_s, u"\t tab first"_s},
        {u"\r\n  after a break\r\n"_s, u"  after a break"_s},
        {u" \r\n  blank line first"_s, u" \r\n  blank line first"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SettingsData settings;
        settings.reminders.append(ReminderRecord{});
        settings.reminders[0].time = u"09:00"_s;
        settings.reminders[0].text = c.text;
        ContainerFileData container;
        container.note = c.text;
        for (int cycle = 1; cycle <= 4; ++cycle) {
            SettingsData readSettings;
            readSettingsFile(writeSettingsFile(settings), readSettings);
            ASSERT_EQ(readSettings.reminders.size(), 1);
            settings = readSettings;
            EXPECT_EQ(settings.reminders[0].text, c.kept) << "cycle " << cycle;

            const auto readContainer = readContainerFile(writeContainerFile(container));
            ASSERT_TRUE(readContainer);
            container = *readContainer;
            // The note reader ends every line with a line break, as it always did.
            EXPECT_EQ(container.note, c.kept + u"\r\n"_s) << "cycle " << cycle;
        }
    }
}

TEST(ReminderRecord, AFileThatEndsInsideTheTextEndsTheText)
{
    LineReader in(lines({"[Reminder]", "[PicX]", " 1 ", "[PicY]", " 2 ", "[Date]", "d", "[Time]",
                         "t", "[Note]", "one", "two"}));
    in.nextRaw();
    const ReminderRecord r = readReminderRecord(in, layoutForVersion(u"[1.05]"_s));
    EXPECT_EQ(r.text, u"one\r\ntwo"_s);
    EXPECT_EQ(r.imagePath, u""_s);
}

TEST(PictureRecord, LockedOnlyForOne)
{
    for (const auto &[value, locked] : {std::pair{" 1 ", true}, {"0", false}, {"True", false}}) {
        LineReader in(lines({"[Picture]", "[Locked]", value, "[PicX]", " .5 "}));
        in.nextRaw();
        const PictureRecord p = readPictureRecord(in);
        EXPECT_EQ(p.locked, locked) << value;
        EXPECT_EQ(p.left, 0.5);
        EXPECT_FALSE(p.top.has_value());
    }
}
