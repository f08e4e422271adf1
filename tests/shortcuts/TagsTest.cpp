/*
 * Tests the tag features through the shortcut form and the main menu: the marker beside a hovered
 * icon, its tooltip and clicks, the tags menu, and the tag filter that hides shortcuts and
 * containers. Tags builds tagged file shortcuts and can watch for the tags editor, cancelling it
 * as soon as it shows. TagFilter lays out four containers and shortcuts that a "Work" filter keeps
 * or drops. Steps drive the form through TestAccess event handlers and menu Click calls, then
 * check visibility, captions, geometry and colours.
 */
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Menu.h"
#include "shortcuts/frmEditLink.h"
#include "storage/ContainerFile.h"

#include <QTimer>
#include <functional>

using shortcuts::frmEditLink;

namespace {

// The visible captions of a menu's items.
QStringList captionsOf(const forms::MenuItem &menu)
{
    QStringList shown;
    // Separators are skipped along with hidden items, so the result compares as a plain list of
    // tags.
    for (const forms::MenuItem *item : menu.children())
        if (item->Visible && !item->isSeparator()) shown << item->Caption;
    return shown;
}

} // namespace

// Adds, over ShortcutTest, a maker of tagged shortcuts and a watcher that records each opening of
// the tags editor.
class Tags : public ShortcutTest {
protected:
    // A shortcut with these tags in holder, at (x, y).
    int tagged(const QString &tags, forms::Holder &holder, double x = 300, double y = 300)
    {
        const int i = addFile("/etc/hosts", &holder, x, y);
        // The tags are written straight into the link record, not through the editor.
        ws.records().links.edit(i)->Tags = tags;
        return i;
    }
    // Opens the tags editor's steps when it shows; counts the openings and their mode.
    void watchEditor()
    {
        // A zero-delay single shot runs at a later pass of the event loop, so it must be armed
        // before the click that opens the editor. If no frmEditLink is loaded by then, nothing is
        // recorded and the test's expected single opening fails.
        QTimer::singleShot(0, [this] {
            if (auto *f = static_cast<frmEditLink *>(forms::findLoadedForm("frmEditLink"))) {
                // FocusOnTags is noted per opening, so a list of one true means one opening, in
                // tags-only mode.
                editorTagsOnly << f->FocusOnTags;
                // Cancel leaves the tags unchanged and lets the click that opened the editor
                // return.
                f->cmdEditCancel_Click();
            }
        });
    }
    // One entry per opening seen by watchEditor, in order; tests clear it between clicks.
    QList<bool> editorTagsOnly;
};

TEST_F(Tags, TheMarkerStandsBesideTheIconInTheContainersColours)
{
    const int k = add(3000, 2000);
    // The table shows that a tagged marker takes the second colour as its back and the first as
    // its text. An untagged one is transparent, with the second colour as its text.
    c().setColors(k, 0x112233, 0x445566);
    const struct {
        const char *what;
        const char *tags;
        bool opaque;
        qint32 fore;
    } table[] = {
        {"tagged: the colours swapped", "Work", true, 0x112233},
        {"blanks count as tags", "   ", true, 0x112233},
        {"untagged: transparent", "", false, 0x445566},
    };
    for (const auto &t : table) {
        const int i = tagged(t.tags, c().grpBorder[k], 900, 600);
        // Each row's new shortcut sits at the same place, so the geometry checks repeat with the
        // same numbers.
        TestAccess::PicIcon_MouseMove(s(), i, 0, 0, 10, 10);
        const forms::Label &marker = TestAccess::tagButton(s());
        EXPECT_TRUE(marker.Visible()) << t.what;
        EXPECT_EQ(marker.Container(), &c().grpBorder[k]) << t.what;
        // A blanks-only list counts as tagged here, though splitting it yields no tags.
        EXPECT_EQ(marker.BackStyle() == forms::vbOpaque, t.opaque) << t.what;
        EXPECT_EQ(marker.ForeColor(), t.fore) << t.what;
        if (t.opaque) {
            EXPECT_EQ(marker.BackColor(), 0x445566) << t.what;
        }
        const forms::PictureBox &icon = s().PicIcon[i];
        // The marker sits 185 left of the icon (135 plus 50) and 50 above it (200 less 150). An
        // icon at Left 1000, Top 800 puts it at 815, 750.
        EXPECT_EQ(marker.Left(), icon.Left() - 135 - 50) << t.what;
        EXPECT_EQ(marker.Top(), icon.Top() - 200 + 150) << t.what;
        EXPECT_EQ(s().HoveredIcon, i);
    }
    // Back on the workspace surface when an icon there is hovered.
    const int onSurface = tagged("x", main->picBack);
    // Hovering an icon on picBack moves the marker out of the container onto the surface.
    TestAccess::PicIcon_MouseMove(s(), onSurface, 0, 0, 1, 1);
    EXPECT_EQ(TestAccess::tagButton(s()).Container(), &main->picBack);
}

