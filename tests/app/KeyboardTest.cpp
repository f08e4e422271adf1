#include "WorkspaceTestBase.h"

#include "platform/forms/Events.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace forms::vk;

namespace {
constexpr int S = forms::vbShiftMask, C = forms::vbCtrlMask, A = forms::vbAltMask;
constexpr int F2 = F1 + 1, F3 = F1 + 2, F4 = F1 + 3, F5 = F1 + 4, F6 = F1 + 5, F7 = F1 + 6,
              F8 = F1 + 7, F9 = F1 + 8, F10 = F1 + 9, F11 = F1 + 10;
constexpr int Numpad5 = Numpad0 + 5;
} // namespace

// Every command a key can reach is recorded by name: the menu items through their Click, the
// other subsystems through their call points, docking by the window's move to its edge.
class KeyCommands : public WorkspaceTest {
protected:
    struct World {
        bool note = false;
        bool panel = false;
        QString search;
        bool selected = false, linkShown = true;
        int feeds = 3;
        bool focusedRSS = false, focusedShown = true;
        int headlines = 2;
        int hovered = -1;
        int dragged = -1;
    };

    KeyCommands()
    {
        for (const auto &item : main->menus.all())
            if (item->Name.startsWith("mnu"))
                item->onClick = [this, name = item->Name] { calls << name; };
        app::frmMain::KeyboardTargets &t = main->keyboardTargets;
        t.selectNoteText = [this](int c) { calls << QString("selectNoteText(%1)").arg(c); };
        t.undoContainerMove = [this] { calls << "UndoContainerMove"; };
        t.jumpToNextRSSFeed = [this] {
            calls << QString("JumpToNextRSSFeed@%1").arg(main->RSSJumpIndex);
        };
        t.showJumpToLink = [this](const QString &s) { calls << "ShowJumpToLink(" + s + ")"; };
        t.linkClick = [this](int i) { calls << QString("LinkClick(%1)").arg(i); };
        t.getSelection = [this](int i) { return i == state.CurrentLink && w.selected; };
        t.linkVisible = [this](int) { return w.linkShown; };
        t.jumpPanelVisible = [this] { return w.panel; };
        t.searchText = [this] { return w.search; };
        t.clearSearchText = [this] {
            calls << "clearSearchText";
            w.search.clear();
        };
        t.feedListCount = [this] { return w.feeds; };
        t.focusedIsRSS = [this] { return w.focusedRSS; };
        t.focusedVisible = [this] { return w.focusedShown; };
        t.focusedHeadlineCount = [this] { return w.headlines; };
        t.refreshFocusedFeed = [this] { calls << "refreshFocusedFeed"; };
        t.openFocusedHeadline = [this](int h, bool site) {
            calls << QString("OpenFeed(%1,%2)").arg(h).arg(site);
        };
        t.focusedFeedKey = [this](bool down) { calls << (down ? "RSSKeyDown" : "RSSKeyUp"); };
        main->hideJumpToLink = [this] { calls << "HideJumpToLink"; };
        main->refreshLinks = [this] { calls << "RefreshLinks"; };
        state.CurrentLink = 4;
        state.CurrentContainer = 2;
    }

    // Presses the key in world w; returns the commands it ran, docking included.
    QStringList press(int key, int shift)
    {
        calls.clear();
        main->NoteHasFocus = w.note;
        state.HoveredHeadline = w.hovered;
        main->DraggedLink = w.dragged;
        main->DockWhere = 3;
        main->Move(3000, 3000, 10065, 5265);
        int code = key;
        main->Form_KeyDown(code, shift);
        QStringList ran = calls;
        ran.removeAll("HideJumpToLink");
        if (calls.contains("HideJumpToLink")) ran.prepend("HideJumpToLink");
        if (main->Top() == 40 - main->Height()) ran << "HideToDockedEdge";
        return ran;
    }

    World w;
    QStringList calls;
};

