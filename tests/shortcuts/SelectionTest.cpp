/*
 * Tests the shortcut selection: how a selected label is drawn, the SelectedLinks list that records
 * it, the measurements taken over it, and the commands and mouse presses that change it. The
 * fixture gives the workspace surface fixed colours so the selected look, which swaps a surface's
 * back and fore colours, can be checked exactly. SetSelection both repaints a label and updates
 * the list, but GetSelection reads only the paint, and some tests depend on the two differing.
 * Press tests drive Link_MouseDown with the click mode and lock options set through ws.options()
 * and read the popup the fake menu recorded.
 */
#include "feeds/Feeds.h"
#include "shortcuts/ShortcutTest.h"
#include "support/TestAccess.h"

#include "core/containers/ContainerGeometry.h"

namespace {

// Distinct back and fore colours so that a swap is visible.
constexpr qint32 SurfaceBack = 0x112233, SurfaceFore = 0x445566;

} // namespace

class Selection : public ShortcutTest {
protected:
    Selection()
    {
        main->picBack.setBackColor(SurfaceBack);
        main->picBack.setForeColor(SurfaceFore);
    }
    forms::Label &link(int i) { return s().Link[i]; }
    // Goes through SetSelection, which paints the label and updates the list.
    void select(int i, bool on = true) { s().SetSelection(link(i), on); }
    // The selection from position 1 (newest) to the last.
    QList<int> listed()
    {
        QList<int> out;
        // SelectedLinks counts from 1, and position 1 holds the most recently selected key.
        for (int p = 1; p <= s().SelectedLinks.Count(); ++p)
            out << s().SelectedLinks.Item(p);
        return out;
    }
    // A container whose inner area has its own colours.
    int coloredContainer()
    {
        const int k = add(6000, 3000);
        // Colours differ from the workspace's so each table row can tell which surface supplied
        // the look.
        c().setColors(k, 0x0000AA, 0x00BB00);
        return k;
    }
};

TEST_F(Selection, TheSelectedLookIsTheReverseOfTheSurfacesColours)
{
    const int k = coloredContainer();
    const struct {
        const char *what;
        forms::Holder *holder;
        qint32 back, fore;
        // -1 means the record has no colour of its own and the label's text follows its surface's
        // fore colour.
        qint32 recordColor;
        qint32 unselectedText;
    } table[] = {
        {"on the workspace, following the surface", &main->picBack, SurfaceBack, SurfaceFore, -1,
         SurfaceFore},
        {"on the workspace, own colour", &main->picBack, SurfaceBack, SurfaceFore, 0x0A0B0C,
         0x0A0B0C},
        {"in a container, following it", &c().grpBorder[k], 0x0000AA, 0x00BB00, -1, 0x00BB00},
        {"in a container, own colour", &c().grpBorder[k], 0x0000AA, 0x00BB00, 0x123456, 0x123456},
    };
    for (const auto &t : table) {
        const int i = addFile("/etc/hosts", t.holder);
        ws.records().links.edit(i)->Color = t.recordColor;
        select(i);
        // Selected: opaque, with the surface's fore colour as background and its back colour as
        // text, whatever the record colour is.
        EXPECT_EQ(link(i).BackStyle(), forms::vbOpaque) << t.what;
        EXPECT_EQ(link(i).BackColor(), t.fore) << t.what;
        EXPECT_EQ(link(i).ForeColor(), t.back) << t.what;
        EXPECT_TRUE(s().GetSelection(link(i))) << t.what;
        select(i, false);
        // Unselected: transparent again, with text in the record's colour, or the surface's fore
        // colour when the record holds -1.
        EXPECT_EQ(link(i).BackStyle(), forms::vbTransparent) << t.what;
        EXPECT_EQ(link(i).BackColor(), t.back) << t.what;
        EXPECT_EQ(link(i).ForeColor(), t.unselectedText) << t.what;
        EXPECT_FALSE(s().GetSelection(link(i))) << t.what;
    }
    // None of these selection changes touches the feeds' hovered headline, which stays -1.
    EXPECT_EQ(TestAccess::HoveredHeadline(ws.feeds()), -1);
}

