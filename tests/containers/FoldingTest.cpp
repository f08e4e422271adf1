/*
 * Tests drive the containers' fold, unfold, shrink and toolbar handlers through the workspace
 * fixture. Each test either calls the handlers directly or sends simulated mouse and key input,
 * then checks control geometry and visibility, the sounds recorded in fakes.sound and the saves
 * counted in tempSaves. Each add() gives an index into the parallel control arrays of c(). The
 * records() fields OldHeight, OldTop and Flipped, read after a fold or unfold, show what the next
 * opposite move returns to.
 */
#include "containers/Containers.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "platform/forms/Events.h"
#include "support/ControlInput.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class Folding : public ContainerTest {
protected:
    // A container counts as folded only when its unfold button is shown and its fold button
    // hidden; both or neither shown counts as not folded.
    bool folded(int i)
    {
        return c().unfoldButtons()[i].Visible() && !c().foldButtons()[i].Visible();
    }
};

TEST_F(Folding, FoldKeepsTheTitleBarAndUnfoldRestoresTheHeight)
{
    const int n = add(600, 200);
    // The body is made 4000 high so that unfold must bring back exactly that height, which is
    // checked below.
    c().setBodyGeometry(n, c().records()[n].Left, c().records()[n].Top, c().records()[n].Width,
                        4000);
    TestAccess::SetObjectRelativeSize(c(), n);
    // The arguments are index, button, shift state and position; button 1 is the left press.
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    EXPECT_TRUE(folded(n));
    // Folded, only the 350 title bar shows and the border stays 30 less (320); the 4000 is kept in
    // OldHeight.
    EXPECT_EQ(c().Group[n].Height(), 350);
    EXPECT_EQ(c().grpBorder[n].Height(), 320);
    EXPECT_EQ(c().records()[n].OldHeight, 4000);
    c().chkUnfold_MouseDown(n, 1, 0, 1, 1);
    EXPECT_FALSE(folded(n));
    EXPECT_EQ(c().Group[n].Height(), 4000);
    EXPECT_EQ(c().grpBorder[n].Height(), 3970);
    EXPECT_EQ(c().Group[n].Top(), 200);

    // Only a left press folds, and never index -1.
    c().chkFold_MouseDown(n, 2, 0, 1, 1);
    // Button 2 and index -1 must both be ignored, leaving the container open.
    c().chkFold_MouseDown(-1, 1, 0, 1, 1);
    EXPECT_FALSE(folded(n));
}

TEST_F(Folding, AContainerWithoutRoomBelowOpensUpward)
{
    // With a 3500 background a container 3000 high fits below top 400 (3400) but not below top
    // 1000 (4000).
    main->picBack.setHeight(3500);
    struct Case {
        double top;
        bool flipped;
        double openTop;
        double titleTop;
    };
    // The flipped case opens at 1000 + 350 - 3000 = -1650, clipped to 0, so its title row moves to
    // 3000 - 300 = 2700.
    const Case cases[] = {
        {1000, true, 0, 2700}, // 1000 + 3000 > 3500: -1650 clipped to 0, title row at the bottom
        {400, false, 400, 30}, // 3400 fits
    };
    for (const Case &k : cases) {
        const int n = add(600, k.top);
        c().chkFold_MouseDown(n, 1, 0, 1, 1);
        c().chkUnfold_MouseDown(n, 1, 0, 1, 1);
        SCOPED_TRACE(k.top);
        EXPECT_EQ(c().records()[n].Flipped, k.flipped);
        EXPECT_EQ(c().Group[n].Top(), k.openTop);
        EXPECT_EQ(c().shrinkButtons()[n].Top(), k.titleTop);
        // OldTop holds the folded top whichever way it opened, and the next fold returns there.
        EXPECT_EQ(c().records()[n].OldTop, k.top);
        // Folded again it goes back to where its title bar was, title row at the top.
        c().chkFold_MouseDown(n, 1, 0, 1, 1);
        EXPECT_EQ(c().Group[n].Top(), k.top);
        EXPECT_EQ(c().shrinkButtons()[n].Top(), 30);
        EXPECT_EQ(c().lblName[n].Top(), 40);
    }
}

TEST_F(Folding, TheButtonsFoldOnThePressAndSoundOnTheRelease)
{
    const int n = add();
    // Shown so that the simulated press and release reach real widgets.
    main->Show();
    controlinput::press(c().foldButtons()[n], 50, 50);
    EXPECT_TRUE(folded(n));
    // The fold happens on the press, but its sound waits for the release.
    EXPECT_TRUE(fakes.sound.played.isEmpty());
    controlinput::release(c().foldButtons()[n], 50, 50);
    EXPECT_EQ(fakes.sound.played, QStringList{"fold.wav"});
    controlinput::click(c().unfoldButtons()[n], 50, 50);
    EXPECT_FALSE(folded(n));
    EXPECT_EQ(fakes.sound.played, (QStringList{"fold.wav", "unfold.wav"}));
    // Calls from code and other buttons play nothing.
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    // A button 2 release, direct handler calls and a title double click add nothing to the two
    // sounds the clicks played.
    TestAccess::chkFold_MouseUp(c(), n, 2, 0, 1, 1);
    TestAccess::lblName_DblClick(c(), n);
    EXPECT_EQ(fakes.sound.played.size(), 2);
}

