/*
 * Drops a shortcut carried by the control drag into another container, onto the background and
 * onto an RSS container, and checks the folding the carry causes and a save and restart
 * afterwards. The fixture makes two containers, giving the target its own colours. Its carry()
 * drags a label past its container's left edge until the control drag takes it, then cancels that
 * drag, so the tests call the drop handlers directly with the grab point and dragged shortcut
 * still recorded.
 */
#include "dragdrop/LinkDragTest.h"
#include "support/TestAccess.h"

#include <QDir>

namespace {

class LinkDrops : public LinkDragTest {
protected:
    LinkDrops()
    {
        a = container(600, 200);
        b = container(4000, 200);
        // A selected label in this container shows these colours swapped: the second as
        // background, the first as text.
        c().setColors(b, 0x102030, 0x00C0FF);
    }
    // Drags shortcut i out of its container by its label until the control drag carries it.
    void carry(int i)
    {
        press(i);
        // Moving by minus the label's Left, less 10, puts its Left at -10, just outside the
        // container.
        moveBy(i, -link(i).Left() - 10, 0);
        ASSERT_TRUE(dragging(link(i)));
        forms::ControlDrag::instance().cancel();
    }
    int a = 0, b = 0;
};

TEST_F(LinkDrops, ADropInAnotherContainerTakesTheGrabPointTheIconAndTheSelectionAlong)
{
    const int x = addFile("/etc/hosts", &inner(a), 1000, 300);
    const int y = addFile("/etc/passwd", &inner(a), 1000, 1500);
    const int z = addFile("/etc/group", nullptr, 9000, 6000);
    // The user drags one of the selected shortcuts.
    for (int i : {y, z, x})
        s().SetSelection(link(i), true);
    carry(x);
    EXPECT_TRUE(selected(x));

    // Entering a container with the carried label hides the moving-icon frame.
    dd().grpBorder_DragOver(b, &link(x), 500, 500, forms::vbEnter);
    EXPECT_FALSE(dd().ShapeMovingIcon.Visible());
    dd().grpBorder_DragDrop(b, &link(x), 1500, 800);

    EXPECT_EQ(link(x).Container(), &inner(b));
    // The label's corner is the drop point minus the press point (100, 60), giving (1400, 740).
    // Its icon lies 290 further left.
    EXPECT_EQ(at(link(x)), QPointF(1500 - PressX, 800 - PressY));
    EXPECT_EQ(icon(x).Container(), &inner(b));
    EXPECT_EQ(icon(x).Left(), 1500 - PressX - 290);
    // The drop makes the target the current container.
    EXPECT_EQ(state.CurrentContainer, b);
    // Still selected, in the new container's colours.
    EXPECT_EQ(link(x).BackColor(), 0x00C0FF);
    EXPECT_EQ(link(x).ForeColor(), 0x102030);
    // The other selected shortcuts, from any surface, come along under it by their Top.
    for (int i : {y, z}) {
        EXPECT_EQ(link(i).Container(), &inner(b)) << i;
        EXPECT_EQ(icon(i).Container(), &inner(b)) << i;
        EXPECT_EQ(link(i).Left(), link(x).Left()) << i;
    }
    // The others stack in order of their former Top: y at 1500 from the container, then z at 6000
    // from the workspace.
    EXPECT_GT(link(y).Top(), link(x).Top());
    EXPECT_GT(link(z).Top(), link(y).Top());
    EXPECT_EQ(tempSaves, 1);
    EXPECT_EQ(ws.dragDrop().DraggedLink, -1);
}

TEST_F(LinkDrops, ADropOnTheBackgroundDoesTheSame)
{
    const int x = addFile("/etc/hosts", &inner(a), 1000, 300);
    carry(x);
    // With nothing auto-unfolded, passing over the background has nothing to fold.
    ws.containers().AutoUnfolded = -1;
    dd().picBack_DragOver(&link(x), 100, 100, forms::vbOver);
    dd().picBack_DragDrop(&link(x), 9000, 7000);
    EXPECT_EQ(link(x).Container(), &main->picBack);
    EXPECT_EQ(at(link(x)), QPointF(9000 - PressX, 7000 - PressY));
    EXPECT_EQ(icon(x).Container(), &main->picBack);
    EXPECT_TRUE(icon(x).Visible());
    EXPECT_EQ(state.CurrentContainer, a) << "the background is no container";
    EXPECT_EQ(tempSaves, 1);
}

TEST_F(LinkDrops, AnRssContainerTakesNoDrop)
{
    const int x = addFile("/etc/hosts", &inner(a), 1000, 300);
    // An RSS container refuses the drop. The shortcut keeps its place and nothing is saved.
    ws.records().containers.edit(b)->IsRSS = true;
    carry(x);
    dd().grpBorder_DragDrop(b, &link(x), 1500, 800);
    EXPECT_EQ(link(x).Container(), &inner(a));
    EXPECT_EQ(at(link(x)), QPointF(1000, 300));
    EXPECT_EQ(tempSaves, 0);
}

// Over the background a carried shortcut closes what the drag opened on its way.
TEST_F(LinkDrops, OverTheBackgroundTheContainersTheDragOpenedCloseAgain)
{
    ws.options().set(workspace::Option::AutoFold, true);
    const int x = addFile("/etc/hosts", &inner(a), 1000, 300);
    carry(x);
    // The container is folded first, so the drag-over on its name can unfold it and record it as
    // auto-unfolded.
    c().chkFold_MouseDown(b, 1, 0, 1, 1);
    TestAccess::lblName_DragOver(c(), b);
    ASSERT_EQ(ws.containers().AutoUnfolded, b);
    ASSERT_FALSE(TestAccess::isFolded(c(), b));
    // Passing over the background folds the auto-unfolded container again.
    dd().picBack_DragOver(&link(x), 100, 100, forms::vbOver);
    EXPECT_TRUE(TestAccess::isFolded(c(), b));
    // A container dragged over the background is no shortcut: nothing happens for it.
    TestAccess::lblName_DragOver(c(), b);
    dd().picBack_DragOver(&c().Group[a], 100, 100, forms::vbOver);
    EXPECT_FALSE(TestAccess::isFolded(c(), b));
}

// A shortcut dropped into another container and one dropped on the background are where they
// were dropped after a save and a restart, with their icons beside them.
class LinkDropsRestart : public WorkspaceTest {};

TEST_F(LinkDropsRestart, DroppedShortcutsComeBackWhereTheyWereDropped)
{
    // An empty file is enough to serve as a custom icon path that must survive the restart.
    writeProgramFile("look.png", QByteArray());
    const QString iconFile = QDir(programPath()).filePath("look.png");
    main->picBack.Move(0, 0, 20000, 15000);
    auto &c = ws.containers();
    auto &s = ws.shortcuts();
    auto &dd = ws.dragDrop();
    // Containers are made through the New menu at the last click point, as a user makes them, and
    // each takes the newest index.
    const auto container = [&](double x, double y) {
        state.LastClickX = float(x);
        state.LastClickY = float(y);
        c.mnuNew_Click();
        return records.ContainerCount - 1;
    };
    const int a = container(600, 200), b = container(6000, 200);
    const auto shortcut = [&](const QString &path, double x, double y) {
        QString p = path;
        s.AddLink(p, c.grpBorder[a]);
        const int n = records.LinkCount - 1;
        s.placeLink(n, x, y);
        s.MoveLinkIcon(c.grpBorder[a], n);
        return n;
    };
    const int moved = shortcut("/etc/hosts", 400, 300);
    ws.records().links.edit(moved)->Icon = iconFile;
    const int loose = shortcut("/etc/passwd", 400, 900);
    // The label starts at Left 400, so a 500-twip move left puts it outside and hands it to the
    // control drag.
    const auto carry = [&](int i) {
        TestAccess::Link_MouseDown(s, i, 1, 0, 100, 60);
        TestAccess::Link_MouseMove(s, i, 1, 0, 100 - 500, 60);
        ASSERT_EQ(forms::ControlDrag::instance().source(), &s.Link[i]);
        forms::ControlDrag::instance().cancel();
    };
    carry(moved);
    dd.grpBorder_DragDrop(b, &s.Link[moved], 1200, 700);
    EXPECT_EQ(store.tempSaves, 1);
    carry(loose);
    dd.picBack_DragDrop(&s.Link[loose], 9000, 8000);
    EXPECT_EQ(store.tempSaves, 2) << "each drop saves";
    ASSERT_TRUE(main->SaveDesktop(false, false));

    // A second workspace loads from the same data path, so every check below reads what was saved.
    app::Workspace again;
    again.state().DataPath = dataPath();
    again.main().Load();
    again.main().LoadSettings();
    auto &r = again.shortcuts();
    auto &rc = again.containers();
    ASSERT_EQ(again.records().LinkCount, 2);
    int inB = -1, onBack = -1;
    for (int i = 0; i < 2; ++i)
        (r.Link[i].Caption() == "hosts" ? inB : onBack) = i;
    ASSERT_NE(inB, -1);
    ASSERT_NE(onBack, -1);
    ASSERT_GE(r.containerOf(inB), 0);
    // The target container is recognised by its position, matching the one the drop went into.
    EXPECT_EQ(rc.Group[r.containerOf(inB)].Left(), c.Group[b].Left());
    EXPECT_EQ(r.Link[inB].Left(), 1200 - 100);
    EXPECT_EQ(r.Link[inB].Top(), 700 - 60);
    EXPECT_EQ(again.records().links[inB].Icon, iconFile);
    const forms::PictureBox &inBIcon = r.PicIcon[again.records().links[inB].IconIndex];
    EXPECT_EQ(inBIcon.Container(), r.Link[inB].Container());
    EXPECT_EQ(inBIcon.Left(), 1200 - 100 - 290);
    EXPECT_TRUE(inBIcon.Visible());
    EXPECT_EQ(r.Link[onBack].Container(), &again.main().picBack);
    EXPECT_EQ(r.Link[onBack].Left(), 9000 - 100);
    EXPECT_EQ(r.Link[onBack].Top(), 8000 - 60);
    const forms::PictureBox &backIcon = r.PicIcon[again.records().links[onBack].IconIndex];
    EXPECT_EQ(backIcon.Container(), &again.main().picBack);
    EXPECT_EQ(backIcon.Left(), 9000 - 100 - 290);
    // NoSave keeps the reloaded workspace from writing over the saved data when it unloads.
    again.main().NoSave = true;
    again.main().Unload();
}

} // namespace