TEST_F(Selection, TheListIsNewestFirstWithoutDuplicates)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
    select(a);
    select(b);
    select(d);
    EXPECT_EQ(listed(), QList<int>({d, b, a}));
    select(a);
    // Selecting a listed key again removes its old entry before inserting it at the front, so a
    // appears once.
    EXPECT_EQ(listed(), QList<int>({a, d, b})) << "selecting again moves it to the front";
    select(d, false);
    EXPECT_EQ(listed(), QList<int>({a, b}));
    select(d, false);
    // Unselecting a key that is not listed leaves the list unchanged.
    EXPECT_EQ(listed(), QList<int>({a, b})) << "a missing key is ignored";
    // Keys are the slot numbers as decimal strings.
    EXPECT_EQ(s().SelectedLinks.Key(1), QString::number(a));
}

TEST_F(Selection, ADetachedWindowsLabelTakesTheLookButNeverTheList)
{
    const int i = addFile("/etc/hosts");
    select(i);
    // A separate holder named like a container's inner area, standing for a detached window's
    // surface.
    forms::PictureBox area(*main, QStringLiteral("GroupBorder"));
    area.setBackColor(0x000010);
    area.setForeColor(0x001000);
    forms::Label copy(area, QStringLiteral("Link"));
    copy.setIndex(i); // the window's copy of the same slot number
    // The unselected text colour for this copy comes from GlobalLink's record rather than the
    // workspace record of slot i.
    s().GlobalLink.Color = 0x0F0F0F;

    s().SetSelection(copy, true);
    EXPECT_EQ(copy.BackStyle(), forms::vbOpaque);
    EXPECT_EQ(copy.BackColor(), 0x001000);
    EXPECT_EQ(copy.ForeColor(), 0x000010);
    s().SetSelection(copy, false);
    EXPECT_EQ(copy.ForeColor(), 0x0F0F0F) << "the window's record gives the colour";
    EXPECT_EQ(listed(), QList<int>({i})) << "the workspace's list is untouched";
}

// The look decides: a label redrawn by other code counts as unselected and stays listed.
TEST_F(Selection, GetSelectionReadsTheLookAlone)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd");
    select(a);
    select(b);
    // Repainting a as transparent bypasses SetSelection, so a stays in the list.
    link(a).setBackStyle(forms::vbTransparent);
    EXPECT_FALSE(s().GetSelection(link(a)));
    state.CurrentLink = b;
    // With false the current shortcut b is kept, and a is not drawn selected, so nothing is
    // unselected, the result is false and both keys stay listed.
    EXPECT_FALSE(s().UnselectAllLinks(false)) << "b is current, a not drawn selected";
    EXPECT_EQ(listed(), QList<int>({b, a}));
}

TEST_F(Selection, UnselectAllKeepsTheCurrentShortcutOnlyWhenAsked)
{
    const struct {
        const char *what;
        bool all;
        bool selectAny;
        bool result;
        bool currentStays;
    } table[] = {
        {"all including the current one", true, true, true, false},
        {"all but the current one", false, true, true, true},
        {"nothing selected", true, false, false, false},
    };
    for (const auto &t : table) {
        const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
        if (t.selectAny)
            for (int i : {a, b, d})
                select(i);
        state.CurrentLink = b;
        // The result tells whether anything was unselected; with nothing selected it is false.
        EXPECT_EQ(s().UnselectAllLinks(t.all), t.result) << t.what;
        // The current shortcut b survives in the list only when all is false.
        EXPECT_EQ(listed(), t.currentStays ? QList<int>{b} : QList<int>{}) << t.what;
        EXPECT_FALSE(s().GetSelection(link(a))) << t.what;
        EXPECT_EQ(s().GetSelection(link(b)), t.currentStays) << t.what;
        // Clears everything before the next row adds three new shortcuts.
        s().UnselectAllLinks(true);
    }
}