TEST_F(KeyCommands, CtrlKeysRunTheirMenuCommands)
{
    const std::pair<int, const char *> table[] = {
        {'S', "mnuRSSSearch"},      {'E', "mnuAddRSS"},        {'W', "mnuAddLink"},
        {'F', "mnuAddFileLink"},    {'D', "mnuAddFolderLink"}, {'P', "mnuAddPicture"},
        {'V', "mnuPaste"},          {'A', "mnuSelectAll"},     {'R', "mnuAddReminder"},
        {'U', "mnuUnselectAll"},    {'C', "mnuNew"},           {'L', "mnuLock"},
        {'Z', "UndoContainerMove"}, {F1, "mnuShrinkAll"},      {F2, "mnuFoldAll"},
        {F3, "mnuAttachAll"},       {'N', "mnuNewNote"},
    };
    for (const auto &[key, command] : table)
        EXPECT_EQ(press(key, C), QStringList({command})) << key;
    for (int key : std::initializer_list<int>{'B', 'Q', 'X', '1', F4, F8, Escape, Return, Space})
        EXPECT_EQ(press(key, C), QStringList()) << key;
}

TEST_F(KeyCommands, AltF4ExitsAndOtherAltKeysDoNothing)
{
    EXPECT_EQ(press(F4, A), QStringList({"mnuExitMainWin"}));
    for (int key : std::initializer_list<int>{'S', F8, Escape, Space, 'L'})
        EXPECT_EQ(press(key, A), QStringList()) << key;
}

TEST_F(KeyCommands, ShiftKeys)
{
    w.selected = false; // Shift+Del does not ask for the current shortcut
    EXPECT_EQ(press(Delete, S), QStringList({"mnuDeleteSelected"}));
    EXPECT_EQ(press(F5, S), QStringList({"RefreshLinks"}));
    EXPECT_EQ(press(F8, S), QStringList());
    EXPECT_EQ(press('A', S), QStringList());
    EXPECT_EQ(press(Escape, S), QStringList());
}

