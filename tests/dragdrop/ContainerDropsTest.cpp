/*
 * Tests what happens when files and text from another program are dropped on a container. Dropped
 * files become shortcuts, and dropped text is added to the container's note. When the container's
 * CopyPath names a folder, each dropped file is first copied into that folder, and with Ctrl it is
 * also moved there. The fixture builds one container, k; linkFolder gives it a real folder as its
 * CopyPath. Each test notes records.LinkCount before a drop and gets the shortcuts the drop made
 * from newLinks(before).
 */
#include "dragdrop/OleDropTest.h"
#include "support/TestAccess.h"

#include "platform/system/Services.h"

namespace {

class ContainerDrops : public OleDropTest {
protected:
    ContainerDrops()
    {
        k = container(600, 200);
        c().setName(k, "Docs");
        // The back colour is kept and the second colour becomes 0x00A0B0, which the hover test
        // later expects as the hint's ForeColor.
        c().setColors(k, c().records()[k].BackColor, 0x00A0B0);
    }
    // Container k links to a folder.
    QString linkFolder(const QString &name = "linked")
    {
        const QString path = folder(name);
        // A non-empty CopyPath is what makes later drops on k copy into the folder and show the
        // Copy/Move hint.
        ws.records().containers.edit(k)->CopyPath = path;
        return path;
    }
    int k = 0;
};

TEST_F(ContainerDrops, FilesBecomeSelectedShortcutsSortedByCaptionAndDuplicatesAreReportedOnce)
{
    const QString a = file("a.txt"), b = file("b.txt"), cc = file("c.txt");
    // This shortcut already points at b.txt, so dropping b.txt again is a duplicate; it starts
    // selected to show that the drop clears the old selection.
    const int old = addFile(b, &inner(k), 100, 100);
    // Not duplicates: a web shortcut, a shortcut elsewhere, a deleted one.
    addWeb(cc, &inner(k));
    addFile(a, nullptr);
    link(addFile(a, &inner(k))).setVisible(false);
    s().SetSelection(link(old), true);
    const int before = records.LinkCount;

    // Shift state 0, dropped at 900, 700 inside k; the files come in c, b, a order.
    dropOn(k, *files({cc, b, a}), 0, 900, 700);

    const QList<int> made = newLinks(before);
    ASSERT_EQ(made.size(), 2);
    // made lists c.txt before a.txt, but the next checks show a.txt placed first on screen.
    EXPECT_EQ(captions(made), (QStringList{"c.txt", "a.txt"}));
    for (int i : made) {
        EXPECT_TRUE(selected(i));
        EXPECT_EQ(link(i).Container(), &inner(k));
    }
    EXPECT_FALSE(selected(old));
    // Sorted: a.txt at the top-left of the selection, c.txt under it.
    EXPECT_EQ(link(made[1]).Left(), link(made[0]).Left());
    EXPECT_LT(link(made[1]).Top(), link(made[0]).Top());
    // The drop has one duplicate and produces exactly one message box.
    ASSERT_EQ(messages(), QStringList{"Duplicate items were not added"});
    EXPECT_EQ(fakes.msgBox.calls()[0].style,
              sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    EXPECT_EQ(state.CurrentContainer, k);
    EXPECT_FALSE(ws.gesture().LastClickOnBackground);
    EXPECT_GE(tempSaves, 1);
}

TEST_F(ContainerDrops, ANewShortcutTakesItsNeighboursFontSizeAndLosesAProgramExtension)
{
    const int old = addFile(file("n.txt"), &inner(k));
    ws.records().links.edit(old)->Size = 14;
    ws.records().links.edit(old)->FontSize = 14;
    const int before = records.LinkCount;
    dropOn(k, *files({file("Setup.EXE")}));
    // value(0, -1) gives -1 when nothing was made, so the ASSERT stops the test instead of reading
    // a missing link.
    const int n = newLinks(before).value(0, -1);
    ASSERT_GE(n, 0);
    // The ".EXE" extension goes even in upper case; a ".txt" caption keeps its extension in the
    // first test.
    EXPECT_EQ(link(n).Caption(), "Setup");
    EXPECT_EQ(link(n).FontSize(), 14);
    EXPECT_EQ(rec(n).FontSize, 14);
}

TEST_F(ContainerDrops, AFolderLinkContainerCopiesMovesWithCtrlOnlyAndRepointsTheShortcut)
{
    const QString linked = linkFolder();
    struct Case {
        int shift;
        bool trashed;
    };
    // Shift states as in the forms layer: 2 is Ctrl alone, and 3 adds Shift. Only the Ctrl-alone
    // case sends the dropped file to the trash; every case copies it.
    for (const Case &cs : {Case{0, false}, Case{2, true}, Case{3, false}, Case{1, false}}) {
        // Each round drops a new name, so no drop is a duplicate of an earlier one.
        const QString name = QString("f%1.txt").arg(cs.shift);
        const QString dropped = file(name, "data");
        // The fake file operations keep their records across drops, so they are cleared each
        // round.
        fakes.fileOperations.trashed.clear();
        fakes.fileOperations.copies.clear();
        const int before = records.LinkCount;
        dropOn(k, *files({dropped}), cs.shift);
        const int n = newLinks(before).value(0, -1);
        ASSERT_GE(n, 0) << cs.shift;
        EXPECT_EQ(rec(n).LinkPath, linked + "/" + name) << cs.shift;
        EXPECT_EQ(link(n).Caption(), name);
        ASSERT_EQ(fakes.fileOperations.copies.size(), 1u);
        EXPECT_EQ(fakes.fileOperations.copies[0].title, "File Copy in Progress..");
        EXPECT_TRUE(fakes.fileOperations.copies[0].renameOnCollision);
        EXPECT_EQ(fakes.fileOperations.trashed, cs.trashed ? QStringList{dropped} : QStringList{})
            << cs.shift;
        EXPECT_TRUE(QFileInfo::exists(linked + "/" + name));
    }
    EXPECT_TRUE(fakes.msgBox.calls().empty());
}

TEST_F(ContainerDrops, NothingIsCopiedIntoAMissingFolderOrOverAFileOfThatName)
{
    const QString dropped = file("same.txt", "new");
    ws.records().containers.edit(k)->CopyPath = dataPath() + "/gone";
    // First drop: CopyPath names a folder that does not exist.
    dropOn(k, *files({dropped}), 2);
    const QString linked = linkFolder();
    // Second drop: an empty file named same.txt already sits in the linked folder.
    QFile f(linked + "/same.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const int before = records.LinkCount;
    dropOn(k, *files({dropped}), 2);
    // copies is never cleared between the two drops, so this shows that neither drop copied
    // anything.
    EXPECT_TRUE(fakes.fileOperations.copies.empty());
    EXPECT_TRUE(fakes.fileOperations.trashed.isEmpty());
    // The second drop's shortcut points at the dropped file where it lies.
    EXPECT_EQ(rec(newLinks(before).value(0)).LinkPath, dropped);
}

// A folder of the file's name lies in the linked folder: the copy gets another name, and the
// shortcut follows the copy, not the folder.
TEST_F(ContainerDrops, ACopyRenamedForAFolderOfTheSameNameIsWhereTheShortcutPoints)
{
    const QString linked = linkFolder();
    // A folder named "report" inside the linked folder makes the copy of the file "report" take
    // the name "report (2)".
    folder("linked/report");
    const QString dropped = file("report");
    const int before = records.LinkCount;
    dropOn(k, *files({dropped}));
    EXPECT_EQ(rec(newLinks(before).value(0)).LinkPath, linked + "/report (2)");
}

TEST_F(ContainerDrops, AFailedOrCancelledCopyIsReportedAndTheShortcutKeepsTheDroppedFile)
{
    linkFolder();
    const QString dropped = file("x.txt");
    struct Case {
        int error;
        bool abort;
        const char *message;
    };
    // A copy error of 13 is reported as the text "13"; an aborted copy with no error reports "Copy
    // Operation Failed".
    for (const Case &cs : {Case{13, false, "13"}, Case{0, true, "Copy Operation Failed"}}) {
        fakes.msgBox.clear();
        fakes.fileOperations.copyError = cs.error;
        fakes.fileOperations.abortCopies = cs.abort;
        fakes.fileOperations.trashed.clear();
        const int before = records.LinkCount;
        // Each drop into a fresh container: the same file twice would be a duplicate.
        k = container(600 + 3000 * (cs.abort ? 1 : 0), 4000);
        ws.records().containers.edit(k)->CopyPath = dataPath() + "/linked";
        dropOn(k, *files({dropped}), 2);
        ASSERT_EQ(messages(), QStringList{cs.message});
        EXPECT_EQ(fakes.msgBox.calls()[0].style,
                  sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal);
        EXPECT_EQ(rec(newLinks(before).value(0)).LinkPath, dropped);
        EXPECT_TRUE(fakes.fileOperations.trashed.isEmpty()) << "no move without a copy";
    }
}

TEST_F(ContainerDrops, DraggingOverShowsTheCopyOrMoveHintOnlyForAFolderLinkContainer)
{
    const auto offered = files({file("a.txt")});
    // An ordinary container only links the files: a copy, and no hint.
    EXPECT_EQ(overContainer(k, offered.get()), 1);
    EXPECT_FALSE(dd().lblPath.Visible());
    linkFolder();
    struct Case {
        int shift;
        int effect;
        const char *caption;
    };
    for (const Case &cs :
         {Case{0, 1, "Copy to Docs"}, Case{2, 2, "Move to Docs"}, Case{3, 1, "Copy to Docs"}}) {
        EXPECT_EQ(overContainer(k, offered.get(), cs.shift), cs.effect);
        EXPECT_TRUE(dd().lblPath.Visible());
        EXPECT_EQ(dd().lblPath.Caption(), cs.caption);
        EXPECT_EQ(dd().lblPath.Container(), &inner(k));
        // The label is placed inside k's inner area at the same point in every case; only its
        // caption changes with Ctrl.
        EXPECT_EQ(at(dd().lblPath), QPointF(700 + 330, 800 + 60));
        EXPECT_EQ(dd().lblPath.ForeColor(), 0x00A0B0);
    }
    // Text alone is copied; nothing usable is refused; an RSS container is left alone.
    EXPECT_EQ(overContainer(k, text("hello").get()), 1);
    QMimeData nothing;
    EXPECT_EQ(overContainer(k, &nothing), 0);
    ws.records().containers.edit(k)->IsRSS = true;
    // An RSS container returns 3 and, unlike the other cases, its label is not checked.
    EXPECT_EQ(overContainer(k, offered.get(), 2), 3);
    // The next drop hides the hint.
    ws.records().containers.edit(k)->IsRSS = false;
    // An empty drop is enough to hide the hint.
    dropOn(k, QMimeData());
    EXPECT_FALSE(dd().lblPath.Visible());
}

TEST_F(ContainerDrops, DroppedTextIsAppendedAfterOneEmptyLineAndTheNoteOpens)
{
    // The note ends in three CRLFs; after the drop only one empty line separates the old text from
    // the new.
    c().txtNote[k].setText("abc\r\n\r\n\r\n");
    dropOn(k, *text("new text"));
    EXPECT_EQ(c().txtNote[k].Text(), "abc\r\n\r\nnew text");
    EXPECT_TRUE(c().txtNote[k].Visible());
    EXPECT_EQ(tempSaves, 1);
}

// A drop whose text cannot be read any more (its source went first) leaves the note alone.
TEST_F(ContainerDrops, ADropWithoutTextToReadLeavesTheNoteAsItIs)
{
    c().txtNote[k].setText("abc");
    // hasText() is true even though the text read back is empty.
    const auto gone = text(QString());
    ASSERT_TRUE(gone->hasText());
    dropOn(k, *gone);
    EXPECT_EQ(c().txtNote[k].Text(), "abc");
    // The note's record keeps "abc" too, and the note is not opened.
    EXPECT_EQ(records.containers[k].Note, "abc");
    EXPECT_FALSE(c().txtNote[k].Visible());
}

TEST_F(ContainerDrops, AShortcutDraggedOutAndDroppedBackOnItsContainerDoesNothing)
{
    linkFolder();
    const QString path = file("own.txt");
    const int j = addFile(path, &inner(k));
    // Marking j as the current link makes the drop look like j being dropped back on its own
    // container.
    state.CurrentLink = j;
    const int before = records.LinkCount;
    dropOn(k, *files({path}));
    EXPECT_EQ(records.LinkCount, before);
    // With nothing added, no temporary save runs and nothing is copied, even though k has a linked
    // folder.
    EXPECT_EQ(tempSaves, 0);
    EXPECT_TRUE(fakes.fileOperations.copies.empty());
}

TEST_F(ContainerDrops, ADropOnALockedWorkspaceUnlocksItBriefly)
{
    TestAccess::LockWorkspace(*main);
    ASSERT_TRUE(main->mnuLock.Checked);
    const int before = records.LinkCount;
    dropOn(k, *files({file("a.txt")}));
    EXPECT_FALSE(main->mnuLock.Checked);
    // The drop clears the lock menu check and enables the brief-unlock timer, and the link is
    // still added.
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
    EXPECT_EQ(records.LinkCount, before + 1);
}

} // namespace
