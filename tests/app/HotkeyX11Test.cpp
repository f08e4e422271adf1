#include "app/Workspace.h"
#include "app/frmMain.h"
#include "support/WaitFor.h"
#include "platform/system/GlobalHotkey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using testing_support::waitFor;

bool xdotoolKey(const char *keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {"key", keys}) == 0;
}
} // namespace

// On a real X server: Super+S typed by another client hides the workspace that has the focus,
// and the next one brings it back.
TEST(HotkeyX11, SuperSHidesTheWorkspaceInFrontAndShowsItAgainAlsoWithCapsLock)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    app::Workspace ws;
    app::AppState &state = ws.state();
    app::frmMain &main = ws.main();
    main.Load();
    state.Loading = false;
    main.TimerHide.setEnabled(false);
    main.Move(3000, 3000, 10065, 5265);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget()));
    main.widget()->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); }, 3000));

    main.RegisterHotkeyIfEnabled();
    ASSERT_TRUE(sys::globalHotkey().isRegistered());

    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return !main.Visible(); }, 3000));
    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return main.Visible(); }, 3000));

    // Caps Lock on does not take the hotkey away.
    main.Hide();
    ASSERT_TRUE(xdotoolKey("Caps_Lock"));
    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return main.Visible(); }, 3000));
    ASSERT_TRUE(xdotoolKey("Caps_Lock"));

    main.NoSave = true;
    main.Unload();
    EXPECT_FALSE(sys::globalHotkey().isRegistered());
}
