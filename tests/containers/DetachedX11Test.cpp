#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/GlobalHotkey.h"
#include "platform/system/Services.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

using testing_support::xdotool;
} // namespace

// Under a window manager: a detached window whose right part sticks out of the screen slides
// into the right edge once another program is in front, leaving its strip on the screen; the
// global hotkey brings it back out, and it docks again afterwards.
TEST(DetachedX11, DockedAtTheRightEdgeAndRevealedByTheHotkey)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    // The pointer rests away from every window of the program.
    ASSERT_TRUE(xdotool({"mousemove", "10", "1010"}));

    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(300, 600, 300, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, kLoadedMachineMs));

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    containers::Containers &c = ws.containers();
    ws.state().LastClickX = 600;
    ws.state().LastClickY = 400;
    c.mnuNew_Click();
    const int n = ws.records().ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, n);

    const double SW = forms::Screen::Width();
    c.DetachContainer(n, static_cast<qint32>(SW - 1500), 3000);
    containers::frmContainer *w = c.detachedWindow(n);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->widget(), kLoadedMachineMs));
    const double W = w->Width();
    ws.options().set(workspace::Option::AnimateDock, true);

    sys::services().windows->forceForeground(&other);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }, kLoadedMachineMs));

    // Within a second the hide timer starts the slide; the strip stays on the screen.
    const int stripLeft = forms::twipsToPixelsX(SW - 120);
    auto state = [&] {
        return QStringLiteral("at %1 (x %2) sliding %3")
            .arg(w->Left())
            .arg(w->widget()->geometry().left())
            .arg(w->TimerSlide.Enabled())
            .toStdString();
    };
    EXPECT_TRUE(waitFor([&] { return !w->TimerSlide.Enabled() && w->Left() == SW - 120; },
                        kLoadedMachineMs))
        << state();
    // openbox keeps a tenth of a window that a program moves on the screen, where the strip
    // is narrower.
    const int keptOnScreen = std::max(1280 - stripLeft, (w->widget()->width() + 9) / 10);
    EXPECT_TRUE(waitFor([&] { return w->widget()->geometry().left() >= 1280 - keptOnScreen; },
                        kLoadedMachineMs))
        << state();
    EXPECT_TRUE(main.IsWindowDocked(*w));

    // The hotkey, typed by another client, reveals it; its hide timer waits meanwhile.
    w->TimerHide.setEnabled(false);
    TestAccess::RegisterHotkeyIfEnabled(main);
    ASSERT_TRUE(sys::globalHotkey().isRegistered());
    ASSERT_TRUE(xdotool({"key", "super+s"}));
    EXPECT_TRUE(waitFor([&] { return w->Left() == SW - W + 200; }, kLoadedMachineMs)) << state();
    EXPECT_TRUE(w->JustUsedHotKey);
    const int revealedLeft = forms::twipsToPixelsX(SW - W + 200);
    EXPECT_TRUE(
        waitFor([&] { return w->widget()->geometry().left() == revealedLeft; }, kLoadedMachineMs))
        << state();

    // Another program in front again: it slides back to its strip.
    w->TimerHide.setEnabled(true);
    sys::services().windows->forceForeground(&other);
    EXPECT_TRUE(waitFor([&] { return !w->TimerSlide.Enabled() && w->Left() == SW - 120; },
                        kLoadedMachineMs))
        << state();
    EXPECT_FALSE(w->JustUsedHotKey);

    main.Unload();
}
