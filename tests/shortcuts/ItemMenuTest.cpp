/*
 * Checks the shortcut item menu against a table of which entries SetLinkMenuItems shows, hides or
 * leaves alone for a shortcut, a plain container and an RSS container. It then clicks the verify,
 * delete, container-submenu and resolve-option commands and checks the results through the fakes.
 * DiskShortcuts adds a temporary folder, so targets can exist on disk or be missing.
 * FolderLinkDelete adds a container whose CopyPath is that folder's linked/ subfolder. Message-box
 * answers are queued with answer() before the click that asks for them and are used in order;
 * asked() reads back the texts in the order the boxes appeared.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "core/shortcuts/RelativePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// Every item of the item menu with what SetLinkMenuItems makes of it for a shortcut, a
// container and an RSS container: 'y' shown, 'n' hidden, '-' not touched.
struct MenuRowCase {
    // item is the entry's Name as collectNames reports it, and the loops look it up by that name
    // through main->menus.item.
    const char *item;
    // One column per form; the test reads them through a pointer-to-member, so one loop checks all
    // three.
    char shortcut, container, rss;
};
// Row order must equal the depth-first order of mnuLink's descendants, because the first check
// compares the two lists element by element; a new menu item needs a row at the matching place.
const MenuRowCase ItemMenuTable[] = {
    {"mnuOpenFolder", 'n', 'y', 'y'},
    {"mnuRefreshFolder", 'n', 'y', 'y'},
    {"mnuRefreshOnExpand", 'n', 'y', 'y'},
    {"mnuSepCopyPath", 'n', 'y', 'y'},
    {"mnuConMenu", 'n', 'y', 'n'},
    {"mnuStartAll", 'n', 'y', 'y'},
    {"mnuConSelectAll", 'n', 'y', 'n'},
    {"mnuConDeleteAll", 'n', 'y', 'n'},
    {"mnuConItemsSep", 'n', 'y', 'n'},
    {"mnuConItem", '-', '-', '-'},
    {"mnuConMenuSep", 'n', 'y', 'n'},
    {"mnuDetachContainer", 'n', 'y', 'y'},
    {"mnuStartSelected", 'y', 'n', 'n'},
    {"mnuStartAllWithTag", 'y', 'n', 'n'},
    {"mnuSepStartShortcuts", 'y', 'n', 'n'},
    {"mnuLinkSelect", '-', '-', '-'},
    {"mnuCopy", 'y', 'n', 'n'},
    {"mnuLinkDelete", '-', '-', '-'},
    {"mnuContainerColors", 'n', 'y', 'y'},
    {"mnuSep87", 'n', 'y', 'y'},
    {"mnuSetContainerSize", 'n', 'y', 'y'},
    {"mnuSetContainerLeft", 'n', 'y', 'y'},
    {"mnuSetContainerTop", 'n', 'y', 'y'},
    {"mnuSepRSS", 'n', 'n', 'y'},
    {"mnuRSSRefreshSelected", 'n', 'n', 'y'},
    {"mnuRSSOpenWebsite", 'n', 'n', 'y'},
    {"mnuRSSCopyURL", 'n', 'n', 'y'},
    {"mnuRSSResetIcon", 'n', 'n', 'y'},
    {"mnuSep3", '-', '-', '-'},
    {"mnuAtoZ", 'y', 'n', 'n'},
    {"mnuZtoA", 'y', 'n', 'n'},
    {"mnuSepLink2", 'y', 'n', 'n'},
    {"mnuLargeIcons", 'y', 'n', 'n'},
    {"mnuSmallIcons", 'y', 'n', 'n'},
    {"mnuSizeLink", 'y', 'n', 'n'},
    {"mnuLinkReset", 'y', 'n', 'n'},
    {"mnuSepLink", 'y', 'n', 'n'},
    {"mnuTag", 'y', 'n', 'n'},
    {"mnuOpenFileLocation", 'y', 'n', 'n'},
    {"mnuRelativePath", 'y', 'n', 'n'},
    {"mnuLinkMakeExclusive", 'y', 'n', 'n'},
    {"mnuSepLink3", 'y', 'n', 'n'},
    {"mnuLinkEdit", '-', '-', '-'},
};

// The names of a menu's items, submenus' items after their submenu.
void collectNames(const forms::MenuItem &menu, QStringList &names)
{
    // Each item is appended before its own children are visited, so a submenu's entries follow the
    // submenu's name directly.
    for (const forms::MenuItem *item : menu.children()) {
        names << item->Name;
        collectNames(*item, names);
    }
}

} // namespace

TEST_F(ShortcutTest, TheItemMenuShowsTheItemsOfEachForm)
{
    // The table covers the whole menu, in menu order.
    QStringList menuOrder, tableOrder;
    // Collection starts at mnuLink's children, so mnuLink's own name is not in the list and has no
    // row.
    collectNames(main->mnuLink, menuOrder);
    for (const MenuRowCase &row : ItemMenuTable)
        tableOrder << row.item;
    EXPECT_EQ(menuOrder, tableOrder);

    // Both containers are plain when created; setting IsRSS on the second one's record makes it
    // the RSS form, and the shortcut form reuses the plain one as CurrentContainer.
    const int plain = add(600, 200);
    const int feed = add(5000, 200);
    ws.records().containers.edit(feed)->IsRSS = true;
    // Each form gives the argument for SetLinkMenuItems, the container made current and the table
    // column that holds its expectations.
    const struct {
        const char *form;
        bool forShortcut;
        int container;
        char MenuRowCase::*column;
    } forms[] = {
        {"shortcut", true, plain, &MenuRowCase::shortcut},
        {"container", false, plain, &MenuRowCase::container},
        {"RSS container", false, feed, &MenuRowCase::rss},
    };
    for (const auto &f : forms) {
        // Items it does not touch keep whatever they showed before.
        for (bool before : {true, false}) {
            for (const MenuRowCase &row : ItemMenuTable)
                main->menus.item(row.item).Visible = before;
            state.CurrentContainer = f.container;
            s().SetLinkMenuItems(f.forShortcut);
            for (const MenuRowCase &row : ItemMenuTable) {
                // For the RSS form, row.*&MenuRowCase::rss reads the third column, for example 'n'
                // for mnuConMenu and 'y' for mnuStartAll.
                const char expected = row.*f.column;
                const bool shown = main->menus.item(row.item).Visible;
                // A '-' expects the value set before the call; any other entry expects shown
                // exactly when it is 'y'.
                EXPECT_EQ(shown, expected == '-' ? before : expected == 'y')
                    << f.form << ": " << row.item;
            }
        }
        // This is checked after both passes, so it reads what the second call left: enabled for
        // the two container forms and disabled for the shortcut form.
        EXPECT_EQ(main->mnuRSSRefreshSelected.Enabled, !f.forShortcut) << f.form;
    }
}

// A temp folder with files the verify and delete tests name.
class DiskShortcuts : public ShortcutTest {
protected:
    // Creates an empty file under the temporary folder, making any missing parent folders first;
    // the QFile closes when it leaves scope, so the file is on disk when the path is returned.
    QString file(const QString &relative)
    {
        const QString path = m_disk.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Only builds the path and creates nothing; tests use it for targets that must be missing.
    QString at(const QString &relative) const { return m_disk.filePath(relative); }
    // Collects the text of every message box shown so far, in the order shown.
    QStringList asked() const
    {
        QStringList texts;
        for (const auto &call : fakes.msgBox.calls())
            texts << call.text;
        return texts;
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir m_disk;
};

TEST_F(DiskShortcuts, VerifyWithEveryTargetPresentSaysSo)
{
    addFile(file("present.txt"));
    // The folder itself is added as a target; an existing folder counts as present, just like a
    // file.
    addFile(m_disk.path());
    addWeb("https://nowhere.invalid/");
    addCommand("ls"); // its target does not exist, and is not checked
    // The check passes only if exactly one box appears: the summary. Any per-target question would
    // add a call.
    main->mnuVerify.Click();
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(), "All shortcuts are valid");
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Verify Shortcuts");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbOKOnly | sys::vbInformation | sys::vbSystemModal);
    EXPECT_EQ(tempSaves, 0) << "the next save writes what verify removed";
}

TEST_F(DiskShortcuts, VerifyAsksPerMissingTargetAndStopsAtCancel)
{
    // "gone.txt" is never created, so this target is missing from the start.
    const int gone = addFile(at("gone.txt"));
    s().setLinkCaption(gone, "Gone");
    const int kept = addFile(at("also gone"));
    s().setLinkCaption(kept, "Also");
    const int third = addFile(at("third gone"));
    const int present = addFile(file("here.txt"));
    // Missing as well, but the shortcut is hidden next, and verify then asks nothing about it,
    // even in silent mode.
    const int hidden = addFile(at("hidden gone"));
    s().Link[hidden].setVisible(false);
    // A missing short absolute path that verify neither asks about nor removes, in either mode.
    const int shortTarget = addFile("/xy");
    const int web = addWeb("file:///gone");
    // On the program's drive: missing, and checked there.
    const QString onDrive = shortcuts::toAppDriveRelative(
        QDir(programPath()).filePath("Tools/none.sh"), TestAccess::GetAppDrive(s()),
        shortcuts::mountRootOf(programPath()));
    ASSERT_TRUE(onDrive.startsWith('@'));
    // The shortcut is made for an existing program file, and then its LinkPath is replaced by the
    // drive-relative form of a missing file. Verify must resolve the '@' path on the program's
    // drive to find it missing.
    const int relative = addFile(programFile("Tools/x.sh"));
    ws.records().links.edit(relative)->LinkPath = onDrive;

    // Answers are used in order: Yes for Gone, No for Also and for "third gone", and Cancel for
    // the relative one, which ends the run.
    fakes.msgBox.answer(sys::vbYes);
    fakes.msgBox.answer(sys::vbNo);
    fakes.msgBox.answer(sys::vbNo);
    fakes.msgBox.answer(sys::vbCancel);
    main->mnuVerify.Click();
    // Four questions: the hidden, present, "/xy" and web shortcuts raise none. Captions come from
    // setLinkCaption where it was set; otherwise the shortcut's own caption is used, for example
    // "third gone".
    ASSERT_EQ(asked(), QStringList({"Remove Shortcut: Gone", "Remove Shortcut: Also",
                                    "Remove Shortcut: third gone",
                                    "Remove Shortcut: " + s().Link[relative].Caption()}));
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbYesNoCancel | sys::vbQuestion | sys::vbSystemModal);
    // Removal empties the record's LinkPath and hides the shortcut's control.
    EXPECT_TRUE(rec(gone).LinkPath.isEmpty()) << "Yes removes";
    EXPECT_FALSE(s().Link[gone].Visible());
    // No keeps a shortcut, and Cancel keeps the one asked about and every one after it.
    for (int i : {kept, third, present, hidden, shortTarget, web, relative})
        EXPECT_FALSE(rec(i).LinkPath.isEmpty()) << i;
    EXPECT_TRUE(main->TimerHide.Enabled());

    // Silent: every missing target goes without a question.
    fakes.msgBox.clear();
    // With the silent flag, the three missing targets that were kept (kept, third and relative)
    // are removed without a box; the rest stay as before.
    TestAccess::VerifyShortcuts(s(), true);
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    for (int i : {kept, third, relative})
        EXPECT_TRUE(rec(i).LinkPath.isEmpty()) << i;
    for (int i : {present, hidden, shortTarget, web})
        EXPECT_FALSE(rec(i).LinkPath.isEmpty()) << i;
}

TEST_F(DiskShortcuts, DeletingOrdinaryShortcutsAsksOnceAndTouchesNoFile)
{
    const int k = add(3000, 1000);
    // Passing a container's Holder puts the shortcut inside container k; without it, the shortcut
    // lies on the workspace surface.
    const int inContainer = addFile(file("a.txt"), &c().grpBorder[k]);
    const int onSurface = addFile(file("b.txt"));
    const int unselected = addFile(file("c.txt"));
    // Only these two are selected; unselected is there to prove that deletion goes by selection.
    for (int i : {inContainer, onSurface})
        s().SetSelection(s().Link[i], true);

    // The question is answered No, so the first delete removes nothing.
    fakes.msgBox.answer(sys::vbNo);
    main->mnuDeleteSelected.Click();
    ASSERT_EQ(fakes.msgBox.lastText(), "Delete Selected Shortcuts?");
    EXPECT_EQ(fakes.msgBox.calls().back().title, "Delete");
    EXPECT_EQ(fakes.msgBox.calls().back().style,
              sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_FALSE(rec(inContainer).LinkPath.isEmpty());
    EXPECT_EQ(tempSaves, 1) << "saved after No as well";

    // With ConfirmDelete off, mnuConDeleteAll removes both selected shortcuts without a box,
    // including the one that is not in any container.
    state.ConfirmDelete = false;
    fakes.msgBox.clear();
    main->mnuConDeleteAll.Click();
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    for (int i : {inContainer, onSurface}) {
        EXPECT_TRUE(rec(i).LinkPath.isEmpty()) << i;
        EXPECT_FALSE(s().Link[i].Visible()) << i;
    }
    EXPECT_TRUE(s().SelectedLinks.isEmpty()) << "removed shortcuts leave the selection";
    EXPECT_FALSE(rec(unselected).LinkPath.isEmpty());
    // Ordinary shortcuts are only forgotten: nothing goes to the fake trash and the target file
    // stays on disk.
    EXPECT_TRUE(fakes.fileOperations.trashed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(at("a.txt")));
    EXPECT_EQ(tempSaves, 2);
}

// A folder-link container lists the files of linked/; deleting its shortcuts sends their files
// to the trash, one question each, in the order they were selected.
class FolderLinkDelete : public DiskShortcuts {
protected:
    // linked/ is only named here, not created. With ConfirmDelete off, the only boxes are the
    // per-file questions and the error reports.
    FolderLinkDelete()
    {
        k = add(3000, 1000);
        ws.records().containers.edit(k)->CopyPath = at("linked");
        state.ConfirmDelete = false;
    }
    // Adds the shortcut to container k and selects it, so the selection order is the order of
    // link() calls.
    int link(const QString &target)
    {
        const int i = addFile(target, &c().grpBorder[k]);
        s().SetSelection(s().Link[i], true);
        return i;
    }
    // Resolves links and ".." the way the delete code's texts and trash list do. QFileInfo returns
    // an empty string for a path that does not exist.
    QString canonical(const QString &relative) const
    {
        return QFileInfo(at(relative)).canonicalFilePath();
    }
    int k = 0;
};

TEST_F(FolderLinkDelete, EachFileIsAskedForAndCancelStopsTheRest)
{
    // A file outside linked/: its shortcut is removed without a question and its file is kept.
    const int outside = link(file("outside/o.txt"));
    const int a = link(file("linked/a.txt"));
    const int b = link(file("linked/b.txt"));
    const int cc = link(file("linked/c.txt"));
    // Yes trashes a.txt and removes its shortcut, No keeps b, and Cancel keeps c and stops.
    fakes.msgBox.answer(sys::vbYes);
    fakes.msgBox.answer(sys::vbNo);
    fakes.msgBox.answer(sys::vbCancel);
    main->mnuDeleteSelected.Click();

    ASSERT_EQ(asked(), QStringList({"Delete: 'a.txt' from disk?", "Delete: 'b.txt' from disk?",
                                    "Delete: 'c.txt' from disk?"}));
    // The box title is the folder of the canonical file path with a trailing '/'.
    EXPECT_EQ(fakes.msgBox.calls()[0].title, QFileInfo(canonical("linked/a.txt")).path() + "/");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbYesNoCancel | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_EQ(fakes.fileOperations.trashed, QStringList({canonical("linked/a.txt")}));
    EXPECT_TRUE(rec(outside).LinkPath.isEmpty())
        << "a shortcut to a file outside the folder goes alone";
    EXPECT_TRUE(QFileInfo::exists(at("outside/o.txt")));
    EXPECT_TRUE(rec(a).LinkPath.isEmpty());
    EXPECT_FALSE(rec(b).LinkPath.isEmpty()) << "No keeps the shortcut";
    EXPECT_FALSE(rec(cc).LinkPath.isEmpty()) << "Cancel keeps it and the rest";
    // b and cc remain selected; outside and a left the selection when they were removed.
    EXPECT_EQ(s().SelectedLinks.Count(), 2);
    // One save covers the whole delete, whatever the answers.
    EXPECT_EQ(tempSaves, 1);
}

// Only a place inside the linked folder, with links and ".." followed, may go to the trash;
// a target that leaves the folder is kept on disk, its shortcut removed.
TEST_F(FolderLinkDelete, TargetsThatLeaveTheFolderStayOnDisk)
{
    // secret/ lies beside linked/, outside the folder the container lists.
    file("secret/keep.txt");
    QDir().mkpath(at("linked"));
    // On Unix QFile::link makes a symbolic link, so linked/door leads to secret/.
    ASSERT_TRUE(QFile::link(at("secret"), at("linked/door")));
    const int throughLink = link(at("linked/door/keep.txt"));
    const int upAndOut = link(at("linked/../secret/keep.txt"));
    // The linked folder itself is not a place inside it, so it is not trashed either.
    const int theFolder = link(at("linked"));
    main->mnuDeleteSelected.Click();
    // After links and ".." are resolved, none of the three targets lies inside linked/. So there
    // is no question and nothing is trashed, yet all three shortcuts are removed.
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_TRUE(fakes.fileOperations.trashed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(at("secret/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(at("linked")));
    for (int i : {throughLink, upAndOut, theFolder})
        EXPECT_TRUE(rec(i).LinkPath.isEmpty()) << i;
}

TEST_F(FolderLinkDelete, AFailedTrashKeepsTheShortcutAndAMissingFileIsReported)
{
    const int stuck = link(file("linked/stuck.txt"));
    const int missing = link(at("linked/missing.txt"));
    // The fake trash fails with this errno, and the failure box shows it as a number.
    fakes.fileOperations.error = EACCES;
    main->mnuDeleteSelected.Click();
    // Three boxes: the question about stuck.txt, the failure report, and a read error for the
    // missing file. That error text is the canonical folder with the file name appended, because a
    // missing file has no canonical path of its own.
    ASSERT_EQ(
        asked(),
        QStringList({"Delete: 'stuck.txt' from disk?", "Delete Failed: " + QString::number(EACCES),
                     "Error trying to read: " + canonical("linked") + "/missing.txt"}));
    // The second box is the failure report: OK only, critical icon.
    EXPECT_EQ(fakes.msgBox.calls()[1].style, sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal);
    EXPECT_FALSE(rec(stuck).LinkPath.isEmpty()) << "a delete that did not happen keeps it";
    EXPECT_TRUE(QFileInfo::exists(at("linked/stuck.txt")));
    EXPECT_TRUE(rec(missing).LinkPath.isEmpty()) << "nothing to delete: the shortcut goes";
}

TEST_F(FolderLinkDelete, DeletingClosesTheSearchPanel)
{
    link(file("linked/a.txt"));
    // Opens the search panel with "a" as the text, so the delete has something to close.
    TestAccess::ShowJumpToLink(s(), "a");
    // The delete is declined, and the panel is closed anyway.
    fakes.msgBox.answer(sys::vbNo);
    main->mnuDeleteSelected.Click();
    EXPECT_FALSE(s().PicJumpToLink.Visible());
}

// The container submenu launches by caption: the first visible shortcut of that caption in
// the container, by index.
TEST_F(DiskShortcuts, TheContainerSubmenuLaunchesByCaption)
{
    const int k = add(3000, 1000), other = add(8000, 1000);
    // Same caption but in another container, so it is never a candidate.
    const int elsewhere = addFile(file("0.txt"), &c().grpBorder[other]);
    const int hidden = addFile(file("1.txt"), &c().grpBorder[k]);
    const int first = addFile(file("2.txt"), &c().grpBorder[k]);
    const int second = addFile(file("3.txt"), &c().grpBorder[k]);
    for (int i : {elsewhere, hidden, first, second})
        s().setLinkCaption(i, "Same");
    // Lower index than first, but invisible, so it is passed over.
    s().Link[hidden].setVisible(false);
    main->mnuConItem[0].Caption = "Same";
    // Load(1) adds a second submenu entry; a caption that matches no shortcut launches nothing.
    main->mnuConItem.Load(1).Caption = "Nothing of that name";
    state.CurrentContainer = k;
    main->mnuConItem[1].Click();
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());
    main->mnuConItem[0].Click();
    EXPECT_EQ(fakes.launcher.opened, QStringList({at("2.txt")}));
    // The launch goes through the gesture state, which records the chosen index as PressedLink.
    EXPECT_EQ(ws.gesture().PressedLink, first);
}

TEST_F(ShortcutTest, ResolveShortcutsIsAnOptionSavedAtOnce)
{
    // The option starts checked; one click clears it and writes the settings once.
    EXPECT_TRUE(main->mnuExtractURL.Checked);
    main->mnuExtractURL.Click();
    EXPECT_FALSE(main->mnuExtractURL.Checked);
    EXPECT_EQ(tempSaves, 1);
}
