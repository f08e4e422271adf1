/*
 * Tests dragging shortcut files out of the workspace to other programs. The fixture installs a
 * drag runner in place of the real drag. It records the local paths offered, the GNOME and KDE
 * clipboard formats and the allowed actions. It then calls whileDragged, which plays the receiving
 * program, and returns result as that program's answer. linkedFile makes real files inside
 * container k's linked folder, so their shortcuts can be dragged out.
 */
#include "dragdrop/OleDropTest.h"
#include "platform/system/core/ClipboardFiles.h"
#include "support/TestAccess.h"

#include "core/dragdrop/DropRules.h"
#include "platform/forms/OleDrag.h"
#include "support/ControlInput.h"

#include <QDrag>

namespace {

class DragOut : public OleDropTest {
protected:
    DragOut()
    {
        k = container(600, 200);
        linked = folder("linked");
        ws.records().containers.edit(k)->CopyPath = linked;
        // The runner is called where a real drag would run, so every check below sees exactly what
        // the drag offered.
        forms::setDragRunner([this](QDrag &drag, Qt::DropActions actions) {
            offered.clear();
            for (const QUrl &url : drag.mimeData()->urls())
                offered << url.toLocalFile();
            gnome = drag.mimeData()->data("x-special/gnome-copied-files");
            kde = drag.mimeData()->data("application/x-kde-cutselection");
            allowed = actions;
            // whileDragged runs before the runner returns result, so it can move or delete files
            // as the receiver would.
            if (whileDragged) whileDragged();
            return result;
        });
    }
    // Passing an empty runner removes this fixture's lambda, so later tests do not call into a
    // destroyed fixture.
    ~DragOut() override { forms::setDragRunner({}); }
    int linkedFile(const QString &name, double y)
    {
        const QString path = linked + "/" + name;
        QFile f(path);
        // The file must exist on disk, because shortcuts whose files are gone after a drag lose
        // their place.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return addFile(path, &inner(k), 300, y);
    }
    // Mouse-down on the shortcut's icon with button 1 at 5, 5.
    void pressIcon(int j) { TestAccess::PicIcon_MouseDown(s(), rec(j).IconIndex, 1, 0, 5, 5); }

