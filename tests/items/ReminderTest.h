#pragma once

#include "items/PictureTest.h"
#include "support/TestAccess.h"

#include "items/Reminders.h"
#include "items/frmReminder.h"
#include "items/frmShowReminder.h"
#include "support/WhenShown.h"

// The reminder editor, when it shows.
using EditorShown = testing_support::WhenShown<items::frmReminder>;

// Reminders on the picture surface, with the fake clock at 14 Dec 2026, 09:30.
class ReminderTest : public PictureTest {
protected:
    items::Reminders &rem() { return ws.reminders(); }
    QDateTime &now() { return fakes.clock.current; }
    // A reminder with the alarm image of that option; its slot, or -1 when none was made.
    int addReminder(double x, double y, const QString &text, const QString &time,
                    const QString &date, int option = 0)
    {
        const int before = records.PictureCount;
        rem().AddReminder(x, y, text, time, date, items::Reminders::alarmImagePath(option));
        return records.PictureCount > before ? records.PictureCount - 1 : -1;
    }
    std::vector<items::frmShowReminder *> alerts() { return TestAccess::openAlerts(rem()); }
};
