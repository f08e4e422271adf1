/*
 * Checks which items of the main form's mnuLink menu show when a container's title or inner area
 * is pressed. The result depends on the container's kind: plain, folder (a CopyPath) or RSS. It
 * also depends on the Lock option and on whether the shortcut form's items were set up last.
 * shown() collects the names of the visible menu children and popups() counts the menus the fakes
 * have popped up, so each press is judged by the visible set and by one more popup. The expected
 * sets are common joined with folderItems or rssItems through with().
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"

#include <set>

namespace {

using Names = std::set<QString>;

class ContainerMenu : public ContainerTest {
protected:
    // The items of the item menu that show.
    Names shown()
    {
        Names names;
        // Only direct children of mnuLink with Visible set are counted; submenu contents are not.
        for (const forms::MenuItem *item : main->mnuLink.children())
            if (item->Visible) names.insert(item->Name);
        return names;
    }
    // Counts every popup so far, so a test compares it with the count taken before a press.
    int popups() const { return static_cast<int>(fakes.popupMenus.popups.size()); }
};

// What every container menu shows, then what each kind adds.
const Names common = {"mnuDetachContainer",  "mnuLinkSelect",      "mnuLinkDelete",
                      "mnuContainerColors",  "mnuSep87",           "mnuSetContainerSize",
                      "mnuSetContainerLeft", "mnuSetContainerTop", "mnuSep3",
                      "mnuLinkEdit"};
const Names folderItems = {"mnuOpenFolder", "mnuRefreshFolder", "mnuRefreshOnExpand",
                           "mnuSepCopyPath"};
const Names rssItems = {"mnuSepRSS", "mnuRSSRefreshSelected", "mnuRSSOpenWebsite", "mnuRSSCopyURL",
                        "mnuRSSResetIcon"};

// a is taken by value, so the shared sets are left unchanged.
Names with(Names a, const Names &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

TEST_F(ContainerMenu, EachKindOfContainerShowsItsOwnItems)
{
    struct Case {
        const char *kind;
        QString copyPath;
        bool rss, refreshOnExpand;
        Names expected;
    };
    // Each case adds a fresh container at (600, 200), so the cases don't share records.
    const Case cases[] = {
        {"plain", "", false, false, common},
        {"folder link", "/home/user/Documents", false, true, with(common, folderItems)},
        {"folder link, no refresh on expand", "/tmp", false, false, with(common, folderItems)},
        {"rss", "https://example.org/feed", true, false, with(common, rssItems)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        const int n = add(600, 200);
        ws.records().containers.edit(n)->CopyPath = k.copyPath;
        ws.records().containers.edit(n)->IsRSS = k.rss;
        ws.records().containers.edit(n)->RefreshOnExpand = k.refreshOnExpand;
        // The shortcut form was open before.
        ws.shortcuts().SetLinkMenuItems(true);
        // The shortcut form's items were set up just before, so the press must replace them with
        // the container's items.
        const int before = popups();
        // Button 2 is the right button; a right press opens the menu.
        TestAccess::lblName_MouseDown(c(), n, 2, 0, 100, 100);
        EXPECT_EQ(shown(), k.expected);
        EXPECT_EQ(main->mnuLinkEdit.Caption, "Rename");
        // Refresh stays enabled for every kind, even though its item shows only for RSS.
        EXPECT_TRUE(main->mnuRSSRefreshSelected.Enabled);
        // The refresh-on-expand check mark is tested only for folder links.
        if (!k.copyPath.isEmpty() && !k.rss) {
            EXPECT_EQ(main->mnuRefreshOnExpand.Checked, k.refreshOnExpand);
        }
        ASSERT_EQ(popups(), before + 1);
        EXPECT_EQ(fakes.popupMenus.popups.back().menu, "mnuLink");
        EXPECT_EQ(state.CurrentContainer, n);
        EXPECT_TRUE(ws.gesture().MenuForContainer);
        // DragAnchorX stays 0 because a right press does not start a move.
        EXPECT_EQ(ws.gesture().DragAnchorX, 0) << "a right press prepares no move";
    }
}

TEST_F(ContainerMenu, TheShortcutFormShowsOnlyTheShortcutItems)
{
    ws.shortcuts().SetLinkMenuItems(true);
    const Names expected = {"mnuStartSelected",
                            "mnuStartAllWithTag",
                            "mnuSepStartShortcuts",
                            "mnuLinkSelect",
                            "mnuCopy",
                            "mnuLinkDelete",
                            "mnuSep3",
                            "mnuAtoZ",
                            "mnuZtoA",
                            "mnuSepLink2",
                            "mnuLargeIcons",
                            "mnuSmallIcons",
                            "mnuSizeLink",
                            "mnuLinkReset",
                            "mnuSepLink",
                            "mnuTag",
                            "mnuOpenFileLocation",
                            "mnuRelativePath",
                            "mnuLinkMakeExclusive",
                            "mnuSepLink3",
                            "mnuLinkEdit"};
    EXPECT_EQ(shown(), expected);
    // The shortcut form's setup disables the RSS refresh item.
    EXPECT_FALSE(main->mnuRSSRefreshSelected.Enabled);
}

// Without shortcuts a locked container offers nothing: the lock sign shows, no menu opens and
// nothing flashes.
TEST_F(ContainerMenu, ALockedContainerWithoutShortcutsOpensNoMenu)
{
    const int n = add(3000, 2000);
    ws.records().containers.edit(n)->CopyPath = "/tmp";
    const forms::WinColor rim = c().Group[n].BackColor();
    ws.options().set(workspace::Option::Lock, true);
    TestAccess::lblName_MouseDown(c(), n, 2, 0, 100, 100);
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(main->ImgLock.Visible());
    // The lock sign goes 300 above the container's top: 2000 - 300 = 1700.
    EXPECT_EQ(main->ImgLock.Top(), 2000 - 300);
    EXPECT_EQ(c().Group[n].BackColor(), rim);
    // Only the separator and the edit item are left visible.
    EXPECT_EQ(shown(), Names({"mnuSep3", "mnuLinkEdit"}));
}

TEST_F(ContainerMenu, TheShortcutsListIsEmptiedBeforeEveryPopup)
{
    const int n = add();
    // Leftover captions from an earlier popup, including a second loaded item.
    main->mnuConItem[0].Caption = "Mail";
    main->mnuConItem.Load(1).Caption = "Notes";
    TestAccess::lblName_MouseDown(c(), n, 2, 0, 100, 100);
    // The press unloads the extra items, leaving item 0 with the empty-list caption.
    EXPECT_EQ(main->mnuConItem.UBound(), 0);
    EXPECT_EQ(main->mnuConItem[0].Caption, "[No Items]");
    EXPECT_FALSE(main->mnuConMenu.Visible) << "no shortcuts, no submenu";
}

TEST_F(ContainerMenu, APressInTheInnerAreaMakesTheContainerCurrentAndPlacesNewItemsThere)
{
    const int a = add(600, 200), b = add(5000, 200);
    // Set so that the press can be seen to clear it.
    TestAccess::gesture(ws).LastClickOnBackground = true;
    TestAccess::grpBorder_MouseDown(c(), a, 1, 0, 1234.5, 987);
    EXPECT_EQ(state.CurrentContainer, a);
    // The fractional X is kept as given.
    EXPECT_EQ(state.LastClickX, 1234.5f);
    EXPECT_EQ(state.LastClickY, 987.f);
    EXPECT_FALSE(ws.gesture().LastClickOnBackground);
    EXPECT_TRUE(ws.containers().shrinkBackSuspended());
    EXPECT_EQ(popups(), 0);

    // The right button opens the same menu as the title.
    TestAccess::grpBorder_MouseDown(c(), b, 2, 0, 400, 500);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(state.CurrentContainer, b);
    EXPECT_EQ(state.LastClickX, 400.f);
    EXPECT_EQ(shown(), common);

    // An RSS container's area only becomes current.
    ws.records().containers.edit(a)->IsRSS = true;
    c().TimerSuspendShrink.onTimer(); // the hold of an earlier press ends
    TestAccess::gesture(ws).LastClickOnBackground = true;
    // A right press on an RSS container's inner area only makes it current and records the click.
    // It pops no menu and leaves LastClickOnBackground set.
    TestAccess::grpBorder_MouseDown(c(), a, 2, 0, 10, 20);
    EXPECT_EQ(state.CurrentContainer, a);
    EXPECT_EQ(state.LastClickX, 10.f);
    EXPECT_TRUE(ws.gesture().LastClickOnBackground);
    EXPECT_FALSE(ws.containers().shrinkBackSuspended());
    EXPECT_EQ(popups(), 1);
}

TEST_F(ContainerMenu, ADoubleClickInTheInnerAreaShrinksTheHoverOpenedContainerBack)
{
    const int n = add(600, 200);
    c().picShrink_MouseDown(n, 1, 0, 1, 1);
    c().ShrinkBackContainer();                           // the pointer has left the button
    TestAccess::picShrink_MouseMove(c(), n, 0, 0, 1, 1); // opened by hovering
    ASSERT_FALSE(TestAccess::isShrunk(c(), n));
    // A left press in the inner area suspends the shrink-back, so the next ShrinkBackContainer
    // leaves the container open.
    TestAccess::grpBorder_MouseDown(c(), n, 1, 0, 500, 500); // holds the shrink-back off
    c().ShrinkBackContainer();
    ASSERT_FALSE(TestAccess::isShrunk(c(), n));
    // The double-click shrinks the container at once and ends the hold.
    c().grpBorder_DblClick(n);
    EXPECT_TRUE(TestAccess::isShrunk(c(), n));
    EXPECT_FALSE(ws.containers().shrinkBackSuspended());
}

} // namespace
