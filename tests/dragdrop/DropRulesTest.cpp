/*
 * Checks the drop rules as plain functions, with no window: how a dropped file's name becomes a
 * caption, which text counts as a web address, what a Shift drop makes of a path, how a name is
 * cut at a NUL, and that the GNOME copied-files list reads back what was written. Each test loops
 * over a table of inputs and expected results and streams the input on a failure, so the failing
 * case is named.
 */
#include "core/dragdrop/DropRules.h"
#include "platform/system/core/ClipboardFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(DropRules, AProgramOrLinkExtensionLeavesTheCaptionDotOrNoDot)
{
    // The extension is stripped even without a dot: "ablnk" loses "lnk" and leaves "a", and "exe"
    // alone leaves an empty caption, while an extension not in the list, such as .txt, stays.
    const std::pair<const char *, const char *> cases[] = {
        {"Setup.EXE", "Setup"}, {"notes.txt", "notes.txt"},
        {"go.url", "go"},       {"Mail.lnk", "Mail"},
        {"ablnk", "a"},         {"exe", ""},
    };
    for (const auto &[caption, expected] : cases)
        EXPECT_EQ(dragdrop::droppedCaption(caption), QString(expected)) << caption;
}

TEST(DropRules, OnlyALowerCaseHttpAddressWithAHostIsAWebAddress)
{
    const std::pair<const char *, bool> cases[] = {
        {"http://example.com", true},
        {"https://example.com/a?b=c#d", true},
        {"  https://example.com\n", true},
        {"HTTP://EXAMPLE.COM", false},
        {"http is how the web talks", false},
        {"httpfoo", false},
        {"http://", false},
        {"https://exa mple.com", false},
        {"ftp://example.com", false},
    };
    for (const auto &[text, web] : cases)
        EXPECT_EQ(dragdrop::isDroppedWebAddress(text), web) << text;
}

TEST(DropRules, AShiftDropMakesPicturesOfImagesAndNotesOfTextFiles)
{
    using dragdrop::ShiftDropKind;
    const QStringList images{"png", "jpeg", "gif", "bmp", "jpg"};
    // "/a/p.GIF" meets the lower-case "gif" in the list, so case is ignored; "/a.png/x" gives
    // Nothing, so a folder named like an image does not make a picture.
    const std::pair<const char *, ShiftDropKind> cases[] = {
        {"/a/p.jpg", ShiftDropKind::Picture},      {"/a/p.GIF", ShiftDropKind::Picture},
        {"/a/p.png", ShiftDropKind::Picture},      {"/a/p.jpeg", ShiftDropKind::Picture},
        {"/a/notes.txt", ShiftDropKind::Note},     {"/a/notestxt", ShiftDropKind::Note},
        {"/a/letter.doc", ShiftDropKind::Nothing}, {"/a.png/x", ShiftDropKind::Nothing},
    };
    for (const auto &[path, kind] : cases)
        EXPECT_EQ(dragdrop::shiftDropKind(path, images), kind) << path;
}

TEST(DropRules, TrimAtNulCutsAtTheFirstNulAndOtherwiseTrims)
{
    // The text after the first NUL is dropped, and a leading NUL leaves an empty string.
    EXPECT_EQ(dragdrop::TrimAtNul(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(dragdrop::TrimAtNul(QString(QChar(0)) + "x"), "");
    EXPECT_EQ(dragdrop::TrimAtNul("  name  "), "name");
}

TEST(DropRules, TheGnomeFileListReadsBackWhatWasWritten)
{
    // A space, a non-ASCII letter, '%' and '#' all need escaping in a file URI, so these paths
    // check that the escaping comes back out.
    const QStringList paths{"/tmp/a b.txt", "/home/ü/%x", "/tmp/#1"};
    for (bool cut : {false, true}) {
        const QByteArray data = sys::gnomeCopiedFiles(paths, cut);
        EXPECT_TRUE(data.startsWith(cut ? "cut\n" : "copy\n"));
        // Starts opposite to cut, so a match below shows that the parser wrote the flag.
        bool readCut = !cut;
        EXPECT_EQ(sys::parseGnomeCopiedFiles(data, &readCut), paths);
        EXPECT_EQ(readCut, cut);
    }
    // A first line other than copy or cut yields an empty list.
    EXPECT_TRUE(sys::parseGnomeCopiedFiles("move\nfile:///tmp/a").isEmpty());
}

} // namespace