TEST_F(Selection, MeasurementsOfTheSelection)
{
    // With nothing selected the minimum left starts at 100000, the maximum width at 0 and the
    // topmost at slot 0.
    EXPECT_EQ(TestAccess::GetSelectionMinLeft(s()), 100000);
    EXPECT_EQ(TestAccess::GetSelectionMaxWidth(s()), 0);
    EXPECT_EQ(s().GetSelectionTopmost(), 0);

    // Half-twip lefts test the rounding: 3000.5 rounds to 3000 and 2500.5 to 2500.
    const int a = addFile("/etc/hosts", nullptr, 3000.5, 900);
    const int b = addFile("/etc/a much longer caption here", nullptr, 5000, 400);
    const int d = addFile("/etc/group", nullptr, 2500.5, 400);
    const int hidden = addFile("/etc/passwd", nullptr, 7000, 100);
    link(hidden).setVisible(false);
    select(a);
    select(b);
    select(d);
    EXPECT_EQ(TestAccess::GetSelectionMinLeft(s()), 2500) << "rounded, halves to even";
    EXPECT_EQ(TestAccess::GetSelectionMaxWidth(s()), containers::roundLong(link(b).Width()));
    // b and d share Top 400 and b was selected first, so b wins; a at 900 lies lower.
    EXPECT_EQ(s().GetSelectionTopmost(), b) << "of equal Tops the oldest selected one";
    select(hidden);
    // hidden at Top 100 beats 400 although its label is invisible.
    EXPECT_EQ(s().GetSelectionTopmost(), hidden) << "hidden labels count too";
}

TEST_F(Selection, RemoveUnderlinesSparesTheOneUnderThePointer)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
    for (int i : {a, b, d})
        link(i).setFontUnderline(true);
    // The first argument is the slot to spare; -1 spares none.
    s().RemoveUnderlines(b, s().Link);
    EXPECT_FALSE(link(a).FontUnderline());
    EXPECT_TRUE(link(b).FontUnderline());
    EXPECT_FALSE(link(d).FontUnderline());
    s().RemoveUnderlines(-1, s().Link);
    EXPECT_FALSE(link(b).FontUnderline());
}

TEST_F(Selection, ALaunchUnselectsItsShortcutAndStartSelectedGoesOldestFirst)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd"), d = addFile("/etc/group");
    select(a);
    select(b);
    state.CurrentLink = d; // right-clicked: joins the selection as its newest member
    main->mnuStartSelected.Click();
    // Launches follow the list from its oldest end: a, b, then the right-clicked d.
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts", "/etc/passwd", "/etc/group"}));
    EXPECT_TRUE(listed().isEmpty()) << "each launch unselects its shortcut";
    EXPECT_FALSE(s().GetSelection(link(d)));
}

TEST_F(Selection, CommandsOnTheRightClickedShortcutSelectItFirst)
{
    const int a = addFile("/etc/hosts"), b = addFile("/etc/passwd");
    select(a);
    // The right-clicked b is not selected, so the command adds it at the front before asking, and
    // a No answer does not undo that.
    state.CurrentLink = b;
    fakes.msgBox.answer(sys::vbNo);
    main->mnuRelativePath.Click();
    EXPECT_EQ(listed(), QList<int>({b, a}));

    state.CurrentLink = a;
    main->mnuOpenFileLocation.Click();
    EXPECT_EQ(listed(), QList<int>({b, a})) << "already selected: it keeps its place";
}

namespace {
constexpr int Sh = forms::vbShiftMask, Ct = forms::vbCtrlMask, Al = forms::vbAltMask;
}

