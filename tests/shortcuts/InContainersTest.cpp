/*
 * Drives mouse events on the workspace surface and on container titles through TestAccess, then
 * checks what happens to the shortcuts. A band dragged over the background selects the surface
 * shortcuts it covers, and Ctrl toggles them. A right click on a container's title lists its
 * visible shortcuts in a menu, and hovering the title shows them in a tooltip. Deleting a
 * container empties the shortcuts inside it. band() sends a mouse-down, a one-unit move, a move to
 * the end point and a mouse-up, in that order.
 */
#include "ShortcutTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Events.h"

namespace {

constexpr int Ctrl = forms::vbCtrlMask;

// The containers and the workspace surface with shortcuts in them.
class InContainers : public ShortcutTest {
protected:
    // A left drag over the workspace background.
    void band(QPointF from, QPointF to, int shift = 0)
    {
        TestAccess::picBack_MouseDown(*main, 1, shift, from.x(), from.y());
        TestAccess::picBack_MouseMove(*main, 1, shift, from.x() + 1, from.y() + 1);
        TestAccess::picBack_MouseMove(*main, 1, shift, to.x(), to.y());
        TestAccess::picBack_MouseUp(*main, 1, shift, to.x(), to.y());
    }
    bool selected(int j) { return s().GetSelection(s().Link[j]); }
};

TEST_F(InContainers, TheBackgroundBandSelectsTheShortcutsOnTheSurfaceAndCtrlToggles)
{
    const int a = addWeb("https://a.example/", nullptr, 2000, 2000);
    const int b = addWeb("https://b.example/", nullptr, 2500, 3000);
    const int outside = addWeb("https://c.example/", nullptr, 9000, 9000);
    const int box = add(12000, 1000);
    const int inBox = addWeb("https://d.example/", &c().grpBorder[box], 300, 600);

    // The band from 1000 to 6000 covers a (2000, 2000) and b (2500, 3000). inBox's coordinates
    // (300, 600) also fall inside the band, but it is left alone because it sits in a container,
    // not on the surface.
    band({1000, 1000}, {6000, 6000});
    EXPECT_TRUE(selected(a));
    EXPECT_TRUE(selected(b));
    EXPECT_FALSE(selected(outside));
    EXPECT_FALSE(selected(inBox));
    EXPECT_TRUE(TestAccess::toolbarStrip(s()).Visible());
    EXPECT_TRUE(s().Link[a].Visible()) << "the captions printed under the band are labels again";

    // A Ctrl band around b alone toggles b off and leaves a selected.
    band({2200, 2800}, {6000, 6000}, Ctrl); // around b only
    EXPECT_TRUE(selected(a));
    EXPECT_FALSE(selected(b));

    // A plain band that covers no shortcut clears the whole selection.
    band({8000, 8000}, {8500, 8500}); // a plain band elsewhere replaces the selection
    EXPECT_FALSE(selected(a));
}

TEST_F(InContainers, TheContainerMenuListsItsVisibleShortcutsByCaptionInIndexOrder)
{
    const int box = add(1000, 1000), other = add(6000, 1000);
    const int second = addWeb("https://second.example/", &c().grpBorder[box], 300, 1500);
    addWeb("https://elsewhere.example/", &c().grpBorder[other], 300, 600);
    const int first = addWeb("https://first.example/", &c().grpBorder[box], 300, 600);
    const int hidden = addWeb("https://hidden.example/", &c().grpBorder[box], 300, 2000);
    s().Link[hidden].setVisible(false);

    // Button 2 on the title opens the menu. Items follow index order, so second, created first, is
    // listed first; the hidden shortcut and the other container's shortcut are left out. The
    // Start-all item counts the 2 that remain.
    TestAccess::lblName_MouseDown(c(), box, 2, 0, 100, 100);
    forms::MenuArray &items = main->mnuConItem;
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0].Caption, s().Link[second].Caption());
    EXPECT_EQ(items[1].Caption, s().Link[first].Caption());
    EXPECT_TRUE(main->mnuConMenu.Visible);
    EXPECT_EQ(main->mnuStartAll.Caption, "&Start all shortcuts [2]");

    const int empty = add(11000, 1000);
    // A container with no shortcuts gets a single placeholder item, and the menu is not shown.
    TestAccess::lblName_MouseDown(c(), empty, 2, 0, 100, 100);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items[0].Caption, "[No Items]");
    EXPECT_FALSE(main->mnuConMenu.Visible);
}

TEST_F(InContainers, TheTitleTooltipNumbersTheShortcutsOfTheContainer)
{
    const int box = add(1000, 1000);
    const int j = addWeb("https://one.example/", &c().grpBorder[box], 300, 600);
    TestAccess::lblName_MouseMove(c(), box, 0, 0, 100, 100);
    const QString tip = c().lblName[box].ToolTipText();
    // After a rule of dashes, each shortcut appears on its own line, numbered from 1 and followed
    // by its caption.
    EXPECT_TRUE(tip.contains(QString(37, u'-') + "\r\n1. " + s().Link[j].Caption()))
        << qPrintable(tip);
}

// A deleted container takes its shortcuts with it: they are not written again.
TEST_F(InContainers, DeletingAContainerEmptiesItsShortcuts)
{
    const int box = add(1000, 1000);
    const int j = addWeb("https://gone.example/", &c().grpBorder[box], 300, 600);
    const int kept = addWeb("https://kept.example/", nullptr, 9000, 9000);
    // Deleting the container clears the path and hides the label of the shortcut inside it; the
    // shortcut on the surface keeps its path.
    c().DeleteContainer(box);
    EXPECT_TRUE(rec(j).LinkPath.isEmpty());
    EXPECT_FALSE(s().Link[j].Visible());
    EXPECT_EQ(rec(kept).LinkPath, "https://kept.example/");
}

} // namespace