TEST_F(Tags, NoMarkerWithTheOptionOffOrWhileAFilterIsOn)
{
    const int i = tagged("Work", main->picBack);
    // With the option off, the marker stays hidden.
    ws.options().set(workspace::Option::ShowShortcutTags, false);
    TestAccess::PicIcon_MouseMove(s(), i, 0, 0, 1, 1);
    EXPECT_FALSE(TestAccess::tagButton(s()).Visible());
    EXPECT_EQ(s().HoveredIcon, i) << "the hovered icon is still noted";

    ws.options().set(workspace::Option::ShowShortcutTags, true);
    // The option is on again, but an active filter also keeps the marker hidden.
    TestAccess::FilterByTag(s(), "Work");
    TestAccess::PicIcon_MouseMove(s(), i, 0, 0, 1, 1);
    EXPECT_FALSE(TestAccess::tagButton(s()).Visible());

    // The option is a menu check mark, saved at once.
    main->mnuShowShortcutTags.Click();
    // Starting from on, one click unchecks the item, and tempSaves counts a single save.
    EXPECT_FALSE(main->mnuShowShortcutTags.Checked);
    EXPECT_EQ(tempSaves, 1);
}

TEST_F(Tags, TheMarkersTooltipListsTheTags)
{
    // The tooltip quotes the list as stored, its outer blanks included, then the click hints, with
    // lines joined by CR LF.
    const int i = tagged(" Work,Mail ", main->picBack);
    TestAccess::PicIcon_MouseMove(s(), i, 0, 0, 1, 1);
    TestAccess::ImgLinkGroup_MouseMove(s(), 0, 0, 1, 1);
    EXPECT_EQ(TestAccess::tagButton(s()).ToolTipText(),
              "Tags:  Work,Mail \r\n\r\nLeft Click: Select\r\nRight Click: Edit Tags");
}

// Left on a tagged shortcut: its tags as a menu, each filtering; otherwise, and with the right
// button on a tagged one, the tags editor.
TEST_F(Tags, TheMarkersClicks)
{
    // This list has a blank, an empty token and a repeat. Its popup skips the empty token but
    // keeps the repeat, unlike the main tags menu.
    const int withTags = tagged("Work, Mail,,Work", main->picBack);
    const int without = tagged("", main->picBack, 3000, 300);
    QStringList shown;
    // While the popup is open, this records its visible captions and picks the second item,
    // "Mail".
    fakes.popupMenus.whileShown = [&](forms::MenuItem &menu) {
        shown = captionsOf(menu);
        main->mnuSubItem[1].Click();
    };
    TestAccess::PicIcon_MouseMove(s(), withTags, 0, 0, 1, 1);
    TestAccess::ImgLinkGroup_MouseUp(s(), forms::vbLeftButton, 0, 1, 1);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuTags");
    EXPECT_EQ(shown, QStringList({"Work", "Mail", "Work"})) << "duplicates stay";
    EXPECT_EQ(main->mnuSubItem.Count(), 1) << "the extra items live only while it is open";
    EXPECT_TRUE(TestAccess::tagFilterFrame(s()).Visible()) << "choosing a tag filters by it";
    EXPECT_EQ(TestAccess::tagFilterCaption(s()).Caption(), "  Tag: Mail  ");
    EXPECT_FALSE(TestAccess::tagButton(s()).Visible());
    EXPECT_TRUE(main->TimerHide.Enabled());
    // The filter is ended first, since a filter keeps the marker from showing on hover.
    TestAccess::UnhideAllTags(s());

    // Three clicks that open the editor rather than the menu: any click on an untagged shortcut,
    // and a right click on a tagged one.
    const std::tuple<int, int, const char *> clicks[] = {
        {without, forms::vbLeftButton, "left, no tags"},
        {without, forms::vbRightButton, "right, no tags: as a left click"},
        {withTags, forms::vbRightButton, "right, tagged"},
    };
    for (const auto &[i, button, what] : clicks) {
        editorTagsOnly.clear();
        TestAccess::PicIcon_MouseMove(s(), i, 0, 0, 1, 1);
        // Armed after the hover and before the click, as watchEditor needs.
        watchEditor();
        TestAccess::ImgLinkGroup_MouseUp(s(), button, 0, 1, 1);
        EXPECT_EQ(editorTagsOnly, QList<bool>({true})) << what;
        EXPECT_EQ(state.CurrentLink, i) << what;
    }
    // Still one popup: none of the three clicks showed the menu.
    EXPECT_EQ(fakes.popupMenus.popups.size(), 1u);
}