// The press on shortcut P while shortcut B is selected, in every mode that decides something.
TEST_F(Selection, ThePressDecidesBetweenSelectingMenusAndNothing)
{
    // Single and Double name the click mode, set through Option::DblClick.
    enum Mode { Single, Double };
    const struct {
        const char *what;
        Mode mode;
        int button;
        int shift;
        bool locked;
        bool pressedSelected;
        bool pressedAfter, otherAfter;
        // Name of the popup menu shown, or empty when none was.
        const char *popup;
        bool toolbar, lockSign;
    } table[] = {
        {"double: plain press selects it alone", Double, 1, 0, false, false, true, false, "", false,
         false},
        {"double: plain press on a selected one unselects it, keeps the rest", Double, 1, 0, false,
         true, false, true, "", false, false},
        {"double: Ctrl toggles in and shows the toolbar", Double, 1, Ct, false, false, true, true,
         "", true, false},
        {"double: Shift toggles in, no toolbar", Double, 1, Sh, false, false, true, true, "", false,
         false},
        {"double: Ctrl+Shift toggles out", Double, 1, Ct | Sh, false, true, false, true, "", false,
         false},
        {"single: plain press drops the rest but selects nothing", Single, 1, 0, false, false,
         false, false, "", false, false},
        {"single: plain press on a selected one keeps all", Single, 1, 0, false, true, true, true,
         "", false, false},
        {"single: Ctrl toggles in and shows the toolbar", Single, 1, Ct, false, false, true, true,
         "", true, false},
        {"single: Ctrl toggles out", Single, 1, Ct, false, true, false, true, "", false, false},
        {"single: Shift changes nothing", Single, 1, Sh, false, false, false, true, "", false,
         false},
        {"single: Alt changes nothing", Single, 1, Al, false, true, true, true, "", false, false},
        {"double: right press on an unselected one empties the selection", Double, 2, 0, false,
         false, false, false, "mnuLink", false, false},
        {"double: right press on a selected one keeps it", Double, 2, 0, false, true, true, true,
         "mnuLink", false, false},
        {"single: right press on an unselected one empties the selection", Single, 2, 0, false,
         false, false, false, "mnuLink", false, false},
        {"single: Ctrl+right press keeps the selection", Single, 2, Ct, false, false, false, true,
         "mnuLink", false, false},
        {"locked: a right press shows only the lock sign and the unlock menu", Single, 2, 0, true,
         false, false, true, "UnlockMenu", false, true},
        {"locked, double: the plain press has already dropped the rest", Double, 2, 0, true, false,
         false, false, "UnlockMenu", false, true},
        {"locked: a left press still selects", Double, 1, 0, true, false, true, false, "", false,
         false},
        {"locked: Ctrl selects and shows the lock sign instead of the toolbar", Single, 1, Ct, true,
         false, true, true, "", false, true},
    };
    // other is selected before every press and shows what happens to the rest of the selection.
    const int other = addFile("/etc/passwd", nullptr, 1000, 400);
    const int pressed = addFile("/etc/hosts", nullptr, 1000, 900);
    for (const auto &t : table) {
        // Resets selection, toolbar, lock sign, recorded popups and both options so each row
        // starts alike.
        s().UnselectAllLinks(true);
        s().hideToolbarStrip();
        main->ImgLock.setVisible(false);
        fakes.popupMenus.popups.clear();
        ws.options().set(workspace::Option::DblClick, t.mode == Double);
        ws.options().set(workspace::Option::Lock, t.locked);
        select(other);
        if (t.pressedSelected) select(pressed);

        TestAccess::Link_MouseDown(s(), pressed, t.button, t.shift, 120, 60);
        EXPECT_EQ(s().GetSelection(link(pressed)), t.pressedAfter) << t.what;
        EXPECT_EQ(s().GetSelection(link(other)), t.otherAfter) << t.what;
        const QString popup =
            fakes.popupMenus.popups.empty() ? QString() : fakes.popupMenus.popups.back().menu;
        EXPECT_EQ(popup, QString::fromLatin1(t.popup)) << t.what;
        if (popup == "mnuLink") {
            // The link menu opens with the properties entry as its default item.
            EXPECT_EQ(fakes.popupMenus.popups.back().defaultItem, "mnuLinkEdit") << t.what;
        }
        EXPECT_EQ(TestAccess::toolbarStrip(s()).Visible(), t.toolbar) << t.what;
        EXPECT_EQ(main->ImgLock.Visible(), t.lockSign) << t.what;
        // Every press, whatever else it decides, makes the pressed shortcut current and records it
        // as the gesture's pressed link.
        EXPECT_EQ(state.CurrentLink, pressed) << t.what;
        EXPECT_EQ(ws.gesture().PressedLink, pressed) << t.what;
    }
}

