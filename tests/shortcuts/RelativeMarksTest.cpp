/*
 * Tests the two shortcut menu commands that rewrite stored records: turning a file target into a
 * path relative to the drive the program runs from, and setting or removing a Mark on Launch tag.
 * Each test picks the shortcut through state.CurrentLink, queues the answer the fake message or
 * input box will give, clicks the menu item, then reads the record back through rec() and counts
 * the temporary saves in tempSaves.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "core/shortcuts/RelativePaths.h"

#include <QStorageInfo>

TEST_F(ShortcutTest, TheProgramsDriveIsTheMountOfItsFolder)
{
    // The drive is whatever QStorageInfo reports as the mount root of the program's folder, so the
    // expectation holds wherever the test runs.
    EXPECT_EQ(TestAccess::GetAppDrive(s()), QStorageInfo(programPath()).rootPath());
    const QString root = TestAccess::GetAppDrive(s());
    // The root may or may not end in a slash ("/" does), so the expectation trims one before
    // appending; "@" stands for that root.
    EXPECT_EQ(s().ResolveAppDrivePath("@/Tools/x.exe"),
              (root.endsWith('/') ? root.chopped(1) : root) + "/Tools/x.exe");
}

TEST_F(ShortcutTest, ChangingToARelativePathLeavesWebAndCommandShortcutsAlone)
{
    const QString file = programFile("Tools/x.sh", true);
    const int plain = addFile(file);
    const int web = addWeb("https://example.org/");
    const int command = addCommand("ls");
    const QString commandTarget = rec(command).LinkPath;
    // Computed with the same helpers from RelativePaths, so the expectation does not depend on
    // where the program's folder is mounted.
    const QString expected = shortcuts::toAppDriveRelative(file, TestAccess::GetAppDrive(s()),
                                                           shortcuts::mountRootOf(file));
    ASSERT_TRUE(expected.startsWith('@'));

    state.CurrentLink = plain;
    // A No answer must leave the path as it was and still count one save, as the checks below
    // show.
    fakes.msgBox.answer(sys::vbNo);
    main->mnuRelativePath.Click();
    ASSERT_EQ(fakes.msgBox.lastText(),
              "Use a relative path for the selected shortcuts (Quillfern's working drive)?");
    EXPECT_EQ(fakes.msgBox.calls().back().style,
              sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
    EXPECT_EQ(rec(plain).LinkPath, file);
    EXPECT_EQ(tempSaves, 1) << "saved with either answer";

    // Yes is queued before each click; only the plain file record changes, while the web and
    // command targets keep their stored values.
    for (int i : {plain, web, command}) {
        state.CurrentLink = i;
        fakes.msgBox.answer(sys::vbYes);
        main->mnuRelativePath.Click();
    }
    EXPECT_EQ(rec(plain).LinkPath, expected);
    EXPECT_EQ(rec(web).LinkPath, "https://example.org/");
    EXPECT_EQ(rec(command).LinkPath, commandTarget);
    fakes.msgBox.answer(sys::vbYes);
    state.CurrentLink = plain;
    main->mnuRelativePath.Click();
    EXPECT_EQ(rec(plain).LinkPath, expected) << "a relative path keeps its form";
    EXPECT_TRUE(main->TimerHide.Enabled());
}

TEST_F(ShortcutTest, MarkOnLaunchTagsAreOneVisibleShortcutEach)
{
    const int a = addFile("/etc/hosts");
    const int b = addFile("/etc/hostname");
    const int hidden = addFile("/etc/passwd");
    // Shortcut a holds the tag in another case and is framed; assigning the tag to b clears a's
    // tag and frame, so the tag is matched without regard to case and belongs to one visible
    // shortcut.
    ws.records().links.edit(a)->Exclusive = "editor";
    s().Link[a].setBorderStyle(1);
    ws.records().links.edit(hidden)->Exclusive = "Editor";
    s().Link[hidden].setVisible(false);

    state.CurrentLink = b;
    // The answer is trimmed before it is stored, as the "Editor" expectation shows.
    fakes.inputBox.answer("  Editor ");
    main->mnuLinkMakeExclusive.Click();
    EXPECT_EQ(fakes.inputBox.prompts, QStringList{"Enter Tag for Mark on Launch (see Help):"});
    EXPECT_EQ(fakes.inputBox.defaults, QStringList{""});
    EXPECT_EQ(rec(b).Exclusive, "Editor");
    EXPECT_EQ(s().Link[b].BorderStyle(), 0) << "framed only by its launch";
    EXPECT_EQ(rec(a).Exclusive, "");
    EXPECT_EQ(s().Link[a].BorderStyle(), 0);
    EXPECT_EQ(rec(hidden).Exclusive, "Editor") << "a hidden shortcut keeps its tag";
    EXPECT_EQ(tempSaves, 1);

    state.CurrentLink = a;
    fakes.inputBox.answer("   ");
    main->mnuLinkMakeExclusive.Click();
    EXPECT_EQ(rec(a).Exclusive, "") << "an empty answer changes nothing";

    state.CurrentLink = b;
    s().Link[b].setBorderStyle(1);
    // b now has a tag, so the same command asks whether to remove it instead of prompting for a
    // new one.
    fakes.msgBox.answer(sys::vbNo);
    main->mnuLinkMakeExclusive.Click();
    EXPECT_EQ(fakes.msgBox.lastText(), "Remove shortcut's Mark on Launch attribute? [tag: Editor]");
    EXPECT_EQ(rec(b).Exclusive, "Editor");
    fakes.msgBox.answer(sys::vbYes);
    main->mnuLinkMakeExclusive.Click();
    EXPECT_EQ(rec(b).Exclusive, "");
    EXPECT_EQ(s().Link[b].BorderStyle(), 0);
    // Only the first assignment and the Yes removal wrote the file.
    EXPECT_EQ(tempSaves, 2) << "the answers that changed nothing wrote nothing";
    EXPECT_TRUE(main->TimerHide.Enabled());
}
