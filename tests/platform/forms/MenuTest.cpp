/*
 * Tests MenuTree, which builds a menu hierarchy from a flat table of MenuRow entries whose level
 * gives the nesting. It also tests the items, control arrays, caption display, pop-ups and greying
 * built from that table. sampleRows is the shared table: two top-level menus, a separator, an
 * array, a checked item with ampersands and a nested submenu. Items are found by name through
 * tree.item and arrays through tree.array. The pop-up test runs under testing_support::Fakes,
 * which records the request in popupMenus.
 */
#include "platform/forms/Menu.h"
#include "platform/system/DesktopServices.h"
#include "support/Fakes.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using forms::MenuRow;
using forms::MenuTree;

namespace {

// A row becomes a child of the nearest earlier row one level up, so mnuLeaf at level 2 goes under
// mnuSub. A nameless "-" caption is a separator, and isArray makes mnuTagsItem element 0 of an
// array.
std::vector<MenuRow> sampleRows()
{
    return {
        {.level = 0, .name = "mnuMain", .caption = "Main"},
        {.level = 1, .name = "mnuNew", .caption = "&Container", .keyText = "Ctrl+C"},
        {.level = 1, .caption = "-"},
        {.level = 1, .name = "mnuTagsItem", .caption = "[No Tags]", .isArray = true},
        {.level = 1, .name = "mnuAfter", .caption = "After"},
        {.level = 1, .name = "mnuShowTime", .caption = "Show &date && time", .checked = true},
        {.level = 1, .name = "mnuSub", .caption = "Sub"},
        {.level = 2, .name = "mnuLeaf", .caption = "Leaf"},
        {.level = 0, .name = "mnuOther", .caption = "Other", .visible = false},
    };
}

TEST(MenuTree, BuildsTheTreeFromTheTable)
{
    MenuTree tree(sampleRows());
    // Two level-0 rows give two top-level menus, and the six level-1 rows before mnuOther are
    // mnuMain's children, with the separator at index 1.
    ASSERT_EQ(tree.topLevel().size(), 2u);
    auto &main = tree.item("mnuMain");
    ASSERT_EQ(main.children().size(), 6u);
    EXPECT_TRUE(main.children()[1]->isSeparator());
    EXPECT_EQ(tree.item("mnuLeaf").parent(), &tree.item("mnuSub"));
    EXPECT_TRUE(tree.item("mnuShowTime").Checked);
    EXPECT_FALSE(tree.item("mnuOther").Visible);
    EXPECT_EQ(tree.item("mnuNew").KeyText, "Ctrl+C");
    // An unknown name throws std::out_of_range.
    EXPECT_THROW(tree.item("mnuMissing"), std::out_of_range);
}

TEST(MenuTree, CaptionsShowAmpersandsAsTheRunTimeDoes)
{
    struct Case {
        const char *caption;
        const char *shown;
    };
    // A single '&' is dropped and "&&" shows as one '&'; "&&&Both" reads as "&&" then "&B", giving
    // "&Both".
    const Case cases[] = {{"&Container", "Container"},
                          {"Show &date && time", "Show date & time"},
                          {"Ignore changes && restart", "Ignore changes & restart"},
                          {"[No Tags]", "[No Tags]"},
                          {"&&&Both", "&Both"}};
    for (const Case &c : cases) {
        forms::MenuItem item;
        item.Caption = c.caption;
        EXPECT_EQ(item.displayText(), QString(c.shown)) << c.caption;
    }
}

TEST(MenuTree, ArrayElementsLoadAfterTheLastAndClickWithTheirIndex)
{
    MenuTree tree(sampleRows());
    auto &tags = tree.array("mnuTagsItem");
    std::vector<int> clicked;
    tags.onClick = [&](int i) { clicked.push_back(i); };
    // Loaded elements go right after the highest element so far, ahead of mnuAfter. Count includes
    // element 0, so UBound 2 means Count 3.
    tags.Load(1).Caption = "one";
    tags.Load(2).Caption = "two";
    EXPECT_EQ(tags.UBound(), 2);
    EXPECT_EQ(tags.Count(), 3);
    EXPECT_EQ(tags[1].Caption, "one");
    auto &children = tree.item("mnuMain").children();
    ASSERT_GE(children.size(), 6u);
    EXPECT_EQ(children[2]->Caption, "[No Tags]");
    EXPECT_EQ(children[3]->Caption, "one");
    EXPECT_EQ(children[4]->Caption, "two");
    EXPECT_EQ(children[5]->Name, "mnuAfter");
    // The array's single onClick receives the index of the element clicked, element 0 included.
    tags[2].Click();
    tags[0].Click();
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
    EXPECT_EQ(&tags.Load(1), &tags[1]); // loading twice keeps the element
}

// A menu is refilled before it opens: loaded elements go again, element 0 stays, and the next
// load takes the freed place after the highest loaded element.
TEST(MenuTree, UnloadedArrayElementsLeaveTheirMenu)
{
    MenuTree tree(sampleRows());
    auto &tags = tree.array("mnuTagsItem");
    tags.Load(1).Caption = "one";
    tags.Load(2).Caption = "two";
    // Element 0 and an index never loaded cannot be unloaded and return false.
    EXPECT_FALSE(tags.Unload(0));
    EXPECT_FALSE(tags.Unload(5));
    // Unloads from the top down to element 1, each returning true.
    for (int k = tags.UBound(); k >= 1; --k)
        EXPECT_TRUE(tags.Unload(k)) << k;
    EXPECT_EQ(tags.UBound(), 0);
    EXPECT_EQ(tags.Count(), 1);
    EXPECT_FALSE(tags.exists(1));
    auto &children = tree.item("mnuMain").children();
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children[2]->Caption, "[No Tags]");
    EXPECT_EQ(children[3]->Name, "mnuAfter");
    // A reloaded element takes element 0's caption, not "one", and sits again at children index 3.
    EXPECT_EQ(tags.Load(1).Caption, "[No Tags]");
    EXPECT_EQ(children[3], &tags[1]);
}