TEST_F(Selection, ThePressRemembersWhatADragAndTheItemMenuNeed)
{
    const int k = add(3000, 2000);
    const int i = addFile("/etc/hosts", &c().grpBorder[k], 1500.5, 700.5);
    // Starts from no current container and the container-menu flag set, so the press is seen
    // changing both.
    state.CurrentContainer = -1;
    TestAccess::gesture(ws).MenuForContainer = true;
    TestAccess::Link_MouseDown(s(), i, 1, 0, 100.5, 30.4);
    EXPECT_EQ(state.CurrentContainer, k);
    EXPECT_FALSE(ws.gesture().MenuForContainer);
    // The press offset 100.5 rounds to 100 with halves to even; 30.4 rounds down to 30.
    EXPECT_EQ(ws.gesture().DragAnchorX, 100) << "halves to even";
    EXPECT_EQ(ws.gesture().DragAnchorY, 30);
    // The label's position 1500.5, 700.5 is rounded the same way into the drag start.
    EXPECT_EQ(s().DragStartLeft, 1500);
    EXPECT_EQ(s().DragStartTop, 700);

    const int web = addWeb("https://example.org/", &c().grpBorder[k]);
    ws.records().links.edit(web)->Exclusive = "mail";
    // Copy is hidden first so the later press on a file shortcut must show it again.
    main->mnuCopy.Visible = false;
    TestAccess::Link_MouseDown(s(), web, 2, 0, 10, 10);
    // A right press adapts the menu captions; the tagged web shortcut offers removal of its tag.
    EXPECT_EQ(main->mnuLinkEdit.Caption, "&Properties");
    EXPECT_EQ(main->mnuLinkMakeExclusive.Caption, "Remove Mark on &Launch...");
    EXPECT_FALSE(main->mnuCopy.Visible) << "no Copy for a web address";
    TestAccess::Link_MouseDown(s(), i, 2, 0, 10, 10);
    EXPECT_EQ(main->mnuLinkMakeExclusive.Caption, "Mark on &Launch...");
    EXPECT_TRUE(main->mnuCopy.Visible);
}

TEST_F(Selection, AReleaseInSingleClickModeStillLaunchesThePressedShortcut)
{
    ws.options().set(workspace::Option::DblClick, false);
    const int i = addFile("/etc/hosts");
    TestAccess::Link_MouseDown(s(), i, 1, 0, 10, 10);
    // In single-click mode the release runs LinkClick, which launches the shortcut the press
    // recorded.
    s().LinkClick(i, *main);
    EXPECT_EQ(fakes.launcher.opened, QStringList{"/etc/hosts"});
}

TEST_F(Selection, SelectAllTakesTheLastPressedPlace)
{
    const int k = add(3000, 2000);
    const int inside = addFile("/etc/hosts", &c().grpBorder[k], 600, 300);
    const int hidden = addFile("/etc/group", &c().grpBorder[k], 600, 700);
    link(hidden).setVisible(false);
    const int outside = addFile("/etc/passwd", nullptr, 9000, 500);

    // With the last press not on the background and k current, Select All acts on container k.
    TestAccess::gesture(ws).LastClickOnBackground = false;
    state.CurrentContainer = k;
    c().chkFold_MouseDown(k, 1, 0, 1, 1); // folded: the command opens it
    main->mnuSelectAll.Click();
    EXPECT_TRUE(c().foldButtons()[k].Visible()) << "unfolded";
    // Newest first: inside was selected before hidden, following ascending index order.
    EXPECT_EQ(listed(), QList<int>({hidden, inside})) << "hidden shortcuts too, in index order";
    EXPECT_TRUE(TestAccess::toolbarStrip(s()).Visible());
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Container(), &c().grpBorder[k]);

    // A press on a shortcut leaves the last press on the background as it was.
    s().UnselectAllLinks(true);
    TestAccess::gesture(ws).LastClickOnBackground = true;
    // A Ctrl press on a shortcut leaves LastClickOnBackground true, so the next Select All takes
    // the workspace surface.
    TestAccess::Link_MouseDown(s(), inside, 1, Ct, 5, 5);
    s().UnselectAllLinks(true);
    main->mnuSelectAll.Click();
    // Only outside lies on the workspace surface.
    EXPECT_EQ(listed(), QList<int>({outside}));
    EXPECT_EQ(TestAccess::toolbarStrip(s()).Container(), &main->picBack);
}