TEST_F(Tags, TheTagsMenuListsEveryTagOnceOrTheirAbsence)
{
    // The menu lists each tag once after its first item. "art" is dropped as part of "party", and
    // "Beta" stays because case counts.
    const int first = tagged(" alpha , beta,,gamma", main->picBack);
    tagged("party", main->picBack);
    tagged("art,Beta", main->picBack);
    tagged("", main->picBack);
    TestAccess::ShowMainMenu(*main);
    EXPECT_EQ(captionsOf(*main->mnuTagsItem[0].parent()).mid(1),
              QStringList({"alpha", "beta", "gamma", "party", "Beta"}));

    // With every list cleared, the rebuilt menu has only "[No Tags]".
    for (int i = 0; i < records.LinkCount; ++i)
        ws.records().links.edit(i)->Tags.clear();
    s().BuildTagsMenu();
    EXPECT_EQ(main->mnuTagsItem.Count(), 1);
    EXPECT_EQ(main->mnuTagsItem[0].Caption, "[No Tags]");
    main->mnuTagsItem[0].Click();
    EXPECT_FALSE(TestAccess::tagFilterFrame(s()).Visible()) << "[No Tags] filters nothing";
    EXPECT_TRUE(s().Link[first].Visible());
}

class TagFilter : public Tags {
protected:
    TagFilter()
    {
        // Four containers side by side. work holds kept and dropped shortcuts, play holds only a
        // dropped one, note holds none, and gone is deleted and hidden before any filter.
        work = add(1000, 1000);
        play = add(5000, 1000);
        note = add(9000, 1000);
        gone = add(13000, 1000);
        c().Group[gone].setVisible(false); // deleted before the filter
        ws.records().containers.edit(gone)->Deleted = true;
        // Each of these lists contains "Work" ignoring case, so the filter keeps them.
        kept = {tagged("work", c().grpBorder[work], 300, 900),
                tagged("Homework", c().grpBorder[work], 300, 500),
                tagged("WORKS,x", main->picBack, 2000, 8000)};
        // "play" lacks it, as do the two empty lists, one in work and one on the surface.
        dropped = {tagged("play", c().grpBorder[play]), tagged("", c().grpBorder[work], 300, 1300),
                   tagged("", main->picBack, 4000, 8000)};
        cleared = tagged("work", main->picBack, 6000, 8000);
        // The cleared shortcut would match "work", but its slot is emptied, so it stays hidden
        // during the filter and after.
        s().ClearLink(cleared);
        c().setColors(work, 0x010203, 0x040506);
    }
    int work = 0, play = 0, note = 0, gone = 0, cleared = 0;
    QList<int> kept, dropped;
};

TEST_F(TagFilter, AFilterHidesOtherShortcutsAndTheContainersItEmpties)
{
    // The filter empties this selection; kept[1] is the shortcut the frame is checked against
    // below.
    s().SetSelection(s().Link[kept[2]], true);
    state.CurrentLink = kept[1];
    TestAccess::FilterByTag(s(), "Work");
    for (int i : kept) {
        EXPECT_TRUE(s().Link[i].Visible()) << i;
        EXPECT_TRUE(s().PicIcon[i].Visible()) << i;
    }
    for (int i : dropped) {
        EXPECT_FALSE(s().Link[i].Visible()) << i;
        EXPECT_FALSE(s().PicIcon[i].Visible()) << i;
    }
    EXPECT_TRUE(c().Group[work].Visible());
    // play loses its only shortcut and note has none, so both are hidden and marked HiddenByTag,
    // while work keeps two.
    for (int g : {play, note}) {
        EXPECT_FALSE(c().Group[g].Visible()) << g;
        EXPECT_TRUE(c().records()[g].HiddenByTag) << g;
    }
    EXPECT_FALSE(c().records()[gone].HiddenByTag) << "a hidden container is left alone";
    EXPECT_TRUE(s().SelectedLinks.isEmpty());

    // The frame names the tag above the anchor, in its container's colours swapped.
    const forms::Label &anchor = s().Link[kept[1]];
    const forms::PictureBox &frame = TestAccess::tagFilterFrame(s());
    EXPECT_TRUE(frame.Visible());
    EXPECT_EQ(TestAccess::tagFilterCaption(s()).Caption(), "  Tag: Work  ");
    EXPECT_EQ(frame.Container(), &c().grpBorder[work]);
    EXPECT_EQ(frame.Left(), anchor.Left());
    // The frame sits 330 above the anchor: an anchor at Top 500 puts it at 170. Its width follows
    // the caption's.
    EXPECT_EQ(frame.Top(), anchor.Top() - 330);
    EXPECT_EQ(frame.Width(), TestAccess::tagFilterCaption(s()).Width());
    EXPECT_EQ(frame.BackColor(), 0x040506);
    EXPECT_EQ(TestAccess::tagFilterCaption(s()).ForeColor(), 0x010203);

    // A click on the frame (left button only) ends the filter.
    TestAccess::LblLinkGroup_MouseUp(s(), forms::vbRightButton, 0, 1, 1);
    EXPECT_TRUE(frame.Visible());
    TestAccess::LblLinkGroup_MouseUp(s(), forms::vbLeftButton, 0, 1, 1);
    EXPECT_FALSE(frame.Visible());
    for (int i : dropped) {
        EXPECT_TRUE(s().Link[i].Visible()) << i;
        EXPECT_TRUE(s().PicIcon[i].Visible()) << i;
    }
    EXPECT_FALSE(s().Link[cleared].Visible()) << "an emptied slot stays away";
    for (int g : {play, note}) {
        EXPECT_TRUE(c().Group[g].Visible()) << g;
        EXPECT_FALSE(c().records()[g].HiddenByTag) << g;
    }
    // gone was hidden before the filter and stays hidden after it ends.
    EXPECT_FALSE(c().Group[gone].Visible());
}

