#pragma once

#include "items/PictureTest.h"

#include "items/Reminders.h"
#include "items/frmReminder.h"
#include "items/frmShowReminder.h"

#include <QTimer>
#include <functional>

// Reminders on the picture surface, with the fake clock at 14 Dec 2026, 09:30.
class ReminderTest : public PictureTest {
protected:
    items::Reminders &rem() { return ws.reminders(); }
    QDateTime &now() { return fakes.clock.current; }
    // A reminder with the alarm image of that option; its slot, or -1 when none was made.
    int addReminder(double x, double y, const QString &text, const QString &time,
                    const QString &date, int option = 0)
    {
        const int before = state.PictureCount;
        rem().AddReminder(x, y, text, time, date, items::Reminders::alarmImagePath(option));
        return state.PictureCount > before ? state.PictureCount - 1 : -1;
    }
    std::vector<items::frmShowReminder *> alerts() { return rem().openAlerts(); }

    // Runs once the modal editor is up; never leaves a test hanging in the modal loop.
    static void whenEditorShown(const std::function<void(items::frmReminder &)> &step)
    {
        QTimer::singleShot(0, [step] {
            if (auto *f = static_cast<items::frmReminder *>(forms::findLoadedForm("frmReminder")))
                step(*f);
        });
        QTimer::singleShot(5000, [] {
            if (forms::Form *f = forms::findLoadedForm("frmReminder")) f->Unload();
        });
    }
};