TEST_F(Selection, SelectAllOpensAShrunkContainerAndKeepsItOpen)
{
    const int k = add(3000, 2000);
    const int inside = addFile("/etc/hosts", &c().grpBorder[k], 600, 300);
    // Shrinking the container shows its shrunk face in place of the open container.
    c().picShrink_MouseDown(k, 1, 0, 1, 1);
    ASSERT_TRUE(c().shrunkFaces()[k].Visible());
    TestAccess::gesture(ws).LastClickOnBackground = false;
    state.CurrentContainer = k;
    main->mnuSelectAll.Click();
    EXPECT_FALSE(c().shrunkFaces()[k].Visible());
    // Select All opens it fully without recording it as the expanded container, so it stays open
    // afterwards.
    EXPECT_EQ(state.ExpandedContainer, -1);
    EXPECT_EQ(listed(), QList<int>({inside}));
}

TEST_F(Selection, SelectAllOfAContainerWithItsNoteShownDoesNothing)
{
    const int k = add(3000, 2000);
    addFile("/etc/hosts", &c().grpBorder[k], 600, 300);
    TestAccess::gesture(ws).LastClickOnBackground = false;
    state.CurrentContainer = k;
    // A shown note blocks the container's Select All; clearing it lets the same command select the
    // one shortcut.
    ws.records().containers.edit(k)->NoteShown = true;
    main->mnuConSelectAll.Click();
    EXPECT_TRUE(listed().isEmpty());
    ws.records().containers.edit(k)->NoteShown = false;
    main->mnuConSelectAll.Click();
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(Selection, UnselectAllClearsShortcutsContainersAndTheToolbar)
{
    const int k = add(3000, 2000), j = add(9000, 2000);
    const int a = addFile("/etc/hosts", &c().grpBorder[k], 600, 300);
    const int b = addFile("/etc/passwd");
    // Container j is selected, its name bold, to check the command clears containers too.
    c().SelectGroup(j);
    select(a);
    select(b);
    link(b).setVisible(false);
    // The toolbar is shown so the command is seen hiding it.
    s().ShowLinkToolbar(main->picBack);
    main->mnuUnselectAll.Click();
    EXPECT_FALSE(s().GetSelection(link(a)));
    EXPECT_FALSE(s().GetSelection(link(b))) << "hidden ones too";
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(c().lblName[j].FontBold());
    EXPECT_FALSE(TestAccess::toolbarStrip(s()).Visible());
}

TEST_F(Selection, InvertTakesEveryShortcutOrEveryVisibleContainer)
{
    const int k = add(3000, 2000), j = add(9000, 2000), gone = add(3000, 8000);
    const int a = addFile("/etc/hosts", &c().grpBorder[k], 600, 300);
    const int b = addFile("/etc/passwd", &c().grpBorder[j], 600, 300);
    const int hidden = addFile("/etc/group");
    link(hidden).setVisible(false);
    select(a);

    // With MenuForContainer false Invert works on shortcuts: every shortcut flips, in any
    // container and hidden or not.
    TestAccess::gesture(ws).MenuForContainer = false;
    main->mnuLinkSelect.Click();
    EXPECT_FALSE(s().GetSelection(link(a)));
    EXPECT_TRUE(s().GetSelection(link(b))) << "other containers too";
    EXPECT_TRUE(s().GetSelection(link(hidden))) << "hidden ones too";
    EXPECT_FALSE(TestAccess::toolbarStrip(s()).Visible());

    // gone is hidden and marked deleted, and the container inversion must skip it.
    c().Group[gone].setVisible(false);
    ws.records().containers.edit(gone)->Deleted = true;
    c().SelectGroup(j);
    // With MenuForContainer true Invert flips the visible containers: k becomes selected, j
    // unselected, and shortcuts stay as they were.
    TestAccess::gesture(ws).MenuForContainer = true;
    main->mnuLinkSelect.Click();
    EXPECT_TRUE(c().lblName[k].FontBold());
    EXPECT_FALSE(c().lblName[j].FontBold());
    EXPECT_FALSE(c().lblName[gone].FontBold()) << "a hidden container is left alone";
    EXPECT_TRUE(s().GetSelection(link(b))) << "shortcuts are left alone";
}