// Choosing another tag from the menu ends the filter first; "Show all" ends it.
TEST_F(TagFilter, TheMenusFilterAndShowAll)
{
    s().BuildTagsMenu();
    const QStringList items = captionsOf(*main->mnuTagsItem[0].parent()).mid(1);
    // Items follow the order the shortcuts were added. Empty lists add nothing, and the cleared
    // shortcut's "work" is already listed.
    ASSERT_EQ(items, QStringList({"work", "Homework", "WORKS", "x", "play"}));
    main->mnuTagsItem[4].Click(); // play
    EXPECT_FALSE(s().Link[kept[0]].Visible());
    EXPECT_TRUE(s().Link[dropped[0]].Visible());
    // Choosing x while play's filter is on ends that filter first, so play's container and
    // shortcut are hidden again.
    main->mnuTagsItem[3].Click(); // x
    EXPECT_TRUE(s().Link[kept[2]].Visible());
    EXPECT_FALSE(s().Link[dropped[0]].Visible()) << "play's shortcut is hidden by x";
    EXPECT_FALSE(c().Group[play].Visible());
    EXPECT_EQ(TestAccess::tagFilterCaption(s()).Caption(), "  Tag: x  ");
    main->mnuUnhideTags.Click();
    EXPECT_TRUE(c().Group[play].Visible());
    EXPECT_TRUE(s().Link[kept[0]].Visible());
    EXPECT_FALSE(TestAccess::tagFilterFrame(s()).Visible());
}

// A save while a filter is on writes every container as it is and leaves the screen alone.
TEST_F(TagFilter, ASaveDuringAFilterWritesTheHiddenContainersAndKeepsThemHidden)
{
    // Same names and shortcut counts before and after filtering show that hidden containers and
    // shortcuts are still collected.
    const QList<storage::ContainerFileData> unfiltered = c().collectContainers();
    TestAccess::FilterByTag(s(), "Work");
    const QList<storage::ContainerFileData> filtered = c().collectContainers();
    ASSERT_EQ(filtered.size(), unfiltered.size());
    for (qsizetype n = 0; n < filtered.size(); ++n) {
        EXPECT_EQ(filtered[n].name, unfiltered[n].name);
        EXPECT_EQ(filtered[n].links.size(), unfiltered[n].links.size()) << n;
    }
    EXPECT_FALSE(c().Group[play].Visible());
    EXPECT_FALSE(c().Group[note].Visible());
    EXPECT_TRUE(c().records()[play].HiddenByTag);
    const QList<storage::LinkRecord> onSurface = s().collectLinks(main->picBack);
    // The two on the surface are the "WORKS,x" shortcut and the dropped empty one; the cleared
    // slot is left out.
    EXPECT_EQ(onSurface.size(), 2) << "a hidden shortcut is written too, an emptied one not";
}

TEST_F(Tags, EditTagsOpensTheTagsOnlyEditor)
{
    // mnuTag acts on the current link, set directly here.
    state.CurrentLink = tagged("a", main->picBack);
    watchEditor();
    main->mnuTag.Click();
    EXPECT_EQ(editorTagsOnly, QList<bool>({true}));
}
