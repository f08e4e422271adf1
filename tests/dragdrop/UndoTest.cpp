/*
 * Exercises DragDrop::UndoContainerMove through the name label's mouse handlers, each press of
 * which pushes an undo step. Undo restores each container's earlier position newest first. It
 * spends a step on a hidden, deleted container without moving it, and it leaves a container in
 * whatever holds it now.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"

namespace {

class Undo : public ContainerTest {
protected:
    void undo() { ws.dragDrop().UndoContainerMove(); }
    QPointF at(int i) { return {c().Group[i].Left(), c().Group[i].Top()}; }
};

TEST_F(Undo, ElevenMovesAndElevenUndosRestoreTheLastTenNewestFirst)
{
    // Align is off so no 100-twip move is changed by snapping.
    ws.options().set(workspace::Option::Align, false);
    const int a = add(600, 200), b = add(5000, 200);
    // Each move goes 100 right; a and b take turns.
    for (int k = 0; k < 11; ++k) {
        // Even k moves a and odd k moves b, so a makes six moves (600 to 1200) and b makes five
        // (5000 to 5500).
        const int i = k % 2 ? b : a;
        TestAccess::lblName_MouseDown(c(), i, 1, 0, 100, 100);
        TestAccess::lblName_MouseMove(c(), i, 1, 0, 200, 100);
        TestAccess::lblName_MouseUp(c(), i, 1, 0, 200, 100);
    }
    EXPECT_EQ(at(a), QPointF(1200, 200));
    EXPECT_EQ(at(b), QPointF(5500, 200));
    for (int k = 10; k >= 1; --k) {
        undo();
        const int i = k % 2 ? b : a;
        SCOPED_TRACE(k);
        // Undoing move k restores the position from before it, after k / 2 earlier moves of the
        // same container; for example k = 9 is b after four moves, 5400.
        EXPECT_EQ(c().Group[i].Left(), (i == a ? 600 : 5000) + 100 * (k / 2));
    }
    // The first move fell off the stack: the eleventh undo does nothing.
    EXPECT_EQ(at(a), QPointF(700, 200));
    undo();
    EXPECT_EQ(at(a), QPointF(700, 200));
    EXPECT_EQ(at(b), QPointF(5000, 200));
    // Neither moves nor undos write to the counting store.
    EXPECT_EQ(countingStore.log->size(), 0);
}

TEST_F(Undo, AHiddenContainerUsesUpItsStepWithoutMoving)
{
    const int a = add(600, 200), b = add(5000, 200);
    TestAccess::lblName_MouseDown(c(), a, 1, 0, 100,
                                  100); // a press without moving pushes a step too
    TestAccess::lblName_MouseDown(c(), b, 1, 0, 100, 100);
    c().placeContainer(b, 7000, 900);
    c().Group[b].setVisible(false);
    // Hiding b and marking it Deleted is what makes the first undo skip moving it.
    ws.records().containers.edit(b)->Deleted = true;
    c().placeContainer(a, 3000, 3000);
    undo();
    EXPECT_EQ(at(b), QPointF(7000, 900));
    // The step for b is used up although b did not move, leaving only a's step.
    EXPECT_EQ(ws.dragDrop().UndoMoves.count(), 1);
    undo();
    EXPECT_EQ(at(a), QPointF(600, 200));
}

TEST_F(Undo, AnUndoPlacesTheContainerInWhateverHoldsItNow)
{
    const int a = add(600, 200), b = add(5000, 200);
    TestAccess::lblName_MouseDown(c(), b, 1, 0, 100, 100);
    // The step recorded b's coordinates in the background before b was moved into a.
    c().moveContainerInto(b, c().innerArea(a));
    c().placeContainer(b, 100, 500);
    undo();
    // Undo restores only the coordinates, so b stays inside a at 5000, 200 of its inner area.
    EXPECT_EQ(c().parentContainer(b), a);
    EXPECT_EQ(at(b), QPointF(5000, 200));
}

} // namespace
