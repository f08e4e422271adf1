/*
 * Runs the reminder alert on a real X server under openbox. Each pass adds a due reminder and runs
 * the check so its alert opens. It then waits until the alert is the active window with the
 * keyboard focus on Snooze, sends one key through xdotool, and checks that the alert unloads and a
 * snoozed copy fills the next picture slot.
 */
#include "items/ReminderTest.h"

#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

class ReminderAlertKeysX11 : public ReminderTest {};

} // namespace

// Under openbox the alert comes up with the keys on its Snooze button: Return presses it, as
// Space does; the snoozed reminder waits in a new slot and the alert closes.
TEST_F(ReminderAlertKeysX11, ReturnOrSpacePressesTheFocusedSnoozeButton)
{
    // Without the xcb platform there is no X server for openbox or xdotool to talk to, so the test
    // is skipped rather than failed.
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(testing_support::pointerTo({1270, 1010}));
    main->TimerHide.setEnabled(false);
    main->Move(1500, 1500, 10065, 5265);
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget(), kLoadedMachineMs));

    for (const char *key : {"Return", "KP_Enter", "space"}) {
        SCOPED_TRACE(key);
        addReminder(1000, 1000, QStringLiteral("Water the plants"), "09:00 AM", "Dec-14-2026");
        rem().CheckReminders();
        ASSERT_FALSE(alerts().empty());
        items::frmShowReminder *alert = alerts().back();
        ASSERT_TRUE(waitFor(
            [&] {
                return QApplication::activeWindow() == alert->widget() &&
                       alert->cmdSnooze.widget()->hasFocus();
            },
            kLoadedMachineMs))
            << "the alert did not come up with the keys on Snooze";
        // The snooze adds exactly one slot, so the new record sits at index `before`, because
        // slots count from zero.
        const int before = records.PictureCount;
        ASSERT_TRUE(testing_support::xdotool({"key", key}));
        EXPECT_TRUE(waitFor([&] { return !alert->Loaded(); }, kLoadedMachineMs))
            << "the alert stays";
        ASSERT_EQ(records.PictureCount, before + 1) << "not snoozed";
        EXPECT_EQ(ws.records().pictures[before].ReminderText, "Water the plants");
        // Snooze sets the time five minutes after the present moment, to the minute, which is why
        // each pass expects the same time.
        EXPECT_EQ(ws.records().pictures[before].ReminderTime, "09:35 AM");
    }
}
