/*
 * Tests how the New command builds a container on the workspace: which slot of the control arrays
 * it takes, where and how large it opens, which colours and child layout it copies from the
 * template, and how later calls move or resize its parts. Each test starts from the fixture's
 * loaded workspace and adds containers by the New command at a given click point.
 */
#include "containers/Containers.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "platform/forms/Globals.h"

#include <QDir>

using containers::ContainerInfo;

TEST_F(ContainerTest, SlotsAreTakenInOrderAndNeverReused)
{
    // Before any container exists, the arrays hold one hidden template slot, which the first New
    // fills instead of growing the array.
    EXPECT_EQ(c().Group.Count(), 1);
    EXPECT_FALSE(c().Group[0].Visible());
    EXPECT_EQ(add(), 0);
    EXPECT_EQ(c().Group.Count(), 1) << "the first container takes the template slot";
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(add(), i);
    // A deleted container is hidden and keeps its slot.
    c().Group[2].setVisible(false);
    // A deletion hides the group and marks the record deleted, but the next add must still take
    // slot 5 rather than reuse slot 2.
    ws.records().containers.edit(2)->Deleted = true;
    EXPECT_EQ(add(), 5);
    EXPECT_EQ(c().Group.Count(), 6);
    EXPECT_FALSE(c().Group[2].Visible());
    EXPECT_EQ(c().records().size(), 6);
    // Each new slot repeats the template's nesting: the title label sits on the border frame,
    // which sits on the group picture.
    EXPECT_EQ(&c().grpBorder[5], c().lblName[5].Container()->asControl());
    EXPECT_EQ(&c().Group[5], c().grpBorder[5].Container()->asControl());
}

TEST_F(ContainerTest, ANewContainerIsOpenAtTheLastClickWithTheTemplateLayout)
{
    // The menu item's Click runs the same path as the add helper; the group opens at 600 by 200
    // from the last click the state holds.
    main->mnuNew.Click();
    const int n = records.ContainerCount - 1;
    ASSERT_EQ(n, 0);
    // The rename box is open over the new title.
    EXPECT_TRUE(c().renameBoxes()[n].Visible());
    EXPECT_EQ(c().renameBoxes()[n].Text(), "Container");
    EXPECT_EQ(c().renameBoxes()[n].Top(), 50);
    // Opening the rename box also makes the new container current and marks the pending menu
    // gesture as one for a container.
    EXPECT_EQ(state.CurrentContainer, 0);
    EXPECT_TRUE(ws.gesture().MenuForContainer);

    const forms::PictureBox &g = c().Group[n];
    EXPECT_EQ(g.Container(), &main->picBack);
    EXPECT_EQ(g.Left(), 600);
    EXPECT_EQ(g.Top(), 200);
    EXPECT_EQ(g.Width(), 3000);
    EXPECT_EQ(g.Height(), 3000);
    EXPECT_EQ(c().lblName[n].Caption(), "Container");
    EXPECT_TRUE(c().foldButtons()[n].Visible());
    EXPECT_FALSE(c().unfoldButtons()[n].Visible());
    EXPECT_FALSE(c().txtNote[n].Visible());
    EXPECT_FALSE(c().shrunkFaces()[n].Visible());
    EXPECT_TRUE(c().folderLinkOnButtons()[n].Visible());
    EXPECT_TRUE(c().notePinButtons()[n].Visible());

    const ContainerInfo &r = c().records()[n];
    // The Old fields hold the rest geometry, so the container can return to 600, 200, 3000 by 3000
    // after a later fold, flip or push.
    EXPECT_EQ(r.OldLeft, 600);
    EXPECT_EQ(r.OldTop, 200);
    EXPECT_EQ(r.OldWidth, 3000);
    EXPECT_EQ(r.OldHeight, 3000);
    EXPECT_EQ(r.ParentIndex, -1);
    EXPECT_EQ(r.Icon, QDir(forms::App().Path()).filePath("emptyicon.ico"));

    // Colours: the inner area and the buttons in the container colour, a lighter rim.
    EXPECT_EQ(c().grpBorder[n].BackColor(), 0x290700);
    EXPECT_EQ(c().grpBorder[n].ForeColor(), 0xFFFFFF);
    EXPECT_EQ(c().lblName[n].ForeColor(), 0xFFFFFF);
    // Each byte of the rim colour is 0x28 above the matching byte of the container colour
    // 0x290700.
    EXPECT_EQ(g.BackColor(), 0x512F28);
    EXPECT_EQ(c().foldButtons()[n].BackColor(), 0x290700);
    EXPECT_EQ(c().shrunkFaces()[n].BackColor(), 0x290700);

    // The layout of a 3000 x 3000 container.
    EXPECT_EQ(c().lblName[n].Left(), 600);
    // On the 3000-twip width, the fold and unfold buttons sit 390 twips in from the right edge and
    // the border frame is 30 twips smaller each way. The note is 190 twips narrower and 470 twips
    // shorter than the container.
    EXPECT_EQ(c().lblName[n].Width(), 1620);
    EXPECT_EQ(c().renameBoxes()[n].Width(), 1620);
    EXPECT_EQ(c().foldButtons()[n].Left(), 2610);
    EXPECT_EQ(c().unfoldButtons()[n].Left(), 2610);
    EXPECT_EQ(c().notePinButtons()[n].Left(), 2400);
    EXPECT_EQ(c().grpBorder[n].Width(), 2970);
    EXPECT_EQ(c().grpBorder[n].Height(), 2970);
    EXPECT_EQ(c().txtNote[n].Width(), 2810);
    EXPECT_EQ(c().txtNote[n].Height(), 2530);
    EXPECT_EQ(c().shrinkButtons()[n].Top(), 30);
    EXPECT_EQ(c().lblName[n].Top(), 40);
    // 64 pixels at 15 twips each, or 960 twips.
    EXPECT_EQ(c().shrunkFaces()[n].Width(), 64 * 15);
}

