#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/frmProperties.h"
#include "core/items/ReminderMoment.h"
#include "items/Reminders.h"
#include "items/frmShowReminder.h"
#include "platform/forms/Globals.h"
#include "support/WaitFor.h"
#include "support/X11Session.h"
#include "support/X11Windows.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

// The reminder's alert on a real X server under openbox: its fade as the X server sees it, and
// its buttons under a modal dialog that was open before it came.

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;
using testing_support::X11Session;
namespace x11 = testing_support::x11;

// A reminder whose moment has passed: the next tick of the workspace's timer raises its alert.
void addDueReminder(app::Workspace &ws)
{
    const QDateTime past = QDateTime::currentDateTime().addSecs(-120);
    ws.reminders().AddReminder(
        600, 2500, QStringLiteral("Call the harbour"), items::timeText(past),
        items::snoozeDateText(past),
        QDir(forms::App().Path()).filePath(QString::fromLatin1(items::AlarmImages[0].file)));
}

items::frmShowReminder *shownAlert()
{
    auto *alert = dynamic_cast<items::frmShowReminder *>(
        forms::findLoadedForm(QStringLiteral("frmShowReminder")));
    return alert && alert->Visible() ? alert : nullptr;
}

// The opacities the X server holds for a window, in the order they arrive, read every few
// milliseconds until `last` is reached or `ms` have passed.
std::vector<int> opacitiesSeen(const std::function<QWidget *()> &window, int last, int ms)
{
    x11::ServerView server;
    std::vector<int> seen;
    if (!server.connected()) return seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = window();
        if (!w) return;
        const std::optional<int> now = server.opacity(static_cast<quint32>(w->winId()));
        if (now && (seen.empty() || seen.back() != *now)) seen.push_back(*now);
    });
    poll.start(2);
    waitFor([&] { return !seen.empty() && seen.back() == last; }, ms);
    return seen;
}

} // namespace

// The alert fades in over 20 steps of 20 ms: every step reaches the X server as it is made,
// not the first one alone and the rest together about a second later.
TEST(ReminderAlertX11, EveryFadeStepReachesTheXServer)
{
    X11Session session;
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(session.start());
    session.ws().options().set(workspace::Option::AddNewToolbar, false);
    addDueReminder(session.ws());
    QElapsedTimer clock;
    clock.start();
    const std::vector<int> seen = opacitiesSeen(
        [] {
            items::frmShowReminder *alert = shownAlert();
            return alert ? alert->widget() : nullptr;
        },
        255, testing_support::kLoadedMachineMs);
    ASSERT_FALSE(seen.empty()) << "no alert came up";
    EXPECT_EQ(seen.back(), 255);
    const auto between =
        std::count_if(seen.begin(), seen.end(), [](int o) { return o > 0 && o < 255; });
    EXPECT_GE(between, 10) << "steps seen: " << seen.size();
}

// A modal dialog holds the windows that were there when it opened, not an alert that comes
// while it is open: with Display Properties up (its settings menu has turned the auto-hide
// timer back on), a reminder's alert comes and its Dismiss button takes the click.
TEST(ReminderAlertX11, AnAlertOverDisplayPropertiesTakesTheClick)
{
    X11Session session;
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(session.start());
    app::Workspace &ws = session.ws();
    ws.options().set(workspace::Option::AddNewToolbar, false);

    bool dismissed = false;
    x11::WhenListed shown(
        QStringLiteral("frmProperties"),
        [&](forms::Form &f) {
            auto &properties = static_cast<appearance::frmProperties &>(f);
            auto chosen = testing_support::chooseInMenus({QStringLiteral("Drop shadow (*)")});
            ASSERT_TRUE(testing_support::clickAt(
                X11Session::screenAt(properties.cmdGlobalSettings, 480, 360)));
            ASSERT_TRUE(waitFor([&] { return *chosen; }, kLoadedMachineMs));
            ASSERT_TRUE(waitFor([&] { return ws.main().TimerHide.Enabled(); }, kLoadedMachineMs));

            addDueReminder(ws);
            ASSERT_TRUE(waitFor([] { return shownAlert() != nullptr; }, kLoadedMachineMs));
            items::frmShowReminder *alert = shownAlert();
            const QPointer<QWidget> window = alert->widget();
            ASSERT_TRUE(waitFor([&] { return x11::stackPosition(window) >= 0; }, kLoadedMachineMs));
            ASSERT_TRUE(testing_support::clickAt(X11Session::screenAt(alert->cmdOK, 360, 180)));
            dismissed = waitFor([&] { return !window || !window->isVisible(); }, kLoadedMachineMs);
            EXPECT_TRUE(dismissed) << "the alert did not take the click";
            if (window && window->isVisible()) alert->Unload();

            ASSERT_TRUE(testing_support::key(QStringLiteral("Escape")));
            EXPECT_TRUE(waitFor([&] { return !f.Visible(); }, kLoadedMachineMs));
            if (f.Visible()) f.Unload();
        },
        testing_support::kLoadedMachineMs);
    ASSERT_TRUE(session.clickBackground(600, 2500));
    ASSERT_TRUE(testing_support::key(QStringLiteral("F4")));
    shown.finish();
    EXPECT_TRUE(dismissed);
}

// With no frame of the window manager's to take it by, the alert is moved by a drag on its
// background, and its buttons go on working where it is put.
TEST(ReminderAlertX11, ADragOnItsBackgroundMovesIt)
{
    X11Session session;
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(session.start());
    session.ws().options().set(workspace::Option::AddNewToolbar, false);
    addDueReminder(session.ws());
    ASSERT_TRUE(waitFor([] { return shownAlert() != nullptr; }, kLoadedMachineMs));
    items::frmShowReminder &alert = *shownAlert();
    const QPointer<QWidget> window = alert.widget();
    ASSERT_TRUE(waitFor([&] { return x11::stackPosition(window) >= 0; }, kLoadedMachineMs));
    QTest::qWait(500);
    const QPoint before = x11::screenPlace(window);

    // Between the Open and Snooze buttons.
    const QPoint from = X11Session::screenAt(alert.cmdEdit, 1000, 180);
    ASSERT_TRUE(testing_support::dragTo(from, from - QPoint(300, 200), 30));
    // The window manager takes over after a few pixels of the drag.
    auto moved = [&] {
        const QPoint by = before - x11::screenPlace(window);
        return by.x() >= 250 && by.x() <= 300 && by.y() >= 150 && by.y() <= 200;
    };
    EXPECT_TRUE(waitFor(moved, kLoadedMachineMs))
        << x11::screenPlace(window).x() << "," << x11::screenPlace(window).y();

    ASSERT_TRUE(testing_support::clickAt(X11Session::screenAt(alert.cmdOK, 360, 180)));
    EXPECT_TRUE(waitFor([&] { return !window || !window->isVisible(); }, kLoadedMachineMs));
}
