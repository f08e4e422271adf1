/*
 * Checks which command each key combination runs by calling Form_KeyDown directly with a key code
 * and a modifier mask. Before each call, the fixture sets whether a note has focus and which
 * shortcut is being dragged. Every menu item named "mnu…" has its click replaced by a recorder
 * that logs its name, and docking is detected from the window's position. The tests cover Ctrl,
 * Alt, Shift, plain and multi-modifier keys, the current shortcut's keys and the quick search
 * panel. The last tests send real Qt key events, to check that a key reaches the dispatcher once
 * and does not travel on from the search box.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"

#include "platform/forms/Events.h"
#include "shortcuts/Shortcuts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

using namespace forms::vk;

namespace {
// Short names for the modifier masks, combined with | into the shift argument, as in C | S.
constexpr int S = forms::vbShiftMask, C = forms::vbCtrlMask, A = forms::vbAltMask;
// Each F key is derived from F1 on the assumption that the codes run in order. F12 is taken from
// forms::vk as it stands.
constexpr int F2 = F1 + 1, F3 = F1 + 2, F4 = F1 + 3, F5 = F1 + 4, F6 = F1 + 5, F7 = F1 + 6,
              F8 = F1 + 7, F9 = F1 + 8, F10 = F1 + 9, F11 = F1 + 10;
constexpr int Numpad5 = Numpad0 + 5;
} // namespace

// Every command a key can reach is recorded by name: the menu items through their Click,
// docking by the window's move to its edge.
class KeyCommands : public WorkspaceTest {
protected:
    // The state the key handler reads besides the key: whether a note has the focus, and the
    // shortcut being dragged (-1 for none).
    struct World {
        bool note = false;
        int dragged = -1;
    };

    KeyCommands()
    {
        // The commands are replaced by recorders: each slot is emptied before it is wired again.
        for (const auto &item : main->menus.all())
            if (item->Name.startsWith("mnu")) {
                item->onClick = nullptr;
                // The name is captured by value, so each recorder logs its own item's name after
                // the loop has moved on.
                item->onClick = [this, name = item->Name] { calls << name; };
            }
    }

    // Presses the key in world w; returns the commands it ran, docking included.
    QStringList press(int key, int shift)
    {
        // Cleared first, so the result holds only what this one press ran.
        calls.clear();
        main->NoteHasFocus = w.note;
        ws.dragDrop().DraggedLink = w.dragged;
        main->DockWhere = 3;
        // Each press starts from the same position and size. A Top equal to 40 minus Height
        // afterwards can therefore only come from this key's docking move.
        main->Move(3000, 3000, 10065, 5265);
        int code = key;
        main->Form_KeyDown(code, shift);
        QStringList ran = calls;
        // Docking is no menu item, so it is added to the list under its own name.
        if (main->Top() == 40 - main->Height()) ran << "HideToDockedEdge";
        return ran;
    }

    World w;
    QStringList calls;
};

TEST_F(KeyCommands, CtrlKeysRunTheirMenuCommands)
{
    const std::pair<int, const char *> table[] = {
        {'S', "mnuRSSSearch"},   {'E', "mnuAddRSS"},        {'W', "mnuAddLink"},
        {'F', "mnuAddFileLink"}, {'D', "mnuAddFolderLink"}, {'P', "mnuAddPicture"},
        {'V', "mnuPaste"},       {'A', "mnuSelectAll"},     {'R', "mnuAddReminder"},
        {'U', "mnuUnselectAll"}, {'C', "mnuNew"},           {'L', "mnuLock"},
        {F1, "mnuShrinkAll"},    {F2, "mnuFoldAll"},        {F3, "mnuAttachAll"},
        {'N', "mnuNewNote"},
    };
    for (const auto &[key, command] : table)
        EXPECT_EQ(press(key, C), QStringList({command})) << key;
    // Ctrl with any of these keys runs nothing.
    for (int key : std::initializer_list<int>{'B', 'Q', 'X', '1', F4, F8, Escape, Return, Space})
        EXPECT_EQ(press(key, C), QStringList()) << key;
}

TEST_F(KeyCommands, CtrlZUndoesTheLastContainerMoveUnlessANoteHasTheFocus)
{
    containers::Containers &c = ws.containers();
    // NewGroup places the container at the last click, 600 by 200. That is the position the undo
    // must bring back.
    state.LastClickX = 600;
    state.LastClickY = 200;
    c.NewGroup(-1);
    // A press on the container's title starts the move that Ctrl+Z undoes. placeContainer then
    // moves the container to 5000 by 4000.
    TestAccess::lblName_MouseDown(c, 0, 1, 0, 100, 100);
    c.placeContainer(0, 5000, 4000);
    // The undo is no menu command, so every press here returns an empty list and the position
    // shows the effect. Ctrl+Shift+Z and Ctrl+Z with a note focused both leave Left at 5000.
    EXPECT_EQ(press('Z', C | S), QStringList());
    w.note = true;
    EXPECT_EQ(press('Z', C), QStringList());
    EXPECT_EQ(c.Group[0].Left(), 5000);
    w.note = false;
    EXPECT_EQ(press('Z', C), QStringList());
    EXPECT_EQ(c.Group[0].Left(), 600);
    EXPECT_EQ(c.Group[0].Top(), 200);
}

TEST_F(KeyCommands, AltF4ExitsAndOtherAltKeysDoNothing)
{
    EXPECT_EQ(press(F4, A), QStringList({"mnuExitMainWin"}));
    for (int key : std::initializer_list<int>{'S', F8, Escape, Space, 'L'})
        EXPECT_EQ(press(key, A), QStringList()) << key;
}

TEST_F(KeyCommands, ShiftKeys)
{
    EXPECT_EQ(press(Delete, S), QStringList({"mnuDeleteSelected"}));
    EXPECT_EQ(press(F8, S), QStringList());
    EXPECT_EQ(press('A', S), QStringList());
    EXPECT_EQ(press(Escape, S), QStringList());
}

TEST_F(KeyCommands, ShiftF5LaysEveryShortcutOutAgain)
{
    auto &s = ws.shortcuts();
    QString path = "/etc/hosts";
    s.AddLink(path, main->picBack);
    s.placeLink(0, 4000, 1000);
    EXPECT_EQ(press(F5, S), QStringList());
    // The relayout gives the icon a width of 240 and puts it 240 + 50 left of the 4000 where the
    // shortcut was placed, so Left is 3710.
    EXPECT_EQ(s.PicIcon[0].Left(), 4000 - 240 - 50);
    EXPECT_EQ(s.PicIcon[0].Width(), 240);
}

TEST_F(KeyCommands, PlainAndMultiModifierKeys)
{
    struct Case {
        const char *what;
        int key;
        int shift;
        QStringList ran;
    };
    // Ctrl+Shift counts as no modifier, so Ctrl+Shift+F8 saves like F8. Ctrl+Alt+Shift+F8 saves as
    // well.
    const Case cases[] = {
        {"F1", F1, 0, {"mnuTips"}},
        {"F4", F4, 0, {"mnuProperties"}},
        {"F8", F8, 0, {"mnuSave"}},
        {"Ctrl+Shift+F8 saves like F8", F8, C | S, {"mnuSave"}},
        {"Ctrl+Alt+Shift+F8", F8, C | A | S, {"mnuSave"}},
        {"F9", F9, 0, {"mnuTranslucent"}},
        {"F11", F11, 0, {"mnuRSSRefreshAll"}},
        {"F12", F12, 0, {"mnuRSSViewer"}},
        {"F2 without a selection", F2, 0, {}},
        {"Del without a selection", Delete, 0, {}},
        {"Enter without a selection", Return, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(press(c.key, c.shift), c.ran) << c.what;
}

TEST_F(KeyCommands, UnusedKeysAndTheKeypadDoNothing)
{
    for (int key : {F3, F6, F7, F10, Numpad0, Numpad5, Numpad0 + 9, Multiply, Add, Subtract, Divide,
                    Decimal, Tab, Home, PageDown})
        EXPECT_EQ(press(key, 0), QStringList()) << key;
}

TEST_F(KeyCommands, KeypadKeysAreNotTheMainRow)
{
    // keyCodeFrom keeps keypad digits apart from the main row, so keypad 5 does nothing while a
    // main-row digit opens the search.
    EXPECT_EQ(forms::keyCodeFrom(Qt::Key_5, Qt::KeypadModifier), Numpad5);
    EXPECT_EQ(forms::keyCodeFrom(Qt::Key_5, Qt::NoModifier), '5');
}

TEST_F(KeyCommands, NoteFocusLeavesEveryKeyToTheNote)
{
    w.note = true;
    for (auto [key, shift] : {std::pair<int, int>{'S', C},
                              {Delete, 0},
                              {Escape, 0},
                              {'A', 0},
                              {F8, 0},
                              {Delete, S},
                              {F4, A}})
        EXPECT_EQ(press(key, shift), QStringList()) << key << "/" << shift;
}

TEST_F(KeyCommands, EscDocksUnlessAShortcutIsBeingDragged)
{
    EXPECT_EQ(press(Escape, 0), QStringList({"HideToDockedEdge"}));
    // Any dragged shortcut index other than -1 stops Esc from docking.
    w.dragged = 3;
    EXPECT_EQ(press(Escape, 0), QStringList());
}

// The keys of the shortcut last pressed: F2, Del and Enter act on it only while it is selected
// (Del and Enter also only while it is shown).
TEST_F(KeyCommands, TheCurrentShortcutsKeys)
{
    auto &s = ws.shortcuts();
    QString path = "/etc/hosts";
    s.AddLink(path, main->picBack);
    state.CurrentLink = 0;
    // Marking the shortcut as pressed, not only current, still does not make F2, Del or Enter act
    // on it. Only selection does.
    TestAccess::gesture(ws).PressedLink = 0;
    EXPECT_EQ(press(F2, 0), QStringList());
    EXPECT_EQ(press(Delete, 0), QStringList());
    EXPECT_EQ(press(Return, 0), QStringList());
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());

    s.SetSelection(s.Link[0], true);
    EXPECT_EQ(press(F2, 0), QStringList({"mnuLinkEdit"}));
    EXPECT_EQ(press(F2, C | S), QStringList({"mnuLinkEdit"}));
    EXPECT_EQ(press(Delete, 0), QStringList({"mnuDeleteSelected"}));
    s.Link[0].setVisible(false);
    EXPECT_EQ(press(Delete, 0), QStringList()) << "a hidden shortcut is not deleted by Del";
    // Shift+Del ignores the shown check that plain Del makes.
    EXPECT_EQ(press(Delete, S), QStringList({"mnuDeleteSelected"})) << "Shift+Del asks nothing";
    EXPECT_EQ(press(Return, 0), QStringList());
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());
    s.Link[0].setVisible(true);
    press(Return, 0);
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts"}));
}

// Letters and digits open the search panel; while it is open they belong to its box. Esc
// clears the text, then closes the panel, then docks.
TEST_F(KeyCommands, TheQuickSearchPanelsKeys)
{
    auto &s = ws.shortcuts();
    const auto open = [&] { return s.PicJumpToLink.Visible(); };
    // A letter with one modifier, and a keypad digit, do not open the panel.
    for (auto [key, shift] : {std::pair<int, int>{'A', C | A}, {'A', S}, {'A', C}, {Numpad5, 0}}) {
        press(key, shift);
        EXPECT_FALSE(open()) << key << "/" << shift;
    }
    // The opening key becomes the first character in the box: 'N' gives "n" and '7' gives "7".
    const std::pair<int, const char *> openers[] = {{'N', "n"}, {'7', "7"}, {'Q', "q"}};
    for (auto [key, text] : openers) {
        EXPECT_EQ(press(key, 0), QStringList());
        EXPECT_TRUE(open());
        EXPECT_EQ(s.cboSearch.Text(), text);
        EXPECT_EQ(press('X', 0), QStringList());
        EXPECT_EQ(s.cboSearch.Text(), text) << "an open panel is not reopened";
        // The panel is hidden so the next opener starts from a closed panel.
        s.HideJumpToLink();
    }
    press('M', C | S);
    EXPECT_TRUE(open()) << "two modifiers count like none";

    EXPECT_EQ(press(Escape, 0), QStringList());
    EXPECT_TRUE(open());
    EXPECT_EQ(s.cboSearch.Text(), "");
    EXPECT_EQ(press(Escape, 0), QStringList());
    EXPECT_FALSE(open());
    EXPECT_EQ(press(Escape, 0), QStringList({"HideToDockedEdge"}));

    // F2 and F4 close it before their dialogs; Enter closes it.
    for (int key : {F4, Return}) {
        // 'B' reopens the panel before each closing key is tried.
        press('B', 0);
        press(key, 0);
        EXPECT_FALSE(open()) << key;
    }
    QString path = "/etc/hosts";
    s.AddLink(path, main->picBack);
    state.CurrentLink = 0;
    s.SetSelection(s.Link[0], true);
    // 'H' reopens the panel. F2 then both edits the selected current shortcut and closes the
    // panel.
    press('H', 0);
    EXPECT_EQ(press(F2, 0), QStringList({"mnuLinkEdit"}));
    EXPECT_FALSE(open());
}

// A key that a picture box leaves unused passes up through its holders: it must still reach
// the dispatcher only once (Ctrl+L toggling thrice would leave the lock on).
TEST_F(KeyCommands, RealKeyPressesReachTheDispatcherOnceThroughKeyPreview)
{
    main->Show();
    // The focus goes to a picture box, so the unused Ctrl+L passes up through its holders. A count
    // above one would show as a repeated "mnuLock".
    main->PicDock.SetFocus();
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::sendEvent(main->PicDock.widget(), &ctrlL);
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(main->widget(), &f8);
    EXPECT_EQ(calls, QStringList({"mnuLock", "mnuSave"}));
}

// Real keys: F2 on a shortcut the search found closes the panel and edits it once; the key
// does not travel on from the search box to the workspace for a second dialog.
TEST_F(KeyCommands, F2OnAShortcutFoundByTheSearchEditsItOnce)
{
    auto &s = ws.shortcuts();
    QString path = "/etc/hosts";
    s.AddLink(path, main->picBack);
    s.setLinkCaption(0, "Calc");
    main->Show();
    main->widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main->widget()));
    main->picBack.SetFocus();
    // Typing 'C' on the surface opens the panel and moves the focus to its box, which the next
    // assert checks.
    QTest::keyClick(main->picBack.widget(), Qt::Key_C);
    QWidget *box = QApplication::focusWidget();
    ASSERT_EQ(box, s.cboSearch.widget());
    // With 'A' the box reads "ca", which finds the "Calc" shortcut and makes it current and
    // selected.
    QTest::keyClick(box, Qt::Key_A);
    ASSERT_EQ(state.CurrentLink, 0);
    ASSERT_TRUE(s.GetSelection(s.Link[0]));

    calls.clear();
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(calls, QStringList({"mnuLinkEdit"}));
    EXPECT_FALSE(s.PicJumpToLink.Visible());
}

TEST_F(KeyCommands, EnterF2AndDelActOnTheCurrentShortcutWhenSelected)
{
    auto &s = ws.shortcuts();
    QString path = "/etc/hosts";
    s.AddLink(path, main->picBack);
    state.CurrentLink = 0;
    EXPECT_EQ(press(F2, 0), QStringList());
    EXPECT_EQ(press(Delete, 0), QStringList());
    press(Return, 0);
    EXPECT_TRUE(fakes.launcher.opened.isEmpty()) << "not selected";

    s.SetSelection(s.Link[0], true);
    EXPECT_EQ(press(F2, 0), QStringList({"mnuLinkEdit"}));
    EXPECT_EQ(press(Delete, 0), QStringList({"mnuDeleteSelected"}));
    // Ctrl+Shift counts as no modifier, so Ctrl+Shift+Del deletes like Del.
    EXPECT_EQ(press(Delete, C | S), QStringList({"mnuDeleteSelected"})) << "two modifiers: none";
    press(Return, 0);
    EXPECT_EQ(fakes.launcher.opened, QStringList({"/etc/hosts"}));
    EXPECT_FALSE(s.GetSelection(s.Link[0])) << "the launch unselected it";

    s.SetSelection(s.Link[0], true);
    s.Link[0].setVisible(false);
    // F2 edits a hidden shortcut. Del and Enter skip it.
    EXPECT_EQ(press(F2, 0), QStringList({"mnuLinkEdit"})) << "F2 does not ask for visible";
    EXPECT_EQ(press(Delete, 0), QStringList());
    press(Return, 0);
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
}
