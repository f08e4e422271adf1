/*
 * Tests the main window's tray icon and global hotkey through TestAccess hooks, with a counting
 * fake hotkey installed for each test. Each test sets the window's place, visibility and loading
 * state, and sets which widget the fake window system reports in front. It then fires a tray click
 * or a hotkey press and checks the window's visibility and position, the popup menus recorded, and
 * which widgets had focus forced on them or handed back to the desktop.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "platform/system/GlobalHotkey.h"
#include "ui/DetachedHotkeyTarget.h"

#include <QSystemTrayIcon>

namespace {

// Records every registration attempt and release so tests can count them; isRegistered holds only
// while a callback is stored.
class FakeGlobalHotkey : public sys::GlobalHotkey {
public:
    bool registerHotkey(std::function<void()> onPressed) override
    {
        ++registrations;
        // The count is taken before the availability check, so a refused attempt still shows in
        // registrations while leaving the hotkey unregistered.
        if (!available) return false;
        pressed = std::move(onPressed);
        return true;
    }
    void unregisterHotkey() override
    {
        // Dropping the callback is what makes isRegistered false, so a test can tell a release
        // from a press.
        pressed = nullptr;
        ++releases;
    }
    bool isRegistered() const override { return static_cast<bool>(pressed); }
    bool available = true;
    int registrations = 0, releases = 0;
    std::function<void()> pressed;
};

// A detached container window as far as the hotkey is concerned.
class FakeDetached : public forms::Form, public ui::DetachedHotkeyTarget {
public:
    explicit FakeDetached(const QString &name = QStringLiteral("frmContainer")) : forms::Form(name)
    {
    }
    // Counts calls so a test can tell which detached windows the hotkey reached.
    bool Undock() override
    {
        ++undocks;
        return true;
    }
    int undocks = 0;
};

} // namespace

class TrayAndHotkey : public WorkspaceTest {
protected:
    TrayAndHotkey()
    {
        // Starts floating well away from every edge, so each test moves the window to the edge
        // state it needs.
        main->Move(3000, 3000, W, H);
        main->Show();
    }
    static constexpr double W = 10065, H = 5265;
    FakeGlobalHotkey hotkey;
    // Declared after hotkey, so it is built after the fake and destroyed before it, while the fake
    // still exists.
    sys::ScopedGlobalHotkey installedHotkey{hotkey};
};

// Started before the panel: the icon is kept shown, for Qt to dock it once a tray appears.
TEST_F(TrayAndHotkey, WithoutATrayTheIconIsKeptShownForOneToAppear)
{
    // The test relies on the offscreen platform having no tray; with a real tray the expectations
    // below would differ.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()); // offscreen has no tray
    EXPECT_TRUE(TestAccess::TrayIconShown(*main));          // added by the window's load
    TestAccess::AddTrayIcon(*main);
    EXPECT_TRUE(TestAccess::TrayIconShown(*main));
    TestAccess::RemoveTrayIcon(*main);
    EXPECT_FALSE(TestAccess::TrayIconShown(*main));
    // A second removal comes before the add, so adding must show the icon again even after
    // repeated removals.
    TestAccess::RemoveTrayIcon(*main);
    TestAccess::AddTrayIcon(*main);
    EXPECT_TRUE(TestAccess::TrayIconShown(*main));
}

TEST_F(TrayAndHotkey, LeftClickShowsAndUndocksExceptWhileLoading)
{
    // 40 - W leaves only 40 units of the window on the screen at the left edge, which is a docked
    // left position.
    main->Move(40 - W, 1500);
    main->Hide();
    state.Loading = true;
    TestAccess::TrayIcon_MouseUp(*main, 1);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(main->Left(), 40 - W);

    state.Loading = false;
    TestAccess::TrayIcon_MouseUp(*main, 1);
    EXPECT_TRUE(main->Visible());
    // Revealed from the left dock, the window sits at -100 rather than at 0.
    EXPECT_EQ(main->Left(), -100);
    EXPECT_TRUE(fakes.popupMenus.popups.empty());
}

TEST_F(TrayAndHotkey, RightClickPopsUpTheTrayMenuWhoseItemsHideAndExit)
{
    TestAccess::TrayIcon_MouseUp(*main, 2);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuTray");
    EXPECT_TRUE(main->Visible());

    main->mnuHideAlterDesk.Click();
    EXPECT_FALSE(main->Visible());
    main->mnuHideAlterDesk.Click(); // already hidden: nothing
    EXPECT_FALSE(main->Visible());
    EXPECT_TRUE(static_cast<bool>(main->mnuExitApp.onClick));
}

TEST_F(TrayAndHotkey, HotkeyDecisionTable)
{
    struct Case {
        const char *what;
        double left, top;
        bool inFront;
        bool hiddenBefore;
        bool visibleAfter;
        double leftAfter, topAfter;
        bool forced;
        bool handedBack; // the focus went to the desktop
    };
    const double sw = SW();
    // Example row: docked left at 40 - W, hidden and not in front, the press shows it at -100 and
    // forces focus on it once.
    const Case cases[] = {
        {"in front, floating", 3000, 3000, true, false, false, 3000, 3000, false, false},
        {"in front, docked left", 40 - W, 1500, true, false, true, 40 - W, 1500, false, true},
        {"in front, docked top", 3000, 40 - H, true, false, true, 3000, 40 - H, false, true},
        {"in front, docked right", sw - 40, 1500, true, false, false, sw - 40, 1500, false, false},
        {"behind, hidden, docked left", 40 - W, 1500, false, true, true, -100, 1500, true, false},
        {"behind, floating", 3000, 3000, false, false, true, 3000, 3000, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The slide timer is stopped so a slide left running by the previous case cannot move the
        // window during this one.
        main->TimerSlide.setEnabled(false);
        main->Move(c.left, c.top);
        if (c.hiddenBefore)
            main->Hide();
        else
            main->Show();
        // Only the reported front widget decides "in front"; nullptr means another application has
        // the focus.
        fakes.windows.front = c.inFront ? main->widget() : nullptr;
        fakes.windows.forced.clear();
        fakes.windows.handedBack.clear();

        TestAccess::HotkeyPressed(*main);

        EXPECT_EQ(main->Visible(), c.visibleAfter);
        EXPECT_EQ(main->Left(), c.leftAfter);
        EXPECT_EQ(main->Top(), c.topAfter);
        ASSERT_EQ(fakes.windows.forced.size(), c.forced ? 1u : 0u);
        if (c.forced) {
            EXPECT_EQ(fakes.windows.forced[0], main->widget());
        }
        EXPECT_EQ(fakes.windows.handedBack.size(), c.handedBack ? 1u : 0u);
    }
}

// Press 1 docks the workspace in front and lets go of the focus, press 2 reveals it, press 3
// docks it again: at the top edge (where a first start sits) and at the left one.
TEST_F(TrayAndHotkey, PressesOneTwoThreeAtAnEdgeDockRevealAndDockAgain)
{
    struct Case {
        const char *edge;
        double left, top;
        double dockedLeft, dockedTop;
    };
    const Case cases[] = {
        {"top", 3000, -100, 3000, 40 - H},
        {"left", -100, 1500, 40 - W, 1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edge);
        // With animation off, the docked and revealed positions are reached within the press
        // itself, so they can be checked at once.
        ws.options().set(workspace::Option::AnimateDock, false);
        main->Move(c.left, c.top);
        main->Show();
        fakes.windows.front = main->widget();
        fakes.windows.forced.clear();
        fakes.windows.handedBack.clear();

        TestAccess::HotkeyPressed(*main);
        EXPECT_EQ(main->Left(), c.dockedLeft);
        EXPECT_EQ(main->Top(), c.dockedTop);
        EXPECT_TRUE(main->Visible());
        // Handing the focus back leaves no front widget, which the next press reads as "behind"
        // and answers with a reveal.
        EXPECT_EQ(fakes.windows.front, nullptr);
        EXPECT_EQ(fakes.windows.handedBack.size(), 1u);

        TestAccess::HotkeyPressed(*main);
        EXPECT_EQ(main->Left(), c.left);
        EXPECT_EQ(main->Top(), c.top);
        EXPECT_EQ(fakes.windows.front, main->widget());

        TestAccess::HotkeyPressed(*main);
        EXPECT_EQ(main->Left(), c.dockedLeft);
        EXPECT_EQ(main->Top(), c.dockedTop);
        EXPECT_EQ(fakes.windows.front, nullptr);
        EXPECT_EQ(fakes.windows.handedBack.size(), 2u);
        // Only the reveal in press 2 forces focus; both dock presses hand it back instead.
        EXPECT_EQ(fakes.windows.forced.size(), 1u);
    }
}

TEST_F(TrayAndHotkey, TheSecondPressBringsAHiddenWorkspaceBack)
{
    fakes.windows.front = main->widget();
    TestAccess::HotkeyPressed(*main);
    EXPECT_FALSE(main->Visible());
    fakes.windows.front = nullptr;
    TestAccess::HotkeyPressed(*main);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(fakes.windows.front, main->widget());
}

TEST_F(TrayAndHotkey, DetachedWindowsAreRevealedOnlyWithTheirOption)
{
    // Only the window named frmContainer is expected to undock; the other name shows that a window
    // named otherwise is passed over.
    FakeDetached detached, other(QStringLiteral("frmToolbar"));
    detached.Load();
    other.Load();
    fakes.windows.front = nullptr;

    // With the option off, the press must neither undock nor mark the detached window.
    ws.options().set(workspace::Option::GlobalHotkeyDetached, false);
    TestAccess::HotkeyPressed(*main);
    EXPECT_EQ(detached.undocks, 0);
    EXPECT_FALSE(detached.JustUsedHotKey);

    ws.options().set(workspace::Option::GlobalHotkeyDetached, true);
    fakes.windows.front = nullptr;
    TestAccess::HotkeyPressed(*main);
    EXPECT_EQ(detached.undocks, 1);
    EXPECT_TRUE(detached.JustUsedHotKey);
    EXPECT_EQ(other.undocks, 0);
    detached.Unload();
    other.Unload();
}

TEST_F(TrayAndHotkey, RegisteredAtLoadingOnlyWhenEnabledAndReleasedAtShutdown)
{
    ws.options().set(workspace::Option::GlobalHotkey, false);
    TestAccess::RegisterHotkeyIfEnabled(*main);
    EXPECT_EQ(hotkey.registrations, 0);

    ws.options().set(workspace::Option::GlobalHotkey, true);
    TestAccess::RegisterHotkeyIfEnabled(*main);
    ASSERT_TRUE(hotkey.isRegistered());
    fakes.windows.front = main->widget();
    // Calling the stored callback stands in for the system delivering the key press.
    hotkey.pressed();
    EXPECT_FALSE(main->Visible()); // the press reached HotkeyPressed

    // NoSave keeps the unload from writing the workspace while it releases the hotkey.
    main->NoSave = true;
    main->Unload();
    EXPECT_FALSE(hotkey.isRegistered());
    EXPECT_EQ(hotkey.releases, 1);
}

TEST_F(TrayAndHotkey, AHotkeyThatCannotBeTakenIsNeitherReportedNorReleased)
{
    hotkey.available = false;
    TestAccess::RegisterHotkeyIfEnabled(*main);
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    // With nothing registered, releasing must not call unregisterHotkey.
    TestAccess::ReleaseHotkeyAndSubclassing(*main);
    EXPECT_EQ(hotkey.releases, 0);
}

TEST_F(TrayAndHotkey, ToggleCommandsFlipAndOnlyTheHotkeyAsksForARestart)
{
    main->mnuGlobalHotkey.Click();
    EXPECT_FALSE(main->mnuGlobalHotkey.Checked);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(),
              "You will need to restart the program for this setting to take effect");
    EXPECT_EQ(fakes.msgBox.calls()[0].style, sys::vbExclamation | sys::vbSystemModal);
    // TimerHide is expected to be running after the restart notice.
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_EQ(hotkey.registrations, 0); // nothing changes until the next start

    main->mnuGlobalHotkeyDetached.Click();
    EXPECT_FALSE(main->mnuGlobalHotkeyDetached.Checked);
    EXPECT_EQ(fakes.msgBox.calls().size(), 1u);
}