TEST_F(ContainerTest, HiddenButtonOptionsLeaveTheirButtonsOffNewContainers)
{
    struct Case {
        bool hideFolderLink, hideNote;
    };
    // All four combinations of the two options are tried. Each container reads the options when it
    // is created, so setting them between adds changes only the next container.
    for (const Case k :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        ws.options().set(workspace::Option::HideFolderLink, k.hideFolderLink);
        ws.options().set(workspace::Option::HideNote, k.hideNote);
        const int n = add();
        EXPECT_EQ(c().folderLinkOnButtons()[n].Visible(), !k.hideFolderLink) << n;
        EXPECT_EQ(c().notePinButtons()[n].Visible(), !k.hideNote) << n;
    }
}

TEST_F(ContainerTest, ANewContainerCopiesTheTemplateButNotItsSelection)
{
    add();
    // A bold title marks the selected container. A copy made after slot 0 is selected and renamed
    // must drop the bold and keep the template caption, while its font and tooltips are still
    // copied.
    c().lblName[0].setFontBold(true); // container 0 selected
    c().setName(0, "Renamed");
    const int n = add();
    EXPECT_FALSE(c().lblName[n].FontBold());
    EXPECT_EQ(c().lblName[n].Caption(), "Container");
    EXPECT_EQ(c().lblName[n].FontName(), c().lblName[0].FontName());
    EXPECT_EQ(c().lblName[n].ToolTipText(), "Drag: Change Location (Ctrl+Z: Undo)");
    EXPECT_EQ(c().foldButtons()[n].ToolTipText(), "Fold");
}

