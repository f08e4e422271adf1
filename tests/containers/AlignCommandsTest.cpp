/*
 * Tests the three commands that line the selected containers up with the chosen one: Align Left,
 * Align Top and Match Size. The fixture builds a chosen container of known geometry and three
 * selected followers, one open, one folded and one shrunk. Tests run each command through run,
 * which queues the answer to the question the command asks first. Checks read the drawn frame of
 * Group, the rest positions and full sizes kept in records, and the store log, which must stay
 * empty because the commands write nothing at once.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"

namespace {

using Cmd = void (containers::Containers::*)();

// The chosen container 4000 x 2500 at 1000, 1000, and one selected container of each kind.
class AlignCommands : public ContainerTest {
protected:
    AlignCommands()
    {
        chosen = add(1000, 1000);
        c().setBodyGeometry(chosen, 1000, 1000, 4000, 2500);
        TestAccess::SetObjectRelativeSize(c(), chosen);
        TestAccess::StoreGroupGeometry(c(), chosen);
        open = add(6000, 3000);
        folded = add(11000, 500);
        // Folding and shrinking go through the same mouse-down handlers a user click reaches, so
        // the followers are in their real folded and shrunk states.
        c().chkFold_MouseDown(folded, 1, 0, 1, 1);
        shrunk = add(15000, 6000);
        c().picShrink_MouseDown(shrunk, 1, 0, 1, 1);
        for (int i : {open, folded, shrunk})
            c().SelectGroup(i);
        // The commands measure against the current container, which is the chosen one and not
        // itself selected.
        state.CurrentContainer = chosen;
        // Set-up writes are cleared so the checks on the log see only what the commands write.
        countingStore.log->clear();
    }
    // The drawn rectangle, which for a folded or shrunk container differs from its full size.
    QRectF frame(int i)
    {
        const forms::PictureBox &g = ws.containers().Group[i];
        return {g.Left(), g.Top(), g.Width(), g.Height()};
    }
    // The full size kept in the record; it comes back when the container is unfolded or grown
    // again, as the last checks of the size test show.
    QSize fullSize(int i)
    {
        const auto &r = ws.containers().records()[i];
        return {r.OldWidth, r.OldHeight};
    }
    // The answer must be queued before the call because the command's question takes it from the
    // fake message box.
    void run(Cmd command, int answer = sys::vbYes)
    {
        fakes.msgBox.answer(answer);
        (c().*command)();
    }

    int chosen = 0, open = 0, folded = 0, shrunk = 0;
};

TEST_F(AlignCommands, EachCommandAsksFirst)
{
    struct Case {
        Cmd command;
        const char *text, *title;
    };
    const Case cases[] = {
        {&containers::Containers::mnuSetContainerLeft_Click,
         "Align the selected container(s) with the chosen container?", "Align Left"},
        {&containers::Containers::mnuSetContainerTop_Click,
         "Align the selected container(s) with the chosen container?", "Align Top"},
        {&containers::Containers::mnuSetContainerSize_Click,
         "Resize the selected container(s) to match the chosen container size?", "Quillfern"},
    };
    for (const Case &k : cases) {
        fakes.msgBox.clear();
        run(k.command, sys::vbNo);
        ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
        EXPECT_EQ(fakes.msgBox.lastText(), k.text);
        EXPECT_EQ(fakes.msgBox.calls()[0].title, k.title);
        EXPECT_EQ(fakes.msgBox.calls()[0].style,
                  sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal);
        // After No, the open follower keeps its 6000, 3000 place and 3000 x 3000 size and stays
        // selected.
        EXPECT_EQ(frame(open), QRectF(6000, 3000, 3000, 3000)) << "No changes nothing";
        EXPECT_TRUE(c().lblName[open].FontBold());
    }
    EXPECT_TRUE(countingStore.log->isEmpty());
}

TEST_F(AlignCommands, AlignLeftAndTopMoveEveryKindAndTheirRestPositions)
{
    run(&containers::Containers::mnuSetContainerLeft_Click);
    EXPECT_EQ(frame(open).topLeft(), QPointF(1000, 3000));
    EXPECT_EQ(frame(folded).topLeft(), QPointF(1000, 500));
    EXPECT_EQ(frame(shrunk).topLeft(), QPointF(1000, 6000));
    // The rest position moves too, so a folded or shrunk follower reopens at the new left edge.
    for (int i : {open, folded, shrunk})
        EXPECT_EQ(c().records()[i].OldLeft, 1000) << i;

    // The chosen top is moved to a fractional 777.5. The followers' frames take 777.5 exactly,
    // while the OldTop record holds the whole number 778.
    c().setBodyGeometry(chosen, c().records()[chosen].Left, 777.5, c().records()[chosen].Width,
                        c().records()[chosen].Height);
    run(&containers::Containers::mnuSetContainerTop_Click);
    for (int i : {open, folded, shrunk}) {
        EXPECT_EQ(c().Group[i].Top(), 777.5) << i;
        EXPECT_EQ(c().records()[i].OldTop, 778) << i;
        EXPECT_TRUE(c().lblName[i].FontBold()) << "the followers stay selected";
    }
    // The chosen container ends unselected; the followers stay selected.
    EXPECT_FALSE(c().lblName[chosen].FontBold());
    EXPECT_EQ(frame(chosen), QRectF(1000, 777.5, 4000, 2500));
    EXPECT_TRUE(countingStore.log->isEmpty()) << "the next save writes them";
}

TEST_F(AlignCommands, MatchSizeOverOpenFoldedAndShrunkContainers)
{
    run(&containers::Containers::mnuSetContainerSize_Click);
    EXPECT_EQ(frame(open), QRectF(6000, 3000, 4000, 2500));
    // The fold button moves with the new width, sitting 390 inside it at 4000 - 390 = 3610.
    EXPECT_EQ(c().foldButtons()[open].Left(), 4000 - 390);
    // The folded one rests folded at the new width and opens at the chosen height.
    EXPECT_EQ(frame(folded), QRectF(11000, 500, 4000, 350));
    EXPECT_TRUE(TestAccess::isFolded(c(), folded));
    // The shrunk one keeps its face.
    EXPECT_EQ(frame(shrunk), QRectF(15000, 6000, 700, 950));
    EXPECT_TRUE(TestAccess::isShrunk(c(), shrunk));
    // Every kind gets the chosen full size, whatever it shows now.
    for (int i : {open, folded, shrunk})
        EXPECT_EQ(fullSize(i), QSize(4000, 2500)) << i;

    c().chkUnfold_MouseDown(folded, 1, 0, 1, 1);
    EXPECT_EQ(frame(folded).size(), QSizeF(4000, 2500));
    c().picShrink_MouseDown(shrunk, 1, 0, 1, 1);
    EXPECT_EQ(frame(shrunk).size(), QSizeF(4000, 2500));
    EXPECT_TRUE(countingStore.log->isEmpty());
}

TEST_F(AlignCommands, AFoldedChosenContainerIsMeasuredOpenAndFoldedAgain)
{
    // Folded first, the chosen container is still measured at its full 4000 x 2500 and ends folded
    // at 4000 x 350.
    c().chkFold_MouseDown(chosen, 1, 0, 1, 1);
    run(&containers::Containers::mnuSetContainerSize_Click);
    EXPECT_EQ(frame(open).size(), QSizeF(4000, 2500));
    EXPECT_TRUE(TestAccess::isFolded(c(), chosen));
    EXPECT_EQ(frame(chosen), QRectF(1000, 1000, 4000, 350));
}

TEST_F(AlignCommands, TheChosenContainerNeverFollowsItself)
{
    // With only the chosen container selected, the command moves nothing and unselects it.
    c().UnselectAllGroups();
    c().SelectGroup(chosen);
    run(&containers::Containers::mnuSetContainerLeft_Click);
    EXPECT_FALSE(c().lblName[chosen].FontBold());
    EXPECT_EQ(frame(open).left(), 6000);
    EXPECT_EQ(frame(chosen).left(), 1000);
    // A hidden container keeps a bold title; it does not follow.
    c().SelectGroup(open);
    c().Group[open].setVisible(false);
    // The hidden follower is also marked deleted in its record, and it is not moved.
    ws.records().containers.edit(open)->Deleted = true;
    run(&containers::Containers::mnuSetContainerLeft_Click);
    EXPECT_EQ(frame(open).left(), 6000);
}

} // namespace