TEST(MenuTree, PopupGoesThroughThePopupService)
{
    testing_support::Fakes fakes;
    MenuTree tree(sampleRows());
    // The pop-up is handed to the faked service with the menu and the default item by name, not
    // shown.
    forms::PopupMenu(tree.item("mnuMain"), &tree.item("mnuNew"));
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuMain");
    EXPECT_EQ(fakes.popupMenus.popups[0].defaultItem, "mnuNew");
}

// Greying is decided when a menu opens: a command wired after the tree was built enables its
// item from then on, wherever it shows.
TEST(MenuTree, AnItemWithoutACommandIsGreyedUntilOneIsWired)
{
    MenuTree tree(sampleRows());
    // Builds a fresh QMenu from mnuMain on each call and keeps the enabled non-separator actions.
    // The text before any tab is kept, so key text such as Ctrl+C is cut off and ampersands stay
    // raw.
    auto enabledActions = [&] {
        QMenu menu;
        forms::fillPopupMenu(&menu, tree.item("mnuMain"), nullptr);
        QStringList enabled;
        for (QAction *a : menu.actions())
            if (a->isEnabled() && !a->isSeparator()) enabled << a->text().section('\t', 0, 0);
        return enabled;
    };
    // With no handler wired, only Sub, which opens a submenu, is enabled.
    EXPECT_EQ(enabledActions(), QStringList({"Sub"}));

    tree.item("mnuNew").onClick = [] {};
    tree.array("mnuTagsItem").onClick = [](int) {};
    // One onClick on the array enables its element 0; mnuAfter and mnuShowTime still have none.
    EXPECT_EQ(enabledActions(), QStringList({"&Container", "[No Tags]", "Sub"}));

    tree.item("mnuNew").Enabled = false; // an item switched off stays off
    EXPECT_EQ(enabledActions(), QStringList({"[No Tags]", "Sub"}));
}

} // namespace