TEST_F(ContainerTest, StoreGroupGeometryKeepsTheRestPositionOfAPushedContainer)
{
    const int n = add(1000, 2000);
    // With Flipped set, OldLeft takes the current left of 1500 but OldTop keeps the 2000 the
    // container was added with.
    c().setBodyGeometry(n, 1500, 2500, 4000, 5000);
    ws.records().containers.edit(n)->Flipped = true;
    TestAccess::StoreGroupGeometry(c(), n);
    EXPECT_EQ(c().records()[n].OldLeft, 1500);
    EXPECT_EQ(c().records()[n].OldTop, 2000);
    ws.records().containers.edit(n)->Flipped = false;
    ws.records().containers.edit(n)->MovedLeft = true;
    // MovedLeft works the other way: OldLeft stays at 1500 and OldTop takes the new top, with the
    // half twip of 2600.5 dropped. Width and height come from the body geometry set above.
    c().placeContainer(n, 100.5, 2600.5);
    TestAccess::StoreGroupGeometry(c(), n);
    EXPECT_EQ(c().records()[n].OldLeft, 1500);
    EXPECT_EQ(c().records()[n].OldTop, 2600);
    EXPECT_EQ(c().records()[n].OldWidth, 4000);
    EXPECT_EQ(c().records()[n].OldHeight, 5000);
}

TEST_F(ContainerTest, TheFaceStoresItsTrimmedPath)
{
    const int n = add();
    QString path = "  " + QDir(programPath()).filePath("emptyicon.ico") + " ";
    // AddShrinkIcon trims the caller's string in place, so the argument itself loses its spaces.
    c().AddShrinkIcon(path, n);
    EXPECT_EQ(path, QDir(programPath()).filePath("emptyicon.ico"));
    EXPECT_EQ(c().records()[n].Icon, path);
    // A file that is not there still becomes the face's name.
    QString missing = "/nowhere/at/all.png";
    c().AddShrinkIcon(missing, n);
    EXPECT_EQ(c().records()[n].Icon, "/nowhere/at/all.png");
    // A feed's face is set again at each refresh: the same face is drawn once, not once a time.
    const int drawings = MainModule::shellIconDrawingsKept();
    for (int i = 0; i < 5; ++i)
        c().AddShrinkIcon(missing, n);
    // Five repeated calls with the same path must leave the count of kept drawings unchanged.
    EXPECT_EQ(MainModule::shellIconDrawingsKept(), drawings);
}

TEST_F(ContainerTest, TheTitleRowMovesToTheBottomAndBack)
{
    const int n = add();
    // Moved to the bottom, the title row of a 3000-twip container lies at 2700, 300 twips above
    // its lower edge. The note moves up to 100 and the unfold button stays at the top.
    TestAccess::PositionContainerTitle(c(), true, n);
    for (const forms::Control *ctl : std::initializer_list<const forms::Control *>{
             &c().foldButtons()[n], &c().shrinkButtons()[n], &c().pinButtons()[n],
             &c().notePinButtons()[n], &c().folderLinkOnButtons()[n],
             &c().folderLinkOffButtons()[n], &c().renameBoxes()[n], &c().lblName[n]})
        EXPECT_EQ(ctl->Top(), 2700) << ctl->Name().toStdString();
    EXPECT_EQ(c().txtNote[n].Top(), 100);
    EXPECT_EQ(c().unfoldButtons()[n].Top(), 30);
    TestAccess::PositionContainerTitle(c(), false, n);
    EXPECT_EQ(c().shrinkButtons()[n].Top(), 30);
    EXPECT_EQ(c().lblName[n].Top(), 40);
    // Back at the top, the note starts again below the title row, at 340.
    EXPECT_EQ(c().txtNote[n].Top(), 340);
}

TEST_F(ContainerTest, AContainerNarrowerThanItsTitleRowGetsNoNegativeSizes)
{
    const int n = add();
    // 1000, 300 and 0 twips are all narrower than the 1620-twip title label. Every child size must
    // stop at zero rather than go negative.
    for (double w : {1000.0, 300.0, 0.0}) {
        c().setBodyGeometry(n, c().records()[n].Left, c().records()[n].Top, w, w);
        TestAccess::SetObjectRelativeSize(c(), n);
        for (const forms::Control *ctl : std::initializer_list<const forms::Control *>{
                 &c().lblName[n], &c().renameBoxes()[n], &c().grpBorder[n], &c().txtNote[n]}) {
            EXPECT_GE(ctl->Width(), 0) << ctl->Name().toStdString() << " at " << w;
            EXPECT_GE(ctl->Height(), 0) << ctl->Name().toStdString() << " at " << w;
        }
    }
}