TEST_F(Folding, FoldAllTogglesEveryOpenOrFoldedContainerAndSavesOnce)
{
    const int open[] = {add(), add(), add()};
    const int wasFolded = add();
    c().chkFold_MouseDown(wasFolded, 1, 0, 1, 1);
    const int shrunk = add();
    c().picShrink_MouseDown(shrunk, 1, 0, 1, 1);
    // Reset so that only saves made by the Ctrl+F2 command are counted.
    tempSaves = 0;

    int key = forms::vk::F1 + 1; // Ctrl+F2
    main->Form_KeyDown(key, forms::vbCtrlMask);
    for (int i : open)
        EXPECT_TRUE(folded(i)) << i;
    // The one already folded opens again, while the shrunk one keeps its 950 height and is left as
    // it was.
    EXPECT_FALSE(folded(wasFolded));
    EXPECT_TRUE(c().shrunkFaces()[shrunk].Visible());
    EXPECT_EQ(c().Group[shrunk].Height(), 950);
    EXPECT_EQ(tempSaves, 1);
    EXPECT_TRUE(fakes.sound.played.filter("fold").isEmpty());
}

TEST_F(Folding, TheToolbarButtonLooksPressedWhileHeld)
{
    const int n = add();
    forms::PictureBox &button = main->PicFoldUnfoldAllToolbar;
    // While the toolbar button is held it is drawn inverted (XOR with white), and the fold waits
    // for the release.
    const forms::WinColor before = button.Point(45, 45);
    c().PicFoldUnfoldAllToolbar_MouseDown(1, 0, 1, 1);
    EXPECT_EQ(button.Point(45, 45), before ^ 0xFFFFFF);
    EXPECT_FALSE(folded(n));
    c().PicFoldUnfoldAllToolbar_MouseUp(1, 0, 1, 1);
    EXPECT_EQ(button.Point(45, 45), before);
    EXPECT_TRUE(folded(n));
}

