#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "appearance/frmToolbar.h"
#include "core/items/ReminderMoment.h"
#include "core/workspace/AppState.h"
#include "items/Reminders.h"
#include "items/frmShowReminder.h"
#include "platform/forms/Globals.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Session.h"
#include "support/X11Windows.h"
#include "support/XdoTool.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The floating toolbar on a real X server under openbox, moved and faded as the person sees it.

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;
using testing_support::X11Session;
namespace x11 = testing_support::x11;

class FloatingToolbarX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
        ASSERT_TRUE(session.start());
        app::frmMain &main = session.ws().main();
        ASSERT_TRUE(main.mnuAddNewToolbar.Checked);
        // The workspace floats away from the edges, where the window manager puts it where
        // the program says: the toolbar then comes up right under the pointer.
        for (forms::Timer *t : {&main.TimerHide, &main.TimerShow, &main.TimerSlide})
            t->setEnabled(false);
        main.Move(1500, 1500, 10065, 5265);
        ASSERT_TRUE(waitFor([&] { return x11::screenPlace(main.widget()) == QPoint(100, 100); },
                            kLoadedMachineMs));
    }

    appearance::frmToolbar *shownToolbar()
    {
        appearance::frmToolbar *t = TestAccess::floatingToolbar(session.ws().appearance());
        return t && t->Loaded() && t->Visible() ? t : nullptr;
    }

    X11Session session;
};

} // namespace

// Dragged by its tip through the window manager, the toolbar is kept open where it is put:
// while the window manager moves it, the toolbar's own idea of its place may lag behind, and
// the pointer that left that old place does not make it fade away.
TEST_F(FloatingToolbarX11, DraggedByItsTipItStaysWhereItIsPut)
{
    ASSERT_TRUE(session.clickBackground(600, 2500));
    ASSERT_TRUE(waitFor([&] { return shownToolbar() != nullptr; }, kLoadedMachineMs));
    appearance::frmToolbar &toolbar = *shownToolbar();
    const double placedLeft = toolbar.Left(), placedTop = toolbar.Top();
    ASSERT_TRUE(
        waitFor([&] { return x11::stackPosition(toolbar.widget()) >= 0; }, kLoadedMachineMs));

    const QPoint tip = X11Session::screenAt(toolbar.lblTip, 900, 90);
    // A few pixels a step, as a hand moves: the window manager takes over at the first ones.
    ASSERT_TRUE(testing_support::dragTo(tip, tip + QPoint(260, 180), 65));
    ASSERT_TRUE(testing_support::pointerTo({1270, 1010}));
    QTest::qWait(1500);

    ASSERT_NE(shownToolbar(), nullptr) << "the toolbar faded out while it was dragged";
    EXPECT_TRUE(session.ws().state().ToolbarShown);
    EXPECT_TRUE(waitFor([&] { return toolbar.Left() > placedLeft + 2000; }, kLoadedMachineMs))
        << toolbar.Left();
    EXPECT_GT(toolbar.Top(), placedTop + 1500);
}

// Dragging the toolbar switches auto-hide off while it is up; a reminder falling due meanwhile
// still raises its alert.
TEST_F(FloatingToolbarX11, AReminderFallsDueWhileTheDraggedToolbarIsUp)
{
    app::frmMain &main = session.ws().main();
    main.TimerHide.setEnabled(true);
    ASSERT_TRUE(session.clickBackground(600, 2500));
    ASSERT_TRUE(waitFor([&] { return shownToolbar() != nullptr; }, 3000));
    appearance::frmToolbar &toolbar = *shownToolbar();
    ASSERT_TRUE(waitFor([&] { return x11::stackPosition(toolbar.widget()) >= 0; }, 3000));
    const QPoint tip = X11Session::screenAt(toolbar.lblTip, 900, 90);
    ASSERT_TRUE(testing_support::dragTo(tip, tip + QPoint(260, 180), 65));
    ASSERT_TRUE(waitFor([&] { return session.ws().state().ToolbarShown; }, 3000));
    ASSERT_FALSE(main.TimerHide.Enabled()) << "the drag switches auto-hide off";

    const QDateTime past = QDateTime::currentDateTime().addSecs(-120);
    session.ws().reminders().AddReminder(
        600, 2500, QStringLiteral("Call the harbour"), items::timeText(past),
        items::snoozeDateText(past),
        QDir(forms::App().Path()).filePath(QString::fromLatin1(items::AlarmImages[0].file)));
    EXPECT_TRUE(waitFor(
        [] {
            auto *alert = dynamic_cast<items::frmShowReminder *>(
                forms::findLoadedForm(QStringLiteral("frmShowReminder")));
            return alert && alert->Visible();
        },
        30000))
        << "no alert while the dragged toolbar is up";
    EXPECT_NE(shownToolbar(), nullptr);
}

// Its fade-in (18 steps of 10 ms) reaches the X server step by step, not in batches.
TEST_F(FloatingToolbarX11, EveryFadeStepReachesTheXServer)
{
    x11::ServerView server;
    ASSERT_TRUE(server.connected());
    std::vector<int> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        appearance::frmToolbar *t = TestAccess::floatingToolbar(session.ws().appearance());
        if (!t || !t->Loaded()) return;
        const std::optional<int> now = server.opacity(static_cast<quint32>(t->widget()->winId()));
        if (now && (seen.empty() || seen.back() != *now)) seen.push_back(*now);
    });
    poll.start(2);
    ASSERT_TRUE(session.clickBackground(600, 2500));
    EXPECT_TRUE(waitFor([&] { return !seen.empty() && seen.back() == 220; }, kLoadedMachineMs));
    poll.stop();
    const auto between =
        std::count_if(seen.begin(), seen.end(), [](int o) { return o > 0 && o < 220; });
    EXPECT_GE(between, 9) << "steps seen: " << seen.size();
}
