/*
 * Drives the Copy and Paste menu commands of the main form against the fixture's fake clipboard,
 * message box and popup menus, and checks the desktop's real clipboard once. Copy gathers the file
 * targets of the selected shortcuts plus the right-clicked one and then clears the selection.
 * Paste looks at the clipboard when it runs: files become shortcuts placed at the last press, text
 * becomes a new note container, and each paste is seen through the record counts and the tempSaves
 * counter.
 */
#include "dragdrop/OleDropTest.h"
#include "platform/system/core/ClipboardFiles.h"
#include "support/TestAccess.h"

#include "core/dragdrop/DropRules.h"
#include "core/shortcuts/RelativePaths.h"
#include "platform/system/DesktopServices.h"
#include "support/ControlInput.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

using FileClipboard = OleDropTest;

TEST_F(FileClipboard, CopyPutsTheSelectedFileTargetsOldestFirstAndUnselectsThem)
{
    const QString a = file("a.txt"), b = file("b.txt");
    const QString tool = programFile("Tools/x.sh");
    // The '@' form keeps the path relative to the program's drive; the copy must write the full
    // path, tool, to the clipboard.
    const QString relative = shortcuts::toAppDriveRelative(tool, TestAccess::GetAppDrive(s()),
                                                           shortcuts::mountRootOf(tool));
    ASSERT_TRUE(relative.startsWith('@'));
    const int x = addFile(b), y = addFile(relative), web = addWeb("https://example.com");
    const int z = addFile(a);
    for (int i : {x, web, y})
        s().SetSelection(link(i), true);
    // The expected order b, tool, a follows the order x, y, z were made in, not the order they
    // were selected; the web shortcut has no file and is left out.
    state.CurrentLink = z; // the right-clicked one joins the selection last
    main->mnuCopy.onClick();
    EXPECT_EQ(fakes.clipboard.files(), (QStringList{b, tool, a}));
    EXPECT_FALSE(fakes.clipboard.cut);
    for (int i : {x, y, z, web})
        EXPECT_FALSE(selected(i)) << i;
    EXPECT_TRUE(fakes.msgBox.calls().empty());
}

TEST_F(FileClipboard, CopyFromTheRightClickMenuOfAShortcut)
{
    const QString a = file("a.txt");
    const int x = addFile(a);
    main->Show();
    // The fake menu clicks Copy while it is shown, so the right-click path ends in the same copy
    // as the menu.
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { main->mnuCopy.Click(); };
    controlinput::click(link(x), 30, 30, Qt::RightButton);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.clipboard.files(), QStringList{a});
}

TEST_F(FileClipboard, ThePasteMakesShortcutsAtTheLastPressSortedAndReportsDuplicates)
{
    const QString a = file("a.txt"), b = file("b.txt"), cc = file("c.txt");
    // b already has a shortcut, so pasting c, b and a makes only two and reports the duplicate
    // once.
    addFile(b, nullptr);
    state.LastClickX = 3000;
    state.LastClickY = 2000;
    fakes.clipboard.setFiles({cc, b, a}, false);
    const int before = records.LinkCount;
    main->mnuPaste.onClick();
    const QList<int> made = newLinks(before);
    // The new shortcuts keep the clipboard's order with the duplicate dropped.
    EXPECT_EQ(captions(made), (QStringList{"c.txt", "a.txt"}));
    // The second new shortcut lands within 15 of the last press at 3000, 2000.
    EXPECT_NEAR(link(made[1]).Left(), 3000, 15);
    EXPECT_NEAR(link(made[1]).Top(), 2000, 15);
    EXPECT_TRUE(selected(made[0]));
    EXPECT_EQ(messages(), QStringList{"Duplicate items were not added"});
    // The paste is saved at least once.
    EXPECT_GE(tempSaves, 1);
}

// The paste looks at what the clipboard holds when it runs, whatever the menu said.
TEST_F(FileClipboard, CtrlVPastesWhatTheClipboardHoldsNotWhatTheMenuSaid)
{
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    // The menu said text; files are on the clipboard now.
    main->mnuPaste.Caption = "Paste Text...";
    fakes.clipboard.setFiles({file("a.txt")}, false);
    const int links = records.LinkCount;
    QTest::keyClick(main->widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(records.LinkCount, links + 1);

    main->mnuPaste.Caption = "Paste Shortcuts...";
    fakes.clipboard.setText("remember the milk");
    const int containers = records.ContainerCount;
    QTest::keyClick(main->widget(), Qt::Key_V, Qt::ControlModifier);
    // Text makes one container at the next index, titled "Clipboard Text", whose note holds the
    // text.
    ASSERT_EQ(records.ContainerCount, containers + 1);
    EXPECT_EQ(c().lblName[containers].Caption(), "Clipboard Text");
    EXPECT_EQ(c().txtNote[containers].Text(), "remember the milk");
}

TEST_F(FileClipboard, AnEmptyClipboardPastesNothingAndWritesNothing)
{
    const int links = records.LinkCount, containers = records.ContainerCount;
    main->mnuPaste.onClick();
    EXPECT_EQ(records.LinkCount, links);
    EXPECT_EQ(records.ContainerCount, containers);
    EXPECT_EQ(tempSaves, 0);
}

// The desktop's clipboard as a file manager reads it.
TEST(DesktopFileClipboard, FilesAreWrittenAsAUriListAndInTheGnomeForm)
{
    // Writes to the desktop's real clipboard: the uri-list holds one line per path, and the GNOME
    // form parses back to the same paths as a copy.
    sys::DesktopClipboard clipboard;
    const QStringList paths{"/tmp/a b.txt", "/tmp/ü/c"};
    clipboard.setFiles(paths, false);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->data("text/uri-list").trimmed().split('\n').size(), 2);
    // Starts true, so reading false shows that the parser set it.
    bool cut = true;
    EXPECT_EQ(sys::parseGnomeCopiedFiles(mime->data("x-special/gnome-copied-files"), &cut), paths);
    EXPECT_FALSE(cut);
    EXPECT_EQ(clipboard.files(), paths);
    EXPECT_TRUE(clipboard.hasFiles());
    EXPECT_FALSE(clipboard.hasText());
}

} // namespace
