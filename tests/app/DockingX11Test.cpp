#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "platform/forms/Twips.h"
#include "support/ProgramX11Test.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
using testing_support::kLoadedMachineMs;
using testing_support::waitFor;
} // namespace

// On a real X server: the workspace docked at the left edge is off-screen but for its strip,
// and slides back into view.
TEST(DockingX11, DockedAtTheLeftShowsOnlyTheStripAndComesBack)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    app::Workspace ws;
    workspace::AppState &state = ws.state();
    app::frmMain &main = ws.main();
    main.Load();
    state.Loading = false;
    main.Move(-100, 1500, 10065, 5265);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    ws.options().set(workspace::Option::AnimateDock, true);
    EXPECT_TRUE(main.DockMe(true));
    EXPECT_TRUE(waitFor([&] { return !main.TimerSlide.Enabled(); }, kLoadedMachineMs));
    EXPECT_EQ(main.Left(), 40 - 10065);
    const int stripRight = forms::twipsToPixelsX(40 - 10065) + main.widget()->width();
    EXPECT_TRUE(waitFor([&] { return main.widget()->geometry().right() + 1 == stripRight; },
                        kLoadedMachineMs));
    EXPECT_LE(stripRight, forms::twipsToPixelsX(40) + 1);
    EXPECT_TRUE(TestAccess::Undock(main));
    EXPECT_TRUE(
        waitFor([&] { return main.widget()->geometry().left() == forms::twipsToPixelsX(-100); },
                kLoadedMachineMs));
    main.NoSave = true;
    main.Unload();
}

namespace {
class FirstStartX11 : public ProgramX11Test {};
} // namespace

// A first start on a loaded machine: the auto-hide tick comes before the window manager has
// activated the new window, with the pointer resting away from it. The workspace stays where
// it opened; once it has been active and another window takes the focus, it docks.
TEST_F(FirstStartX11, AutoHideBeforeTheWindowManagerActivatedTheWindowLeavesItInPlace)
{
    auto ws = start();
    app::frmMain &main = ws->main();
    main.TimerHide.setEnabled(false); // the ticks come where the test puts them
    ASSERT_NE(QApplication::activeWindow(), main.widget()) << "activated before the first tick";
    TestAccess::TimerHide_Timer(main);
    EXPECT_FALSE(main.TimerSlide.Enabled());
    EXPECT_EQ(main.Top(), -100);

    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); }, 30000));
    TestAccess::TimerHide_Timer(main);
    EXPECT_FALSE(main.TimerSlide.Enabled());

    QWidget other;
    other.setGeometry(900, 700, 120, 80);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }, 30000));
    TestAccess::TimerHide_Timer(main);
    EXPECT_TRUE(main.TimerSlide.Enabled()) << "another window has the focus";
    main.NoSave = true;
    main.Unload();
}
