/*
 * Checks Ctrl drags that move a group of selected shortcuts together, and the rule that picks a
 * container's font size for new shortcuts. The fixture mixes selected, hidden, unselected and
 * foreign shortcuts, so each test can show which ones follow. A Ctrl drag moves the group by each
 * step while shown, and its release pulls the group back inside the container.
 */
#include "dragdrop/LinkDragTest.h"
#include "support/TestAccess.h"

namespace {

class LinkGroupMove : public LinkDragTest {
protected:
    // Three selected shortcuts in container k, one selected in another container, one
    // selected but hidden, and one not selected.
    LinkGroupMove()
    {
        k = container(600, 200);
        other = container(4000, 200);
        dragged = addFile("/etc/hosts", &inner(k), 1000, 300);
        second = addFile("/etc/passwd", &inner(k), 1400, 900);
        third = addFile("/etc/group", &inner(k), 600, 1500);
        elsewhere = addFile("/etc/fstab", &inner(other), 1000, 300);
        hidden = addFile("/etc/shells", &inner(k), 1000, 2000);
        plain = addFile("/etc/issue", &inner(k), 2000, 2000);
        for (int i : {second, third, elsewhere, hidden})
            s().SetSelection(link(i), true);
        link(hidden).setVisible(false);
    }
    int k = 0, other = 0, dragged = 0, second = 0, third = 0, elsewhere = 0, hidden = 0, plain = 0;
};

TEST_F(LinkGroupMove, CtrlMovesTheSelectedShortcutsOfTheContainerByTheSameSteps)
{
    press(dragged, Ctrl); // selects it too
    // The two steps add up to (500, 150): the dragged label goes from (1000, 300) to (1500, 450),
    // and each visible selected shortcut of the container moves by the same amount.
    moveBy(dragged, 300, 100, Ctrl);
    moveBy(dragged, 200, 50, Ctrl);
    EXPECT_EQ(at(link(dragged)), QPointF(1500, 450));
    EXPECT_EQ(at(link(second)), QPointF(1900, 1050));
    EXPECT_EQ(at(link(third)), QPointF(1100, 1650));
    EXPECT_EQ(icon(second).Left(), 1900 - 290) << "icons follow";
    EXPECT_EQ(at(link(elsewhere)), QPointF(1000, 300));
    EXPECT_EQ(at(link(hidden)), QPointF(1000, 2000));
    EXPECT_EQ(at(link(plain)), QPointF(2000, 2000));
    // A Ctrl drag shows no frame, filler or trade line.
    for (const forms::Control *marker : std::initializer_list<const forms::Control *>{
             &dd().ShapeMove, &dd().ShapeMovingIcon, &dd().ShapeIconFiller, &dd().LinkLine})
        EXPECT_FALSE(marker->Visible()) << qPrintable(marker->Name());

    release(dragged, Ctrl);
    // Neither snapped nor traded: their offsets stay as they were.
    EXPECT_EQ(at(link(second)) - at(link(dragged)), QPointF(400, 600));
    EXPECT_EQ(at(link(third)) - at(link(dragged)), QPointF(-400, 1200));
    EXPECT_TRUE(fakes.sound.played.isEmpty());
}

// However far it goes, a Ctrl drag stays in its container; the release brings every shortcut
// of the group back inside it.
TEST_F(LinkGroupMove, ACtrlDragNeverLeavesTheContainerAndEndsInside)
{
    press(dragged, Ctrl);
    // The label goes to (-1000, 3300), well outside, yet no control drag starts.
    moveBy(dragged, -2000, 3000, Ctrl);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    EXPECT_EQ(at(link(dragged)), QPointF(-1000, 3300));
    release(dragged, Ctrl);
    for (int i : {dragged, second, third}) {
        const forms::Label &l = link(i);
        EXPECT_EQ(l.Container(), &inner(k)) << i;
        EXPECT_GE(l.Left(), 0) << i;
        EXPECT_LE(l.Left() + l.Width(), 3000) << i;
        EXPECT_LE(l.Top() + l.Height(), 3000) << i;
        EXPECT_EQ(icon(i).Left(), l.Left() - 290) << i;
    }
    // The icons, 290 twips left of their labels, are kept inside too.
    EXPECT_EQ(link(dragged).Left(), 100 + 290);
    EXPECT_EQ(link(third).Left(), 100 + 290);
    EXPECT_EQ(link(second).Left(), 100 + 290);
}

TEST_F(LinkGroupMove, ACtrlClickWithoutMovingStillBringsTheOthersInside)
{
    // AlignLinkIcon puts the icon 290 left of the label, at -790, so both start outside.
    s().placeLink(second, -500, 900);
    s().AlignLinkIcon(second);
    press(dragged, Ctrl);
    release(dragged, Ctrl);
    // Even without a move, a plain Ctrl release pulls the label to 390, so its icon sits at 100.
    EXPECT_EQ(at(link(second)), QPointF(100 + 290, 900));
    EXPECT_EQ(icon(second).Left(), 100);
    // Ctrl with Shift is no Ctrl: no final pass.
    s().placeLink(second, -500, 900);
    press(dragged, Ctrl | Shift);
    release(dragged, Ctrl | Shift);
    EXPECT_EQ(link(second).Left(), -500);
}

TEST_F(LinkGroupMove, NewShortcutsTakeTheFontSizeOfTheNewestInTheContainer)
{
    state.LinkFontSize = 10;
    ws.records().links.edit(hidden)->Size = 12;
    ws.records().links.edit(plain)->Size = 14.5f;
    const int empty = container(8000, 200);
    const int onWorkspace = addFile("/etc/hosts", nullptr);
    ws.records().links.edit(onWorkspace)->Size = 20;
    const struct {
        const char *what;
        int container, excluded, size;
    } table[] = {
        {"the newest, hidden ones too", k, -1, 14}, // 14.5 halves to the even 14
        {"the newest but the excluded one", k, plain, 12},
        {"an empty container: the default", empty, -1, 10},
        {"shortcuts on the workspace never count", -1, -1, 10},
    };
    // Hiding plain as well shows that a hidden newest shortcut still sets the size.
    link(plain).setVisible(false);
    for (const auto &t : table)
        EXPECT_EQ(TestAccess::GetContainerLinkFontSize(dd(), t.container, t.excluded), t.size)
            << t.what;
}

} // namespace