// The frame's toolbar buttons belong to the window, which hands their clicks to the containers.
TEST_F(Folding, AClickOnTheFramesFoldOrShrinkButtonActsOnEveryContainer)
{
    struct Case {
        forms::PictureBox &button;
        std::function<bool(int)> acted;
    };
    const Case cases[] = {
        {main->PicFoldUnfoldAllToolbar, [this](int i) { return folded(i); }},
        {main->PicShrinkExpandAllToolbar,
         [this](int i) { return c().shrunkFaces()[i].Visible() && !c().lblName[i].Visible(); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(qPrintable(k.button.Name()));
        // The second container lies far to the right at 5000, so both are distinct and each must
        // be reached.
        const int a = add(600, 200), b = add(5000, 200);
        controlinput::click(k.button, 60, 60);
        EXPECT_TRUE(k.acted(a));
        EXPECT_TRUE(k.acted(b));
    }
}

TEST_F(Folding, ADragOverFoldedTitlesOpensOneAtATime)
{
    // With AutoFold the container a drag opened earlier is folded again when the drag moves on;
    // without it, it stays open.
    for (bool foldOnClick : {true, false}) {
        ws.options().set(workspace::Option::AutoFold, foldOnClick);
        const int a = add(), b = add(4000, 200);
        c().chkFold_MouseDown(a, 1, 0, 1, 1);
        c().chkFold_MouseDown(b, 1, 0, 1, 1);
        TestAccess::lblName_DragOver(c(), a);
        EXPECT_FALSE(folded(a));
        EXPECT_EQ(ws.containers().AutoUnfolded, a);
        TestAccess::lblName_DragOver(c(), b);
        EXPECT_FALSE(folded(b));
        EXPECT_EQ(folded(a), foldOnClick) << foldOnClick;
        EXPECT_EQ(ws.containers().AutoUnfolded, b);
        // Docking folds the automatically opened one again (with Fold on click).
        state.CurrentContainer = b;
        // Docking the current container folds the drag-opened one again only when AutoFold is on.
        main->DockMe(false);
        EXPECT_EQ(folded(b), foldOnClick);
    }
}

TEST_F(Folding, ADragOverLeavesNotesAndOpenContainersAlone)
{
    const int withNote = add();
    c().chkFold_MouseDown(withNote, 1, 0, 1, 1);
    // A folded container whose note is shown stays folded under a drag, and dragging over an open
    // one leaves AutoUnfolded at -1.
    ws.records().containers.edit(withNote)->NoteShown = true;
    TestAccess::lblName_DragOver(c(), withNote);
    EXPECT_TRUE(folded(withNote));
    const int open = add();
    TestAccess::lblName_DragOver(c(), open);
    EXPECT_EQ(ws.containers().AutoUnfolded, -1);
}

TEST_F(Folding, TheTitleDoubleClickToggles)
{
    const int n = add();
    TestAccess::lblName_DblClick(c(), n);
    EXPECT_TRUE(folded(n));
    // The double click also sets a delay flag and starts a timer; the tick clears both before the
    // second double click, which unfolds and records the container in AutoUnfolded.
    EXPECT_TRUE(c().DblClickObnLabelDelay);
    EXPECT_TRUE(c().TimerDblClickLabelDelay.Enabled());
    c().TimerDblClickLabelDelay.onTimer();
    EXPECT_FALSE(c().DblClickObnLabelDelay);
    EXPECT_FALSE(c().TimerDblClickLabelDelay.Enabled());
    TestAccess::lblName_DblClick(c(), n);
    EXPECT_FALSE(folded(n));
    EXPECT_EQ(ws.containers().AutoUnfolded, n);
}

// Opening each container with an open note again (Ctrl+F2 unfolds the folded ones, Ctrl+F1
// expands the shrunk ones) gives that note the keys, and the note it leaves is written as it
// loses them: over the whole command that is written once, at its end. After unfolding, the
// last note keeps the keys.
TEST_F(Folding, OpeningAllWithOpenNotesSavesOnce)
{
    // The window must be active so that the key click and the notes' keyboard focus behave as in
    // use.
    main->Show();
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    const struct {
        const char *command;
        Qt::Key key;
        // Closes a container: a fold for the Ctrl+F2 case, a shrink for the Ctrl+F1 case.
        void (containers::Containers::*close)(int, int, int, double, double);
        bool lastNoteKeepsKeys;
    } cases[] = {
        {"unfold all", Qt::Key_F2, &containers::Containers::chkFold_MouseDown, true},
        {"expand all", Qt::Key_F1, &containers::Containers::picShrink_MouseDown, false},
    };
    double top = 200;
    for (const auto &command : cases) {
        SCOPED_TRACE(command.command);
        std::vector<int> withNotes;
        for (int k = 0; k < 4; ++k) {
            // Containers sit 3200 apart in a row, and each command's row is 4000 lower, so none
            // overlap.
            const int n = add(600 + 3200 * k, top);
            TestAccess::picPinNote_MouseDown(c(), n, 1, 0, 1, 1);
            ASSERT_TRUE(c().txtNote[n].Visible());
            (c().*command.close)(n, 1, 0, 1, 1);
            withNotes.push_back(n);
        }
        top += 4000;
        // The keys go to the background first so that no note holds them; a save from a note
        // losing them would otherwise be counted.
        main->picBack.SetFocus();
        QCoreApplication::processEvents();
        ASSERT_FALSE(main->NoteHasFocus);
        tempSaves = 0;

        QTest::keyClick(main->picBack.widget(), command.key, Qt::ControlModifier);
        // A visible fold button means the container is open again, whether it was folded or
        // shrunk.
        for (int n : withNotes)
            EXPECT_TRUE(c().foldButtons()[n].Visible()) << n;
        EXPECT_EQ(tempSaves, 1);
        if (command.lastNoteKeepsKeys) {
            const forms::TextBox &last = c().txtNote[withNotes.back()];
            ASSERT_NE(last.ownWidget(), nullptr);
            QWidget *keys = QApplication::focusWidget();
            EXPECT_TRUE(keys == last.ownWidget() || last.ownWidget()->isAncestorOf(keys));
            EXPECT_TRUE(main->NoteHasFocus);
        }
        // Closed again for the next command.
        for (int n : withNotes)
            c().chkFold_MouseDown(n, 1, 0, 1, 1);
    }
}

TEST_F(Folding, FoldingTheExpandedContainerForgetsIt)
{
    const int n = add();
    state.ExpandedContainer = n;
    c().chkFold_MouseDown(n, 1, 0, 1, 1);
    // Folding the container recorded as expanded resets that record to -1.
    EXPECT_EQ(state.ExpandedContainer, -1);
}

TEST_F(Folding, FoldOnClickCommandFlipsAndSaves)
{
    // AutoFold starts on; one menu click turns it off and saves once.
    EXPECT_TRUE(main->mnuAutoFold.Checked);
    main->mnuAutoFold.Click();
    EXPECT_FALSE(main->mnuAutoFold.Checked);
    EXPECT_EQ(tempSaves, 1);
}

} // namespace
