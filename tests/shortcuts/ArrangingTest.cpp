/*
 * Exercises the A-to-Z and Z-to-A menu commands and StackSelectedLinks on real shortcuts, then
 * reads back where the labels ended up. The fixture helpers create captioned file shortcuts,
 * select them, and turn positions into expectations: step gives the row height that expected Tops
 * are built from (a 30-unit gap is added after it), and column lists captions in on-screen order.
 * Sorting gathers the selection into the container of the shortcut that comes first in the order
 * and lines it up one unit above the smallest Top. Stacking hangs the selection under a given
 * anchor label and wraps into new columns when the container runs out of height. A sort with
 * nothing selected saves nothing, and a stack under something that is not a shortcut label saves
 * nothing; each other run here expects one save.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include <algorithm>

// Sorting and stacking the selection: real shortcuts, laid out by the commands.
class Arranging : public ShortcutTest {
protected:
    // Label of slot i; i is an index returned by named or addFile.
    forms::Label &link(int i) { return s().Link[i]; }
    void select(std::initializer_list<int> indexes)
    {
        // Selection is added in the order given; StackingByTopKeepsTheTopToBottomOrder relies on
        // the stacker not keeping this order.
        for (int i : indexes)
            s().SetSelection(link(i), true);
    }
    // A shortcut captioned caption, in holder at (x, y).
    int named(const QString &caption, forms::Holder *holder, double x, double y)
    {
        // The caption is overwritten after creation, so the sort key is exactly the string passed,
        // not the file name derived from the path.
        const int i = addFile("/etc/" + caption, holder, x, y);
        s().setLinkCaption(i, caption);
        return i;
    }
    // The taller of the label and its icon box.
    double step(int i)
    {
        // When a size-12 icon box is taller than its label, the box height wins, and the next row
        // starts that much lower.
        return std::max(link(i).Height(), s().PicIcon[rec(i).IconIndex].Height());
    }
    // Captions from the top down.
    QStringList column(std::initializer_list<int> indexes)
    {
        // The indexes are copied into a vector so they can be sorted by current Top. std::sort is
        // not stable, so labels with equal Tops come out in no fixed order.
        std::vector<int> v(indexes);
        std::sort(v.begin(), v.end(), [&](int a, int b) { return link(a).Top() < link(b).Top(); });
        QStringList out;
        for (int i : v)
            out << link(i).Caption();
        return out;
    }
};

TEST_F(Arranging, SortingOneShortcutMovesItOneTwipUpAndSaves)
{
    // A fractional Left is used so the test can show rounding: 1000.5 comes back as 1000.
    const int i = named("only", nullptr, 1000.5, 700);
    select({i});
    main->mnuAtoZ.Click();
    // Even one shortcut goes through the whole sort: Top 700 minus one gives 699, it becomes the
    // current link, and one save runs.
    EXPECT_EQ(link(i).Top(), 699);
    EXPECT_EQ(link(i).Left(), 1000) << "the smallest Left, rounded";
    EXPECT_EQ(tempSaves, 1);
    EXPECT_EQ(state.CurrentLink, i);
}

TEST_F(Arranging, SortingNothingDoesNothing)
{
    const int i = named("only", nullptr, 1000, 700);
    // With nothing selected, both commands leave the label at 700 and skip the save.
    main->mnuAtoZ.Click();
    main->mnuZtoA.Click();
    EXPECT_EQ(link(i).Top(), 700);
    EXPECT_EQ(tempSaves, 0);
}

TEST_F(Arranging, SortedShortcutsFormOneColumnInTheAnchorsContainer)
{
    // The three shortcuts sit in container k, container j and on the bare surface. Alpha comes
    // first in A-to-Z order, so all three are gathered into Alpha's container j.
    const int k = add(3000, 2000), j = add(9000, 2000);
    const int beta = named("beta", &c().grpBorder[k], 600, 900);
    const int alpha = named("Alpha", &c().grpBorder[j], 800, 1500);
    const int gamma = named("gamma", nullptr, 700, 400);
    select({beta, gamma, alpha});

    main->mnuAtoZ.Click();
    EXPECT_EQ(column({alpha, beta, gamma}), QStringList({"Alpha", "beta", "gamma"}));
    for (int i : {alpha, beta, gamma}) {
        EXPECT_EQ(link(i).Container(), &c().grpBorder[j]) << i;
        EXPECT_EQ(link(i).Left(), 600) << "the smallest Left of the selection";
        EXPECT_TRUE(s().GetSelection(link(i))) << i;
        EXPECT_EQ(link(i).BackColor(), c().grpBorder[j].ForeColor()) << "its new surface's colours";
    }
    // The raw Tops are compared as stored, without converting between containers: gamma's 400 on
    // the surface is the smallest, so the column starts at 400 - 1 = 399.
    EXPECT_EQ(link(alpha).Top(), 399) << "one twip above the highest, in its own coordinates";
    // Each later row sits below the previous one by that row's step plus 30.
    EXPECT_EQ(link(beta).Top(), 399 + step(alpha) + 30);
    EXPECT_EQ(link(gamma).Top(), link(beta).Top() + step(beta) + 30);
    EXPECT_EQ(s().PicIcon[rec(gamma).IconIndex].Container(), &c().grpBorder[j]) << "icon follows";

    // Reversed, gamma now leads. The smallest Top is alpha's 399, so gamma lands at 398, which
    // means each sort raises the column by one more unit.
    main->mnuZtoA.Click();
    EXPECT_EQ(column({alpha, beta, gamma}), QStringList({"gamma", "beta", "Alpha"}));
    EXPECT_EQ(link(gamma).Top(), 398);
}

TEST_F(Arranging, AHiddenShortcutFirstInOrderAnchorsTheColumn)
{
    // "aaa" sorts first but is hidden. It still anchors the column: Top is the smallest Top 300
    // minus one, giving 299, Left is bbb's 1000 (the smallest), and it stays hidden.
    const int hidden = named("aaa", nullptr, 3000, 2000);
    link(hidden).setVisible(false);
    const int b = named("bbb", nullptr, 1000, 700);
    const int c2 = named("ccc", nullptr, 1500, 300);
    select({b, hidden, c2});
    main->mnuAtoZ.Click();
    EXPECT_EQ(link(hidden).Top(), 299);
    EXPECT_EQ(link(hidden).Left(), 1000);
    EXPECT_FALSE(link(hidden).Visible());
    // The hidden anchor's step still counts toward the position of the next row.
    EXPECT_EQ(link(b).Top(), 299 + step(hidden) + 30);
    EXPECT_EQ(link(c2).Top(), link(b).Top() + step(b) + 30);
}

TEST_F(Arranging, ALargeIconMakesTheGapBelowItAsTallAsTheIcon)
{
    const int anchor = named("anchor", nullptr, 1000, 500);
    const int big = named("big", nullptr, 5000, 5000);
    const int after = named("after", nullptr, 6000, 6000);
    // Size 12 calls for a large icon box, so MoveLinkIcon is rerun to resize the box before
    // stacking.
    ws.records().links.edit(big)->Size = 12;
    s().MoveLinkIcon(main->picBack, big);
    ASSERT_GT(s().PicIcon[rec(big).IconIndex].Height(), link(big).Height());
    select({after, big});
    // With true the selection is ordered by Top, so big (Top 5000) goes ahead of after (Top 6000),
    // even though after was selected first.
    s().StackSelectedLinks(link(anchor), true);
    EXPECT_EQ(link(big).Top(), 500 + step(anchor) + 30);
    // The gap below big is the height of its icon box, not of its label, plus 30.
    EXPECT_EQ(link(after).Top(), link(big).Top() + s().PicIcon[rec(big).IconIndex].Height() + 30);
    EXPECT_EQ(link(anchor).Top(), 500) << "the anchor never moves";
    EXPECT_FALSE(s().GetSelection(link(anchor))) << "nor does it need to be selected";
    EXPECT_EQ(tempSaves, 1);
    // The toolbar strip is expected to be showing once the stack is done.
    EXPECT_TRUE(TestAccess::toolbarStrip(s()).Visible());
}

TEST_F(Arranging, StackingByTopKeepsTheTopToBottomOrder)
{
    const int anchor = named("anchor", nullptr, 1000, 500);
    const int low = named("low", nullptr, 5000, 9000), high = named("high", nullptr, 7000, 3000);
    select({high, low}); // low is newest: without sorting it would come first
    s().StackSelectedLinks(link(anchor), true);
    EXPECT_LT(link(high).Top(), link(low).Top());
}

TEST_F(Arranging, ATooLongSelectionContinuesInANewColumn)
{
    const int k = add(3000, 2000);
    // Reshapes container k's body and updates its relative size; height is read back afterwards,
    // and every row must fit inside it.
    c().setBodyGeometry(k, 3000, 2000, 8000, 1500);
    TestAccess::SetObjectRelativeSize(c(), k);
    const double height = c().grpBorder[k].Height();
    const int anchor = named("anchor", &c().grpBorder[k], 400, 300);
    QList<int> rest;
    for (int n = 0; n < 8; ++n)
        rest << named(QString("item %1").arg(n), &c().grpBorder[k], 400, 400 + n);
    for (int i : rest)
        s().SetSelection(link(i), true);
    // Eight items under the anchor cannot all fit in the container's height, so the stack has to
    // wrap into further columns.
    s().StackSelectedLinks(link(anchor), false);

    // Columns are expected to be the widest selected label plus 500 apart.
    const double columnStep = TestAccess::GetSelectionMaxWidth(s()) + 500;
    // Columns of equal length, columnStep apart; each begun level with the anchor.
    double left = 400;
    for (int i : rest) {
        // No row may start lower than the container height minus one label height.
        EXPECT_LE(link(i).Top(), height - link(anchor).Height()) << i;
        // A change of Left marks a new column. It must be exactly one column step to the right and
        // begin at the anchor's Top 300, not below the anchor.
        if (link(i).Left() != left) {
            EXPECT_EQ(link(i).Left(), left + columnStep) << i;
            EXPECT_EQ(link(i).Top(), 300) << "a new column starts level with the anchor";
            left = link(i).Left();
        }
    }
    EXPECT_GT(left, 400) << "more than one column";
    // The first item sits directly under the anchor: 300 plus the anchor's step plus 30.
    EXPECT_EQ(link(rest[0]).Top(), 300 + step(anchor) + 30);
}

TEST_F(Arranging, WithOnlyTheAnchorNothingMovesButTheSaveRuns)
{
    // The anchor never counts as a shortcut to move, and here the hidden selected one is left at
    // 4000. With nothing left to move, the save still runs once.
    const int anchor = named("anchor", nullptr, 1000, 500);
    const int hidden = named("hidden", nullptr, 4000, 4000);
    link(hidden).setVisible(false);
    select({anchor, hidden});
    s().StackSelectedLinks(link(anchor), false);
    EXPECT_EQ(link(anchor).Top(), 500);
    EXPECT_EQ(link(hidden).Top(), 4000);
    EXPECT_EQ(tempSaves, 1);

    // picBack is not a shortcut label, so the call returns before it saves.
    s().StackSelectedLinks(main->picBack, false);
    EXPECT_EQ(tempSaves, 1) << "not a shortcut label: nothing at all";
}

TEST_F(Arranging, TheTwoLookupsOfTheTagMarker)
{
    // GetTopLinkInContainer starts from the given shortcut and only switches to another visible
    // one in the same container whose Top is strictly smaller. a (900) therefore gives b (500);
    // the level shortcut (500) keeps itself even though b has the same Top and a lower index; the
    // hidden one (100) and the one on the surface (50) are never chosen.
    const int k = add(3000, 2000);
    const int a = named("a", &c().grpBorder[k], 600, 900);
    const int b = named("b", &c().grpBorder[k], 600, 500);
    const int level = named("level", &c().grpBorder[k], 900, 500);
    const int higherHidden = named("hidden", &c().grpBorder[k], 600, 100);
    link(higherHidden).setVisible(false);
    const int elsewhere = named("elsewhere", nullptr, 600, 50);
    EXPECT_EQ(TestAccess::GetTopLinkInContainer(s(), a), b)
        << "the first of equal Tops in index order";
    EXPECT_EQ(TestAccess::GetTopLinkInContainer(s(), level), level)
        << "equal to its own Top: stays";
    EXPECT_EQ(TestAccess::GetTopLinkInContainer(s(), elsewhere), elsewhere);

    // FindLinkByIcon maps HoveredIcon back to the shortcut whose IconIndex matches. When nothing
    // matches, it returns one past Link.UBound().
    s().HoveredIcon = rec(level).IconIndex;
    EXPECT_EQ(TestAccess::FindLinkByIcon(s()), level);
    s().HoveredIcon = 999;
    EXPECT_EQ(TestAccess::FindLinkByIcon(s()), s().Link.UBound() + 1);
}

// Stacking redraws an icon box only when its drawing would change; one that something else has
// drawn on, or whose container changed colour, is drawn again.
TEST_F(Arranging, StackingKeepsEveryIconDrawn)
{
    const int k = add(3000, 2000);
    forms::PictureBox &inner = c().grpBorder[k];
    const int anchor = named("anchor", &inner, 400, 300);
    const int a = named("a", &inner, 400, 900), b = named("b", &inner, 400, 1500);
    select({a, b});
    forms::PictureBox &boxA = s().PicIcon[rec(a).IconIndex];
    forms::PictureBox &boxB = s().PicIcon[rec(b).IconIndex];
    // Samples the middle of a box, where a drawn icon differs from the plain background.
    const auto centre = [](forms::PictureBox &box) {
        return box.Point(box.ScaleWidth() / 2, box.ScaleHeight() / 2);
    };
    const qint32 drawnA = centre(boxA);
    ASSERT_NE(drawnA, inner.BackColor()) << "an icon or the stock page is drawn";

    s().StackSelectedLinks(link(anchor), false);
    // Painting B's background over its drawing means the second stack must notice the loss and
    // draw B again, even though B's position does not change.
    boxB.setBackColor(inner.BackColor()); // erases its drawing
    ASSERT_EQ(centre(boxB), inner.BackColor());
    s().StackSelectedLinks(link(anchor), false);
    EXPECT_EQ(centre(boxA), drawnA);
    EXPECT_EQ(centre(boxB), drawnA) << "drawn again";

    // A new inner colour for the container forces a redraw on the next stack, and the box takes
    // the new colour right up to its corner.
    c().setColors(k, 0x00FF00, c().records()[k].ForeColor);
    s().StackSelectedLinks(link(anchor), false);
    EXPECT_EQ(boxA.BackColor(), 0x00FF00) << "in its container's new colour";
    EXPECT_EQ(boxA.Point(0, 0), 0x00FF00);
}
