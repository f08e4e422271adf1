/*
 * Tests detaching containers into frameless windows of their own and what those windows do. The
 * cases cover when detaching is refused, how each way of attaching restores the fold state, and
 * how the window copies the container's title, colours, note and shortcuts. They also cover how
 * shortcuts launch through the workspace, and how the hide timer docks the window at a screen edge
 * while the hotkey or a press reveals it. Timers are driven by calling their handlers directly,
 * and the pointer and the foreground window are faked.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "dragdrop/DragDrop.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "support/WaitFor.h"
#include "ui/TopmostRegistry.h"

#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

using containers::frmContainer;

// Gives the workspace window and its surface fixed offsets so each window's screen position can be
// traced: a container at Left 600 opens its window at 1500 + 120 + 600.
class Detaching : public ContainerTest {
protected:
    Detaching()
    {
        // The workspace surface lies 120 twips into its window; the window 1500 twips in.
        main->Move(1500, 900, 21000, 16000);
        main->picBack.Move(120, 120, 20000, 15000);
        state.Loading = false;
    }
    const containers::ContainerInfo &rec(int i) { return c().records()[i]; }
    frmContainer *window(int i) { return c().detachedWindow(i); }
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }
    // Nothing of the program under the pointer, another program in front.
    void pointerAway()
    {
        // A point far off every screen and no front window is the condition under which the hide
        // timer docks a window.
        fakes.cursor.position = {-1000, -1000};
        fakes.windows.front = nullptr;
    }
    // Runs the window's slide until it stops; the number of ticks.
    int slide(frmContainer &w)
    {
        int ticks = 0;
        // Capped at 200 ticks so that a slide that never stops ends with a wrong position instead
        // of hanging the test.
        while (w.TimerSlide.Enabled() && ticks < 200) {
            w.TimerSlide_Timer();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(Detaching, RefusedContainersStayAsTheyAre)
{
    struct Case {
        const char *what;
        bool capture;
        bool nestChild;
        bool deleteChild;
        bool refused;
    };
    // A child placed in the inner area blocks detaching only while CaptureContainers is on, and a
    // deleted child still blocks it. A refusal shows one message and leaves the group visible.
    const Case cases[] = {
        {"a plain container", true, false, false, false},
        {"nesting off: a held container does not count", false, true, false, false},
        {"nesting on: a held container refuses", true, true, false, true},
        {"a deleted child still lies in the inner area", true, true, true, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ws.options().set(workspace::Option::CaptureContainers, k.capture);
        fakes.msgBox.clear();
        const int n = add(600, 200);
        if (k.nestChild) {
            const int child = add(8000, 200);
            // The child is moved into n's inner area and placed at 100, 400 there, inside n's
            // body.
            c().moveContainerInto(child, c().innerArea(n));
            c().placeContainer(child, 100, 400);
            if (k.deleteChild) c().DeleteContainer(child);
        }
        c().DetachSelectedContainer(n);
        EXPECT_EQ(window(n) == nullptr, k.refused);
        EXPECT_EQ(rec(n).Detached, !k.refused);
        EXPECT_EQ(c().Group[n].Visible(), k.refused);
        if (k.refused) {
            ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
            EXPECT_EQ(fakes.msgBox.lastText(), "The option to detach containers that include "
                                               "other nested containers is currently not "
                                               "available");
            // The message box style and title expected for the refusal.
            EXPECT_EQ(fakes.msgBox.calls()[0].style, 4144);
            EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern");
            // After the refusal, the workspace's hide timer runs again.
            EXPECT_TRUE(main->TimerHide.Enabled());
        } else {
            EXPECT_TRUE(fakes.msgBox.calls().empty());
        }
    }
}

// Every way back to the workspace restores the fold state of the moment of detaching.
TEST_F(Detaching, AttachingBringsTheContainerBackAsItWasFoldedOrNot)
{
    // The four ways back are the window's + button released with the left button, the window menu,
    // the workspace's Attach All and clearing the workspace.
    const std::pair<const char *, std::function<void(frmContainer &)>> ways[] = {
        {"the + button", [](frmContainer &w) { w.lblClose_MouseUp(1, 0, 0, 0); }},
        {"the window menu", [](frmContainer &w) { w.mnuAttach.Click(); }},
        {"Attach All", [this](frmContainer &) { main->mnuAttachAll.Click(); }},
        {"clearing the workspace", [this](frmContainer &) { TestAccess::ClearWorkspace(c()); }},
    };
    for (const auto &[what, attach] : ways) {
        for (bool folded : {false, true}) {
            SCOPED_TRACE(std::string(what) + (folded ? ", folded" : ", open"));
            const int n = add(600, 200);
            // A left press on the fold button folds the container.
            if (folded) c().chkFold_MouseDown(n, 1, 0, 0, 0);
            ASSERT_EQ(TestAccess::isFolded(c(), n), folded);
            // OldHeight keeps the unfolded height while the container is folded, so it is the
            // height the container must have once detached.
            const double fullHeight = rec(n).OldHeight;

            c().DetachSelectedContainer(n);
            frmContainer *w = window(n);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Visible());
            EXPECT_EQ(w->GroupIndex, n);
            EXPECT_TRUE(rec(n).Detached);
            EXPECT_EQ(rec(n).FoldedOnDetach, folded);
            EXPECT_FALSE(c().Group[n].Visible());
            EXPECT_FALSE(TestAccess::isFolded(c(), n)) << "it leaves open";
            EXPECT_EQ(c().Group[n].Height(), fullHeight);

            attach(*w);
            EXPECT_EQ(window(n), nullptr);
            EXPECT_FALSE(rec(n).Detached);
            // Clearing the workspace removes the container, so its visibility and fold state prove
            // nothing; only the window and the record are checked.
            if (std::string(what) == "clearing the workspace") continue;
            EXPECT_TRUE(c().Group[n].Visible());
            EXPECT_EQ(TestAccess::isFolded(c(), n), folded);
        }
    }
}

// Attach All closes every window at once and shows their containers; the closed windows are
// deleted one at a time after the command, so that the workspace answers the next key first.
TEST_F(Detaching, AttachAllDeletesTheClosedWindowsAfterwards)
{
    // A QPointer turns null once its widget is deleted, which lets the test see when the deferred
    // deletions happen.
    std::vector<QPointer<QWidget>> windows;
    for (int k = 0; k < 3; ++k) {
        const int n = add(600 + 3000 * k, 200);
        c().DetachSelectedContainer(n);
        ASSERT_NE(window(n), nullptr);
        windows.emplace_back(window(n)->widget());
    }
    main->mnuAttachAll.Click();
    for (const QPointer<QWidget> &w : windows) {
        // Right after the command, every window must still exist but be hidden; the wait below
        // sees them deleted later.
        ASSERT_TRUE(w) << "deleted during the command";
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_TRUE(testing_support::waitFor(
        [&] {
            return std::none_of(windows.begin(), windows.end(), [](auto &w) { return bool(w); });
        },
        testing_support::kLoadedMachineMs));
}

TEST_F(Detaching, TheWindowCopiesTitleColoursAndSizeAndLiesWhereTheContainerLay)
{
    const int n = add(600, 200);
    c().setName(n, "Tools");
    // The first call sets the fore colour and keeps the back; the second sets the back and keeps
    // the new fore. The window therefore shows 0x00FFFF on the title and + label and 0x112233 on
    // the border.
    c().setColors(n, c().records()[n].BackColor, 0x00FFFF);
    c().setColors(n, 0x112233, c().records()[n].ForeColor);
    c().Group[n].setBackColor(0x445566);
    c().DetachSelectedContainer(n);
    frmContainer &w = *window(n);
    EXPECT_EQ(w.lblName.Caption(), "Tools");
    EXPECT_EQ(w.lblName.ForeColor(), 0x00FFFF);
    EXPECT_EQ(w.lblClose.ForeColor(), 0x00FFFF);
    EXPECT_EQ(w.GroupBorder.BackColor(), 0x112233);
    EXPECT_EQ(w.BackColor(), 0x445566);
    // The window is 30 twips larger than the rest size each way, and the + label sits 350 twips in
    // from the container's right edge.
    EXPECT_EQ(w.Width(), rec(n).OldWidth + 30);
    EXPECT_EQ(w.Height(), rec(n).OldHeight + 30);
    EXPECT_EQ(w.lblClose.Left(), rec(n).OldWidth - 350);
    // The workspace window's Left, the surface's offset in it, the container's Left.
    EXPECT_EQ(w.Left(), 1500 + 120 + 600);
    EXPECT_EQ(w.Top(), 900 + 120 + 200);
    // A frameless tool window: no title bar, no taskbar button.
    EXPECT_TRUE(w.AlwaysOnTop());
    EXPECT_EQ(w.widget()->windowType(), Qt::Tool);
    EXPECT_TRUE(w.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(Detaching, APositionOfZeroOnOneAxisIsKept)
{
    // Each requested point comes back unchanged, including 0 on one axis and a negative Left.
    const std::pair<QPoint, QPoint> cases[] = {
        {{0, 700}, {0, 700}},
        {{900, 0}, {900, 0}},
        {{-40, 2000}, {-40, 2000}},
    };
    for (const auto &[asked, placed] : cases) {
        const int n = add(600, 200);
        c().DetachContainer(n, asked.x(), asked.y());
        ASSERT_NE(window(n), nullptr);
        EXPECT_EQ(QPoint(window(n)->Left(), window(n)->Top()), placed) << asked.x();
    }
}

TEST_F(Detaching, ANoteShownComesOutAloneSizedFromTheContainer)
{
    const int n = add(600, 200);
    // A shortcut lying under the shown note must not be copied: the window takes only the note.
    addShortcut(n, "/tmp/under the note.txt", 300, 600);
    c().txtNote[n].setText("first\r\nsecond");
    ws.records().containers.edit(n)->NoteShown = true;
    const double width = c().Group[n].Width(), height = c().Group[n].Height();
    c().DetachSelectedContainer(n);
    frmContainer &w = *window(n);
    EXPECT_TRUE(w.txtNote.Visible());
    EXPECT_EQ(w.txtNote.Text(), "first\r\nsecond");
    EXPECT_TRUE(w.txtNote.Locked());
    // The window's note is read-only and is 190 twips narrower and 480 twips shorter than the
    // container's body.
    EXPECT_EQ(w.txtNote.Width(), width - 190);
    EXPECT_EQ(w.txtNote.Height(), height - 480);
    EXPECT_TRUE(rec(n).NoteOn);
    EXPECT_EQ(w.windowLinkCount(), 0);
    EXPECT_FALSE(w.Link[0].Visible());
}

TEST_F(Detaching, OnlyShownNamedShortcutsOfTheContainerAreCopiedInIndexOrder)
{
    const int n = add(600, 200);
    const int other = add(8000, 200);
    // The shortcuts are added as a, then one in another container, then a hidden one, then b. Only
    // a and b belong to the window, as its links 0 and 1.
    const int a = addShortcut(n, "/tmp/a.txt", 300, 500);
    addShortcut(other, "/tmp/elsewhere.txt", 300, 500);
    const int hidden = addShortcut(n, "/tmp/hidden.txt", 300, 800);
    const int b = addShortcut(n, "/tmp/b.txt", 300, 1100);
    s().Link[hidden].setVisible(false);
    ws.records().links.edit(b)->Color = 0x0000FF;
    ws.records().links.edit(b)->Tags = "work";
    // With colour -1 the copy of a takes the border's fore colour, while b's explicit 0x0000FF is
    // kept.
    ws.records().links.edit(a)->Color = -1;

    c().DetachSelectedContainer(n);
    frmContainer &w = *window(n);
    ASSERT_EQ(w.windowLinkCount(), 2);
    EXPECT_EQ(w.windowLinks()[0].LinkPath, "/tmp/a.txt");
    EXPECT_EQ(w.windowLinks()[1].LinkPath, "/tmp/b.txt");
    EXPECT_EQ(w.windowLinks()[1].Tags, "work");
    EXPECT_EQ(w.Link.UBound(), 1);
    // Each copy keeps the caption and the place of the workspace shortcut it came from.
    for (const auto &[k, j] : {std::pair{0, a}, std::pair{1, b}}) {
        EXPECT_TRUE(w.Link[k].Visible());
        EXPECT_TRUE(w.PicIcon[k].Visible());
        EXPECT_EQ(w.Link[k].Caption(), s().Link[j].Caption());
        EXPECT_EQ(w.Link[k].Left(), s().Link[j].Left());
        EXPECT_EQ(w.Link[k].Top(), s().Link[j].Top());
        EXPECT_EQ(w.PicIcon[k].Left(), s().PicIcon[j].Left());
    }
    EXPECT_EQ(w.Link[0].ForeColor(), c().grpBorder[n].ForeColor());
    EXPECT_EQ(w.Link[1].ForeColor(), 0x0000FF);
}

TEST_F(Detaching, AShortcutOfTheWindowStartsThroughTheWorkspaceAndPutsTheWindowAway)
{
    const int n = add(600, 200);
    addShortcut(n, dataPath(), 300, 500);
    // The window's right part sticks out of the 19200-twip screen, so after the launch it docks on
    // the right strip.
    c().DetachContainer(n, 19200 - 1000, 2000); // its right part beyond the screen
    frmContainer &w = *window(n);
    ws.options().set(workspace::Option::DblClick, false);

    // A left press selects the window's link in the shortcuts module's lookup but adds nothing to
    // the workspace's list of selected links.
    w.Link_MouseDown(0, 1, 0, 10, 10);
    EXPECT_TRUE(s().GetSelection(w.Link[0]));
    EXPECT_TRUE(s().SelectedLinks.isEmpty()) << "the window keeps its own selection";
    // With DblClick off, the release launches the link through the workspace's launcher and
    // records it as the global link. It also clears the selection and docks the window.
    w.Link_MouseUp(0, 1, 0, 10, 10);
    EXPECT_EQ(fakes.launcher.opened, QStringList{dataPath()});
    EXPECT_EQ(s().GlobalLink.LinkPath, dataPath());
    EXPECT_FALSE(s().GetSelection(w.Link[0]));
    EXPECT_EQ(w.Left(), 19200 - 120) << "docked at once, without sliding";

    // With double-click launching a release only selects.
    ws.options().set(workspace::Option::DblClick, true);
    // With DblClick on, the release launches nothing; only the double click opens the link a
    // second time.
    w.Link_MouseUp(0, 1, 0, 10, 10);
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
    w.Link_DblClick(0);
    EXPECT_EQ(fakes.launcher.opened.size(), 2);
}

// The window's copy of a shortcut keeps its kind: an address typed without a scheme opens as
// a web page, as it does from the workspace.
TEST_F(Detaching, AWebShortcutStartsFromTheWindowAsFromTheWorkspace)
{
    const int n = add(600, 200);
    // AddURL places the new shortcut at the last click, 300 by 500, inside the container's border.
    state.LastClickX = 300;
    state.LastClickY = 500;
    QString address = QStringLiteral("www.example.org");
    s().AddURL(address, QString(), c().grpBorder[n]);
    c().DetachContainer(n, 3000, 2000);
    frmContainer &w = *window(n);
    ws.options().set(workspace::Option::DblClick, false);
    controlinput::click(w.Link[0], 30, 30);
    EXPECT_TRUE(fakes.msgBox.calls().empty()) << fakes.msgBox.lastText().toStdString();
    EXPECT_EQ(fakes.launcher.opened, QStringList{"http://www.example.org"});
}

TEST_F(Detaching, RightPressesOpenTheWindowMenuOrTheShortcutMenu)
{
    const int n = add(600, 200);
    addShortcut(n, "/tmp/a.txt", 300, 500);
    c().DetachSelectedContainer(n);
    frmContainer &w = *window(n);
    // Button 2 is the right button. A right press on the title and a right release on the inner
    // area both show the window menu. A right press on a link shows the shortcut menu and also
    // selects the link.
    w.lblName_MouseDown(2, 0, 10, 10);
    w.GroupBorder_MouseUp(2, 0, 10, 10);
    w.Link_MouseDown(0, 2, 0, 10, 10);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 3u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuMain");
    EXPECT_EQ(fakes.popupMenus.popups[1].menu, "mnuMain");
    EXPECT_EQ(fakes.popupMenus.popups[2].menu, "mnuLink");
    EXPECT_TRUE(s().GetSelection(w.Link[0]));
    // A press on the inner area unselects it.
    w.GroupBorder_MouseDown(2, 0, 10, 10);
    EXPECT_FALSE(s().GetSelection(w.Link[0]));
}

TEST_F(Detaching, CloseAndDeleteAsksWhenDeletionsAreConfirmed)
{
    struct Case {
        const char *what;
        bool confirm;
        int answer;
        bool deleted;
    };
    // Without confirmation the window closes at once. With confirmation, Yes closes it, while No
    // leaves the window open and its record detached.
    const Case cases[] = {
        {"no confirmation", false, 0, true},
        {"confirmed with Yes", true, sys::vbYes, true},
        {"No keeps the window", true, sys::vbNo, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        state.ConfirmDelete = k.confirm;
        fakes.msgBox.clear();
        if (k.confirm) fakes.msgBox.answer(k.answer);
        const int n = add(600, 200);
        c().DetachSelectedContainer(n);
        frmContainer *w = window(n);
        const int saves = finalSaves + tempSaves;
        w->mnuCloseAndDelete.Click();
        // The question is asked only when ConfirmDelete is set, with the style and title checked
        // below.
        ASSERT_EQ(fakes.msgBox.calls().size(), k.confirm ? 1u : 0u);
        if (k.confirm) {
            EXPECT_EQ(fakes.msgBox.lastText(),
                      "Close detached container and delete it from the workspace?");
            EXPECT_EQ(fakes.msgBox.calls()[0].style, 4148);
            EXPECT_EQ(fakes.msgBox.calls()[0].title, "Close & Delete");
        }
        // The container files are saved in every case, even when No keeps the window.
        EXPECT_GT(finalSaves + tempSaves, saves) << "the container files are rewritten";
        EXPECT_EQ(window(n) == nullptr, k.deleted);
        EXPECT_EQ(rec(n).Detached, !k.deleted);
        // The container stays hidden on the workspace whether the window closes or stays.
        EXPECT_FALSE(c().Group[n].Visible());
        // A window kept by No gets its hide timer running again.
        EXPECT_TRUE(w->TimerHide.Enabled() || k.deleted);
    }
}

TEST_F(Detaching, DetachFromTheMenuTakesEverySelectedContainer)
{
    const int a = add(600, 200), b = add(5000, 200), d = add(10000, 200);
    // a and d are selected and b is only current. The menu command takes all three and clears the
    // bold that marks their selection.
    c().SelectGroup(a);
    c().SelectGroup(d);
    state.CurrentContainer = b;
    main->mnuDetachContainer.Click();
    for (int i : {a, b, d}) {
        ASSERT_NE(window(i), nullptr) << i;
        EXPECT_FALSE(c().lblName[i].FontBold()) << i;
    }
    EXPECT_EQ(window(b)->Left(), 1500 + 120 + 5000);
}

// With "Drag to detach" on, a container dropped well beyond the workspace opens in a window.
TEST_F(Detaching, AContainerDraggedFarOutOfTheWorkspaceIsDetached)
{
    const int n = add(600, 200);
    const double width = c().Group[n].Width();
    // The container is placed 600 twips beyond the surface's left edge. It is kept inside while
    // the option is off and detached once the option is on.
    ws.options().set(workspace::Option::DragToDetach, false);
    c().placeContainer(n, -width - 600, 300);
    ws.dragDrop().KeepInsideContainer(c().Group[n]);
    EXPECT_EQ(window(n), nullptr);

    ws.options().set(workspace::Option::DragToDetach, true);
    c().placeContainer(n, -width - 600, 300);
    ws.dragDrop().KeepInsideContainer(c().Group[n]);
    ASSERT_NE(window(n), nullptr);
    // The window lands with its right edge on the surface's left edge, at 1500 + 120 - width, and
    // keeps the Top of 300.
    EXPECT_EQ(window(n)->Left(), 1500 + 120 - width);
    EXPECT_EQ(window(n)->Top(), 900 + 120 + 300);
}

TEST_F(Detaching, TheWindowDocksAtItsEdgeAndTheHotkeyBringsItBack)
{
    const int n = add(600, 200);
    // The window's right part lies beyond the 19200-twip screen, so the hide timer picks the right
    // edge.
    c().DetachContainer(n, 19200 - 1000, 2000);
    frmContainer &w = *window(n);
    const double W = w.Width();
    pointerAway();

    w.TimerHide_Timer();
    // DockWhere holds 2 for this right-edge case, and the slide ends on the wide strip at 19200 -
    // 120.
    EXPECT_EQ(w.DockWhere, 2);
    EXPECT_GT(slide(w), 0);
    EXPECT_EQ(w.Left(), 19200 - 120);
    EXPECT_TRUE(main->IsWindowDocked(w));
    EXPECT_TRUE(ui::isRegisteredOnTop(&w)) << "on top again at the end of the slide";

    TestAccess::ShowDetachedForHotkey(*main);
    // The hotkey pulls the window out until 200 twips of it remain beyond the right edge.
    // JustUsedHotKey stays set until the next dock clears it.
    EXPECT_EQ(w.Left(), 19200 - W + 200);
    EXPECT_TRUE(w.JustUsedHotKey);
    w.TimerHide_Timer();
    slide(w);
    EXPECT_EQ(w.Left(), 19200 - 120);
    EXPECT_FALSE(w.JustUsedHotKey);

    // A press on the strip brings it back as well.
    w.GroupBorder_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(w.Left(), 19200 - W + 200);
}

TEST_F(Detaching, TheWindowStaysWhileThePointerIsOnTheProgramOrInsideTheScreen)
{
    const int n = add(600, 200);
    // Left -500 puts the window partly beyond the left edge, so only the pointer or the front
    // window keeps it from docking.
    c().DetachContainer(n, -500, 2000);
    frmContainer &w = *window(n);
    // The pointer over the window.
    fakes.cursor.position = w.widget()->mapToGlobal(QPoint(5, 5));
    w.TimerHide_Timer();
    EXPECT_FALSE(w.TimerSlide.Enabled());
    // The window in front.
    pointerAway();
    fakes.windows.front = w.widget();
    w.TimerHide_Timer();
    EXPECT_FALSE(w.TimerSlide.Enabled());
    // Without sliding it jumps, with the narrow strip as set.
    fakes.windows.front = nullptr;
    ws.options().set(workspace::Option::AnimateDock, false);
    ws.options().set(workspace::Option::WideDockingBorderDetached, false);
    w.TimerHide_Timer();
    // With animation off, the hide timer jumps at once, and the narrow strip leaves 40 twips on
    // the screen.
    EXPECT_EQ(w.Left(), 40 - w.Width());

    const int inside = add(5000, 200);
    c().DetachContainer(inside, 3000, 3000);
    window(inside)->TimerHide_Timer();
    // A window wholly inside the screen neither moves nor starts a slide.
    EXPECT_EQ(window(inside)->Left(), 3000);
    EXPECT_FALSE(window(inside)->TimerSlide.Enabled());
}

// The window manager moves the window after the press; where it leaves the window is the
// container's detached position, also when the press came on the docked strip.
TEST_F(Detaching, ADragByTheBodyRecordsWhereTheUserLeavesTheWindow)
{
    const int n = add(600, 200);
    // The window opens already on the right strip, so the press must first bring it out.
    c().DetachContainer(n, 19200 - 120, 2000);
    frmContainer &w = *window(n);
    ASSERT_TRUE(main->IsWindowDocked(w));
    EXPECT_EQ(rec(n).DetachedX, 19200 - 120) << "where the window opened";
    w.GroupBorder_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(w.Left(), 19200 - w.Width() + 200) << "out of the edge first";
    // 400 by 300 pixels are 6000 by 4500 twips at 15 twips a pixel. The record follows the move
    // event, which arrives later, hence the wait.
    w.widget()->move(400, 300);
    EXPECT_TRUE(testing_support::waitFor([&] { return rec(n).DetachedX == 400 * 15; }, 3000));
    EXPECT_EQ(rec(n).DetachedY, 300 * 15);
}

} // namespace