TEST_F(KeyCommands, PlainAndMultiModifierKeys)
{
    struct Case {
        const char *what;
        int key;
        int shift;
        QStringList ran;
    };
    const Case cases[] = {
        {"F1", F1, 0, {"mnuTips"}},
        {"F4", F4, 0, {"HideJumpToLink", "mnuProperties"}},
        {"F8", F8, 0, {"mnuSave"}},
        {"Ctrl+Shift+F8 saves like F8", F8, C | S, {"mnuSave"}},
        {"Ctrl+Alt+Shift+F8", F8, C | A | S, {"mnuSave"}},
        {"F9", F9, 0, {"mnuTranslucent"}},
        {"F11", F11, 0, {"mnuRSSRefreshAll"}},
        {"F12", F12, 0, {"mnuRSSViewer"}},
        {"F2 without a selection", F2, 0, {}},
        {"F5 without a feed in focus", F5, 0, {}},
        {"Del without a selection", Delete, 0, {}},
        {"Enter without headline or selection", Return, 0, {"HideJumpToLink"}},
        {"letter", 'K', 0, {"ShowJumpToLink(K)"}},
        {"digit", '7', 0, {"ShowJumpToLink(7)"}},
        {"letter with Ctrl+Shift", 'K', C | S, {"ShowJumpToLink(K)"}},
        {"letter with AltGr", 'K', C | A, {}},
        {"digit with AltGr", '7', C | A, {}},
        {"Up, no feed in focus", Up, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(press(c.key, c.shift), c.ran) << c.what;
}

TEST_F(KeyCommands, UnusedKeysAndTheKeypadDoNothing)
{
    w.selected = true;
    w.focusedRSS = true;
    for (int key : {F3, F6, F7, F10, Numpad0, Numpad5, Numpad0 + 9, Multiply, Add, Subtract, Divide,
                    Decimal, Tab, Home, PageDown})
        EXPECT_EQ(press(key, 0), QStringList()) << key;
}

TEST_F(KeyCommands, KeypadKeysAreNotTheMainRow)
{
    EXPECT_EQ(forms::keyCodeFrom(Qt::Key_5, Qt::KeypadModifier), Numpad5);
    EXPECT_EQ(forms::keyCodeFrom(Qt::Key_5, Qt::NoModifier), '5');
}

TEST_F(KeyCommands, NoteFocusLeavesEveryKeyToTheNoteButCtrlA)
{
    w.note = true;
    EXPECT_EQ(press('A', C), QStringList({"selectNoteText(2)"}));
    for (auto [key, shift] :
         {std::pair<int, int>{'S', C}, {Delete, 0}, {Escape, 0}, {'A', 0}, {F8, 0}, {Delete, S}, {F4, A}})
        EXPECT_EQ(press(key, shift), QStringList()) << key << "/" << shift;
}

TEST_F(KeyCommands, SelectedShortcutKeys)
{
    w.selected = true;
    EXPECT_EQ(press(F2, 0), QStringList({"HideJumpToLink", "mnuLinkEdit"}));
    EXPECT_EQ(press(Delete, 0), QStringList({"mnuDeleteSelected"}));
    EXPECT_EQ(press(Return, 0), QStringList({"HideJumpToLink", "LinkClick(4)"}));
    w.linkShown = false;
    EXPECT_EQ(press(Delete, 0), QStringList());
    EXPECT_EQ(press(Return, 0), QStringList({"HideJumpToLink"}));
}

TEST_F(KeyCommands, FeedKeys)
{
    w.focusedRSS = true;
    EXPECT_EQ(press(F5, 0), QStringList({"refreshFocusedFeed"}));
    EXPECT_EQ(press(Down, 0), QStringList({"RSSKeyDown"}));
    EXPECT_EQ(press(Up, C | S), QStringList({"RSSKeyUp"}));
    EXPECT_EQ(press(Up, C | A), QStringList());
    w.hovered = 6;
    EXPECT_EQ(press(Return, 0), QStringList({"OpenFeed(6,0)"}));
    main->menu("mnuRSSOpenDirectly").Checked = true;
    EXPECT_EQ(press(Return, 0), QStringList({"OpenFeed(6,1)"}));

    w.headlines = 0;
    EXPECT_EQ(press(Down, 0), QStringList());
    w.headlines = 2;
    w.focusedShown = false;
    EXPECT_EQ(press(F5, 0), QStringList());
    EXPECT_EQ(press(Down, 0), QStringList());
    w.focusedRSS = false;
    w.selected = true;
    EXPECT_EQ(press(Return, 0), QStringList({"HideJumpToLink", "LinkClick(4)"}));
}

TEST_F(KeyCommands, SpaceCyclesTheFeedListsForwardAndShiftSpaceBackward)
{
    QStringList forward, backward;
    for (int i = 0; i < 4; ++i)
        forward << press(Space, 0);
    EXPECT_EQ(forward, QStringList({"JumpToNextRSSFeed@1", "JumpToNextRSSFeed@2",
                                    "JumpToNextRSSFeed@0", "JumpToNextRSSFeed@1"}));
    main->RSSJumpIndex = 0;
    for (int i = 0; i < 4; ++i)
        backward << press(Space, S);
    EXPECT_EQ(backward, QStringList({"JumpToNextRSSFeed@2", "JumpToNextRSSFeed@1",
                                     "JumpToNextRSSFeed@0", "JumpToNextRSSFeed@2"}));
}

TEST_F(KeyCommands, SpaceWithoutFeedListsNeverStepsBelowTheFirst)
{
    w.feeds = 0;
    EXPECT_EQ(press(Space, S), QStringList());
    EXPECT_EQ(main->RSSJumpIndex, 0);
    EXPECT_EQ(press(Space, 0), QStringList({"JumpToNextRSSFeed@0"}));
}

TEST_F(KeyCommands, QuickSearchPanelTakesSpaceLettersAndArrows)
{
    w.panel = true;
    w.focusedRSS = true;
    for (auto [key, shift] : {std::pair<int, int>{Space, 0}, {Space, S}, {'K', 0}, {'7', 0}, {Down, 0}})
        EXPECT_EQ(press(key, shift), QStringList()) << key;
}

TEST_F(KeyCommands, EscClearsTheSearchThenClosesThePanelThenDocks)
{
    w.panel = true;
    w.search = "abc";
    EXPECT_EQ(press(Escape, 0), QStringList({"clearSearchText"}));
    EXPECT_EQ(press(Escape, 0), QStringList({"HideJumpToLink"}));
    w.panel = false;
    EXPECT_EQ(press(Escape, 0), QStringList({"HideJumpToLink", "HideToDockedEdge"}));
    w.dragged = 3;
    EXPECT_EQ(press(Escape, 0), QStringList());
}

// A key that a picture box leaves unused passes up through its holders: it must still reach
// the dispatcher only once (Ctrl+L toggling thrice would leave the lock on).
TEST_F(KeyCommands, RealKeyPressesReachTheDispatcherOnceThroughKeyPreview)
{
    main->Show();
    main->PicDock.SetFocus();
    QKeyEvent ctrlL(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::sendEvent(main->PicDock.widget(), &ctrlL);
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(main->widget(), &f8);
    EXPECT_EQ(calls, QStringList({"mnuLock", "mnuSave"}));
}
