/*
 * Tests renaming a container through its rename box, deleting containers from their menu and
 * clearing the whole workspace, all on the ContainerTest fixture. Each test makes containers with
 * add, drives them through TestAccess helpers, menu item clicks or real key clicks, then checks
 * visibility, captions, the fake message box's calls and the counting store's log of saves. The
 * fake message box must be given its answers before the action that asks. Deleting and clearing
 * keep the used slots taken, so the next add returns the following index.
 */
#include "support/ControlInput.h"
#include "support/ControlsAccess.h"
#include "support/InputTarget.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "platform/forms/Events.h"
#include "shortcuts/Shortcuts.h"

#include <QLabel>
#include <QTest>

namespace {

class RenameDeleteClear : public ContainerTest {
protected:
    bool shown(int i) { return c().Group[i].Visible(); }
    // A selected container shows its title in bold, so the font weight is the selection test.
    bool selected(int i) { return c().lblName[i].FontBold(); }
    // The Delete item of container i's menu.
    void deleteFromMenuOf(int i)
    {
        // Button 2 is the right button, which opens container i's menu; clicking Delete then acts
        // on i and on any selected containers.
        TestAccess::lblName_MouseDown(c(), i, 2, 0, 100, 100);
        main->mnuLinkDelete.Click();
    }
};

TEST_F(RenameDeleteClear, TheTitleFollowsEveryKeystrokeAndAnEmptyNameIsKept)
{
    const int n = add();
    // Each setText acts as one keystroke: the title follows at once, before the rename ends.
    ContainersTestAccess::renameBox(c(), n).setText("Inb");
    EXPECT_EQ(c().lblName[n].Caption(), "Inb");
    ContainersTestAccess::renameBox(c(), n).setText("");
    EXPECT_EQ(c().lblName[n].Caption(), "");
    // Losing focus ends the rename with one "temp" save, and the empty name survives a full save.
    TestAccess::groupName_LostFocus(c(), n);
    EXPECT_FALSE(c().renameBoxes()[n].Visible());
    ASSERT_EQ(countingStore.log, QStringList({"temp"}));
    main->SaveDesktop(true, false);
    EXPECT_EQ(c().collectContainers()[0].name, "");
}

TEST_F(RenameDeleteClear, RenameExpandsAShrunkContainerAndOpensOverATitleRowAtTheBottom)
{
    const int n = add(600, 200);
    TestAccess::groupName_LostFocus(c(), n);
    // The green fore colour 0x00FF00 is what the rename box must copy.
    c().setColors(n, c().records()[n].BackColor, 0x00FF00);
    c().setName(n, "Tools");
    // Shrinking first makes the rename expand the container before the box shows.
    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    TestAccess::lblName_MouseDown(c(), n, 2, 0, 1, 1); // the face's menu is the title's
    main->mnuLinkEdit.Click();
    EXPECT_FALSE(TestAccess::isShrunk(c(), n));
    EXPECT_TRUE(c().renameBoxes()[n].Visible());
    EXPECT_EQ(c().renameBoxes()[n].Text(), "Tools");
    EXPECT_EQ(c().renameBoxes()[n].ForeColor(), 0x00FF00);
    EXPECT_EQ(c().renameBoxes()[n].Top(), 50);

    TestAccess::groupName_LostFocus(c(), n);
    // With the title row moved to the bottom, the box opens at 3000 - 300 = 2700, one 300-high row
    // above the bottom, instead of at 50.
    TestAccess::PositionContainerTitle(c(), true, n);
    main->mnuLinkEdit.Click();
    EXPECT_EQ(c().renameBoxes()[n].Top(), 3000 - 300);
}

// With the window active the box really has the keyboard: the workspace leaves the keys to it,
// and Enter ends the rename through the loss of focus, with one save.
TEST_F(RenameDeleteClear, EnterHidesTheBoxAndTheLossOfFocusSavesOnce)
{
    main->Show();
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    const int n = add();
    // add starts a rename with the box focused, and NoteHasFocus marks that the workspace leaves
    // the keys to it.
    ASSERT_TRUE(c().renameBoxes()[n].widget()->hasFocus());
    EXPECT_TRUE(main->NoteHasFocus);
    // The whole default name "Container", 9 characters, is selected, so typing replaces it.
    EXPECT_EQ(c().renameBoxes()[n].SelLength(), 9);
    QTest::keyClicks(inputTarget(c().renameBoxes()[n]), "Mail");
    EXPECT_EQ(c().lblName[n].Caption(), "Mail");
    // Ctrl+L would lock the workspace; while the box holds the keys mnuLock stays unchecked and
    // nothing is saved.
    QTest::keyClick(inputTarget(c().renameBoxes()[n]), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(main->mnuLock.Checked) << "the workspace's keys wait";
    EXPECT_TRUE(countingStore.log->isEmpty());
    // Return hides the box, and the loss of focus that follows writes the single save.
    QTest::keyClick(inputTarget(c().renameBoxes()[n]), Qt::Key_Return);
    EXPECT_FALSE(c().renameBoxes()[n].Visible());
    EXPECT_FALSE(main->NoteHasFocus);
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
}

// A name typed by the user shows as typed: an "&" is no access key, in the title, in the
// menu of the container's shortcuts and in the title of its detached window.
TEST_F(RenameDeleteClear, AnAmpersandInANameShowsAsTyped)
{
    main->Show();
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    const int n = add();
    QTest::keyClicks(inputTarget(c().renameBoxes()[n]), "Links & Tools");
    QTest::keyClick(inputTarget(c().renameBoxes()[n]), Qt::Key_Return);
    const auto shown = [](const forms::Label &label) { return label.Caption(); };
    EXPECT_EQ(shown(c().lblName[n]), "Links & Tools");

    QString path = QStringLiteral("/tmp/R&D notes.txt");
    ws.shortcuts().AddLink(path, c().grpBorder[n]);
    EXPECT_EQ(shown(ws.shortcuts().Link[records.LinkCount - 1]), "R&D notes.txt");
    TestAccess::lblName_MouseDown(c(), n, 2, 0, 100,
                                  100); // the container's menu lists its shortcuts
    // The menu shows one "&" while its menu text doubles it, so "D" does not become an access key.
    EXPECT_EQ(main->mnuConItem[0].displayText(), "R&D notes.txt");
    EXPECT_EQ(main->mnuConItem[0].menuText(), "R&&D notes.txt");

    // Detaching makes a separate window whose title label must show the name as typed too.
    c().DetachContainer(n, 3000, 2000);
    ASSERT_NE(c().detachedWindow(n), nullptr);
    EXPECT_EQ(shown(c().detachedWindow(n)->lblName), "Links & Tools");
}

TEST_F(RenameDeleteClear, DeleteAsksAndDeletesTheChosenAndTheSelectedContainers)
{
    const int a = add(600, 200), b = add(4000, 200), k = add(8000, 200);
    // A note on a gives the delete something to clear.
    c().txtNote[a].setText("note");
    c().SelectGroup(b);
    // One Yes covers both the chosen a and the selected b; k is neither and stays.
    fakes.msgBox.answer(sys::vbYes);
    countingStore.log->clear();
    deleteFromMenuOf(a);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(), "Delete Selected Containers?");
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Delete");
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_FALSE(shown(a));
    EXPECT_FALSE(shown(b));
    EXPECT_TRUE(shown(k));
    // The deleted slot loses its note and icon but keeps its title.
    EXPECT_EQ(c().txtNote[a].Text(), "");
    EXPECT_TRUE(c().records()[a].Icon.isEmpty());
    EXPECT_EQ(c().lblName[a].Caption(), "Container") << "the title stays";
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
    // Only k is still collected for saving.
    EXPECT_EQ(c().collectContainers().size(), 1);
    // The slots stay taken.
    EXPECT_EQ(add(), 3);
}

TEST_F(RenameDeleteClear, AnsweringNoStillUnselectsAndRewritesTheContainerFiles)
{
    const int a = add(600, 200), b = add(4000, 200);
    c().SelectGroup(b);
    // With No nothing is deleted, yet both selections are dropped and the container files are
    // written once.
    fakes.msgBox.answer(sys::vbNo);
    countingStore.log->clear();
    deleteFromMenuOf(a);
    EXPECT_TRUE(shown(a));
    EXPECT_TRUE(shown(b));
    EXPECT_FALSE(selected(a));
    EXPECT_FALSE(selected(b));
    EXPECT_FALSE(c().GroupsSelected);
    EXPECT_EQ(countingStore.log, QStringList({"temp"}));
}

TEST_F(RenameDeleteClear, WithoutConfirmationNothingIsAsked)
{
    const int a = add(600, 200), b = add(4000, 200);
    c().SelectGroup(b);
    // With ConfirmDelete off the message box is never called.
    state.ConfirmDelete = false;
    deleteFromMenuOf(a);
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    EXPECT_FALSE(shown(a));
    EXPECT_FALSE(shown(b));
}

// A container the user cannot see keeps the bold title it had; deleting another must not take
// it along.
TEST_F(RenameDeleteClear, OnlySelectedContainersTheUserSeesAreDeleted)
{
    // tagged is hidden by a tag; inFolded is nested in p and folded out of sight; both are
    // selected but unseen.
    const int a = add(600, 200), tagged = add(4000, 200), p = add(8000, 200),
              inFolded = add(12000, 200);
    c().SelectGroup(tagged);
    c().Group[tagged].setVisible(false);
    ws.records().containers.edit(tagged)->HiddenByTag = true;
    c().moveContainerInto(inFolded, c().innerArea(p));
    c().placeContainer(inFolded, 100, 1000);
    c().SelectGroup(inFolded);
    c().chkFold_MouseDown(p, 1, 0, 1, 1); // folds the nested one out of sight
    state.ConfirmDelete = false;
    deleteFromMenuOf(a);
    EXPECT_FALSE(shown(a));
    EXPECT_TRUE(c().records()[tagged].HiddenByTag);
    EXPECT_TRUE(shown(inFolded));
    // The three left are tagged, p and inFolded; only a went.
    EXPECT_EQ(c().collectContainers().size(), 3) << "the tagged, its parent and the nested";
}

// Deleting a container keeps the containers nested in it, with their shortcuts: hidden with it
// for the rest of the run, they come back at the next start where they showed.
TEST_F(RenameDeleteClear, NestedContainersAreKeptAndComeBackWhereTheyShowedAfterARestart)
{
    // The real store lets SaveDesktop write files a fresh workspace can load.
    ws.setStore(store);
    const int keep = add(600, 200), parent = add(4000, 200), child = add(12000, 200),
              grandchild = add(16000, 200);
    c().setBodyGeometry(parent, 4000, 200, 8000, 8000);
    TestAccess::SetObjectRelativeSize(c(), parent);
    c().moveContainerInto(child, c().innerArea(parent));
    c().setBodyGeometry(child, 200, 500, 5000, 5000);
    TestAccess::SetObjectRelativeSize(c(), child);
    c().moveContainerInto(grandchild, c().innerArea(child));
    c().placeContainer(grandchild, 300, 600);
    c().setName(keep, "Kept");
    c().setName(child, "Child");
    c().setName(grandchild, "Grandchild");
    QString target = QStringLiteral("/tmp/report.txt");
    ws.shortcuts().AddLink(target, c().grpBorder[child]);
    // The child's surface position is kept to compare after the restart, where it is no longer
    // nested.
    const QPointF childOnSurface = c().surfacePosition(c().Group[child]);

    // While the popup shows, the fake clicks Delete, so the real right press and release path
    // reaches the menu.
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { main->mnuLinkDelete.Click(); };
    fakes.msgBox.answer(sys::vbYes);
    controlinput::press(c().lblName[parent], 100, 100, Qt::RightButton);
    controlinput::release(c().lblName[parent], 100, 100, Qt::RightButton);
    ASSERT_EQ(fakes.msgBox.lastText(), "Delete Selected Containers?");
    EXPECT_FALSE(shown(parent));
    EXPECT_TRUE(c().shownArea(child).isEmpty()) << "hidden with the deleted one";
    EXPECT_EQ(ws.shortcuts().links()[0].LinkPath, target);
    ASSERT_TRUE(main->SaveDesktop(false, false));

    // A second Workspace loading the same data path stands for the next start.
    app::Workspace restarted;
    restarted.state().DataPath = dataPath();
    restarted.main().Load();
    restarted.main().LoadSettings();
    containers::Containers &r = restarted.containers();
    // Three come back, keep, child and grandchild, renumbered 0 to 2; the deleted parent is gone.
    ASSERT_EQ(restarted.records().ContainerCount, 3);
    EXPECT_EQ(r.lblName[0].Caption(), "Kept");
    EXPECT_EQ(r.lblName[1].Caption(), "Child");
    // The child is now top-level at its old surface position, while the grandchild stays in the
    // child at its own coordinates.
    EXPECT_EQ(r.parentContainer(1), -1);
    EXPECT_EQ(r.surfacePosition(r.Group[1]), childOnSurface);
    EXPECT_EQ(r.lblName[2].Caption(), "Grandchild");
    EXPECT_EQ(r.parentContainer(2), 1);
    EXPECT_EQ(QPointF(r.Group[2].Left(), r.Group[2].Top()), QPointF(300, 600));
    ASSERT_EQ(restarted.records().LinkCount, 1);
    EXPECT_EQ(restarted.shortcuts().links()[0].LinkPath, target);
    // The shortcut comes back on the child's border in the new run.
    EXPECT_EQ(restarted.shortcuts().linkLabels()[0].Container(), &r.grpBorder[1]);
    // NoSave keeps the unload from writing over the files.
    restarted.main().NoSave = true;
    restarted.main().Unload();
}

TEST_F(RenameDeleteClear, ClearAsksThenHidesEverythingButTheFrame)
{
    const int a = add(600, 200), b = add(4000, 200);
    c().SelectGroup(b);
    // A hidden-by-tag container, a detached one, a pending reminder and a shown lock image are
    // each state that clearing must drop.
    ws.records().containers.edit(a)->HiddenByTag = true;
    c().Group[a].setVisible(false);
    ws.records().containers.edit(b)->Detached = true;
    state.ReminderPending = true;
    main->ImgLock.setVisible(true);
    countingStore.log->clear();

    // No first shows that refusing leaves everything as it was.
    fakes.msgBox.answer(sys::vbNo);
    main->mnuClearWorkSpace.Click();
    ASSERT_EQ(fakes.msgBox.lastText(),
              "Are you sure you want to delete all objects and start from scratch?");
    EXPECT_EQ(fakes.msgBox.calls().back().title, "Clear Workspace");
    EXPECT_TRUE(shown(b));

    fakes.msgBox.answer(sys::vbYes);
    main->mnuClearWorkSpace.Click();
    EXPECT_FALSE(shown(b));
    EXPECT_FALSE(c().lblName[b].Visible());
    EXPECT_FALSE(main->ImgLock.Visible());
    // The frame's own controls stay visible after the clear.
    for (forms::Control *kept : std::initializer_list<forms::Control *>{
             &main->picBack, &main->picMoveMe, &main->lblCaption, &main->PicDock,
             &main->PicShrinkExpandAllToolbar, &main->PicFoldUnfoldAllToolbar,
             &main->PicRSSRefreshALL})
        EXPECT_TRUE(kept->Visible()) << qPrintable(kept->Name());
    EXPECT_FALSE(state.ReminderPending);
    // Both calls are the clear question: without a wallpaper no theme is offered.
    EXPECT_EQ(fakes.msgBox.calls().size(), 2u) << "no wallpaper, no theme question";
    EXPECT_TRUE(countingStore.log->isEmpty()) << "the next save writes the empty workspace";
    EXPECT_TRUE(c().collectContainers().isEmpty())
        << "neither the tagged nor the detached one comes back";
    // New containers take new slots and show as usual.
    const int next = add();
    // Slots 0 and 1 stay taken, so the next container is 2.
    EXPECT_EQ(next, 2);
    EXPECT_TRUE(shown(next));
    EXPECT_TRUE(c().lblName[next].Visible());
}

TEST_F(RenameDeleteClear, WithAWallpaperClearOffersAnotherTheme)
{
    add();
    // A wallpaper makes the clear ask a second question about the theme.
    state.Wallpaper = "/data/Skin/Wallpaper/PlainWhiteOnBlue.jpg";
    // Disabled first, so its being enabled afterwards proves the second Yes.
    main->TimerShowProperties.setEnabled(false);
    // Two answers are queued, used in order by the two questions.
    fakes.msgBox.answer(sys::vbYes);
    fakes.msgBox.answer(sys::vbYes);
    main->mnuClearWorkSpace.Click();
    ASSERT_EQ(fakes.msgBox.calls().size(), 2u);
    EXPECT_EQ(fakes.msgBox.lastText(), "Select a different theme?");
    EXPECT_EQ(fakes.msgBox.calls().back().style,
              sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
    EXPECT_TRUE(main->TimerShowProperties.Enabled()) << "the display properties open next";
}

} // namespace