    int k = 0;
    QString linked;
    QStringList offered;
    QByteArray gnome, kde;
    Qt::DropActions allowed;
    Qt::DropAction result = Qt::CopyAction;
    std::function<void()> whileDragged;
};

TEST_F(DragOut, ThePressedIconOffersItsFileFirstThenTheOtherSelectedOnesOfItsContainer)
{
    const int a = linkedFile("a.txt", 300), b = linkedFile("b.txt", 700);
    const int cc = linkedFile("c.txt", 1100);
    const int elsewhere = addFile(file("e.txt"), nullptr);
    for (int i : {a, b, elsewhere})
        s().SetSelection(link(i), true);
    pressIcon(cc);
    // The pressed shortcut c comes first, then a and b in order; e.txt is selected but lies
    // outside k, so it is left out.
    EXPECT_EQ(offered, (QStringList{linked + "/c.txt", linked + "/a.txt", linked + "/b.txt"}));
    EXPECT_EQ(allowed, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    EXPECT_EQ(sys::parseGnomeCopiedFiles(gnome), offered);
    // The KDE flag "0" means the files are offered as copied, not cut.
    EXPECT_EQ(kde, "0");
    EXPECT_EQ(state.CurrentLink, cc);
}

TEST_F(DragOut, FilesMovedAwayLoseTheirShortcutsAndNothingIsDeletedByUs)
{
    const int a = linkedFile("a.txt", 300), b = linkedFile(".hidden", 700);
    const int cc = linkedFile("c.txt", 1100);
    for (int i : {a, b})
        s().SetSelection(link(i), true);
    // The other program moves a.txt and reports a copy, as file managers may.
    whileDragged = [&] { QFile::rename(linked + "/a.txt", dataPath() + "/a.txt"); };
    result = Qt::CopyAction;
    pressIcon(cc);
    // a.txt left the folder during the drag, so its shortcut is removed or hidden even though the
    // drop reported a copy.
    EXPECT_FALSE(s().exists(a) && link(a).Visible());
    EXPECT_TRUE(link(b).Visible()) << "a hidden file is there all the same";
    EXPECT_TRUE(link(cc).Visible());
    EXPECT_TRUE(fakes.fileOperations.trashed.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dataPath() + "/a.txt"));
    EXPECT_TRUE(QFileInfo::exists(linked + "/c.txt"));
}

TEST_F(DragOut, ALabelOffersADuplicateTargetOnceAndAnIconOncePerShortcut)
{
    const int a = linkedFile("a.txt", 300);
    // A second shortcut to the same file, selected, while a itself is not selected.
    const int twin = addFile(rec(a).LinkPath, &inner(k), 300, 700);
    s().SetSelection(link(twin), true);
    int effects = 0;
    EXPECT_EQ(TestAccess::Link_OLEStartDrag(dd(), a, effects), QStringList{rec(a).LinkPath});
    // The effects value 7 matches the copy, move and link actions allowed in the first test.
    EXPECT_EQ(effects, 7);
    // Starting from the icon offers the path once per selected shortcut, so it appears twice.
    EXPECT_EQ(TestAccess::PicIcon_OLEStartDrag(dd(), rec(a).IconIndex, effects),
              (QStringList{rec(a).LinkPath, rec(a).LinkPath}));
}

TEST_F(DragOut, ALabelDraggedOverTheBackgroundLeavesAsItsFileAndTheControlDragEnds)
{
    const int a = linkedFile("a.txt", 300), b = linkedFile("b.txt", 700);
    for (int i : {a, b})
        s().SetSelection(link(i), true);
    press(a);
    // The label is pulled 10 twips past the left edge of its container.
    moveBy(a, -link(a).Left() - 10, 0);
    ASSERT_TRUE(dragging(link(a)));
    whileDragged = [&] { QFile::remove(linked + "/b.txt"); }; // the other program moved it
    // Dragging over the background hands the label's control drag over to a drag out of the
    // program.
    dd().picBack_DragOver(&link(a), 100, 100, forms::vbOver);
    EXPECT_EQ(offered, (QStringList{linked + "/a.txt", linked + "/b.txt"}));
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    EXPECT_EQ(link(a).Container(), &inner(k));
    // b.txt was removed while the drag ran, so its shortcut is hidden; a.txt still exists.
    EXPECT_FALSE(link(b).Visible());
    EXPECT_TRUE(link(a).Visible());
}

TEST_F(DragOut, AMousePressOnTheIconStartsTheDrag)
{
    const int a = linkedFile("a.txt", 300);
    main->Show();
    // A real press through the shown window, not a direct handler call, starts the same runner.
    controlinput::press(icon(a), 5, 5);
    EXPECT_EQ(offered, QStringList{linked + "/a.txt"});
    controlinput::release(icon(a), 5, 5);
}

// Ctrl-dropped on another folder-link container of ours: that drop copies the file and sends
// the original to the trash; the end of the drag deletes nothing more, whatever it reports.
TEST_F(DragOut, OurOwnMoveIntoAnotherFolderLinkContainerTrashesTheFileOnce)
{
    const int other = container(4000, 200);
    ws.records().containers.edit(other)->CopyPath = folder("other");
    const int a = linkedFile("a.txt", 300);
    for (Qt::DropAction reported : {Qt::CopyAction, Qt::MoveAction}) {
        fakes.fileOperations.trashed.clear();
        // Removing the previous round's copy keeps the next copy from being renamed.
        QFile::remove(dataPath() + "/other/a.txt");
        whileDragged = [&] {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(offered.value(0))});
            // Shift state 2 is a Ctrl drop, which moves the file into the other container's
            // folder.
            dropOn(other, mime, 2);
        };
        result = reported;
        pressIcon(a);
        // The original file is trashed exactly once, whether the drag reports a copy or a move.
        EXPECT_EQ(fakes.fileOperations.trashed, QStringList{linked + "/a.txt"});
        EXPECT_TRUE(QFileInfo::exists(dataPath() + "/other/a.txt"));
        // The other container's shortcut for it goes for the next round.
        for (int i = 0; i < records.LinkCount; ++i)
            if (s().containerOf(i) == other) s().ClearLink(i);
    }
}

TEST_F(DragOut, AShortcutOfAnOrdinaryContainerStaysInsideTheProgram)
{
    const int other = container(4000, 200);
    const int j = addFile(file("x.txt"), &inner(other), 300, 300);
    bool dragged = false;
    whileDragged = [&] { dragged = true; };
    pressIcon(j);
    // Without a CopyPath the icon press never starts a drag out of the program.
    EXPECT_FALSE(dragged);
}

} // namespace
