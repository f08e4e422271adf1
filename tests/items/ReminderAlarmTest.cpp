#include "items/ReminderTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Globals.h"
#include "ui/TopmostRegistry.h"

#include <QTest>

namespace {

class ReminderAlarm : public ReminderTest {
protected:
    void closeAlerts()
    {
        for (items::frmShowReminder *a : alerts())
            a->cmdOK_Click();
    }
    int dueSlot(items::frmShowReminder *a) { return a->lblCurPic.Caption().toInt(); }
};

// The clock reads 09:30:45. A reminder is due from the first second of its minute on; one whose
// moment passed while the program was closed fires at the first check.
TEST_F(ReminderAlarm, TheDueCheckOpensAnAlertFromTheReminderMinuteOn)
{
    now() = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 45));
    const struct {
        const char *what, *date, *time;
        bool due;
    } cases[] = {
        {"a minute ahead", "Dec-14-2026", "09:31 AM", false},
        {"this minute", "Dec-14-2026", "09:30 AM", true},
        {"half an hour ago", "Dec-14-2026", "09:00 AM", true},
        {"yesterday, snoozed", "Dec/13/2026", "11:55 PM", true},
        {"next year", "Jan-2-2027", "12:00 AM", false},
    };
    for (const auto &c_ : cases) {
        SCOPED_TRACE(c_.what);
        const int p = addReminder(1000, 1000, c_.what, c_.time, c_.date);
        rem().CheckReminders();
        ASSERT_EQ(alerts().size(), c_.due ? 1u : 0u);
        if (c_.due) {
            EXPECT_EQ(dueSlot(alerts()[0]), p);
            EXPECT_FALSE(face(p).Visible()) << "the reminder lives on in its alert only";
            EXPECT_TRUE(ws.records().pictures[p].ReminderTime.isEmpty());
        } else {
            EXPECT_TRUE(face(p).Visible());
            pics().RemovePicture(p, true);
        }
        closeAlerts();
    }
}

// On two screens the alert opens at the bottom right of the one that holds the pointer.
TEST_F(ReminderAlarm, TheAlertOpensOnTheScreenOfThePointer)
{
    fakes.screen.screens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};
    const struct {
        const char *what;
        QPoint pointer;
        double right, bottom; // of the screen, in twips
    } cases[] = {
        {"pointer on the primary screen", {600, 500}, 1280 * 15, 1024 * 15},
        {"pointer on the smaller screen at its right", {1300, 20}, 2304 * 15, 768 * 15},
        {"pointer below the smaller screen: on no screen, the nearest",
         {2000, 900},
         2304 * 15,
         768 * 15},
    };
    for (const auto &c_ : cases) {
        SCOPED_TRACE(c_.what);
        fakes.cursor.position = c_.pointer;
        addReminder(0, 0, "Call", "09:00 AM", "Dec-14-2026");
        rem().CheckReminders();
        ASSERT_EQ(alerts().size(), 1u);
        items::frmShowReminder &a = *alerts()[0];
        EXPECT_EQ(a.Left(), c_.right - a.Width() - 200);
        EXPECT_EQ(a.Top(), c_.bottom - a.Height() - 700);
        closeAlerts();
    }
}

// Two reminders due together come one per check, the lower slot first; a reminder whose date
// cannot be read is passed over and holds back none after it.
TEST_F(ReminderAlarm, OneAlertPerCheckAndAnUnreadableReminderBlocksNothing)
{
    const int unreadable = addReminder(0, 0, "typo", "09:00 AM", "Smarch-14-2026");
    const int first = addReminder(0, 0, "first", "09:10 AM", "Dec-14-2026");
    const int second = addReminder(0, 0, "second", "09:20 AM", "Dec-14-2026");
    rem().CheckReminders();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(dueSlot(alerts()[0]), first);
    rem().CheckReminders();
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(dueSlot(alerts()[1]), second);
    rem().CheckReminders();
    EXPECT_EQ(alerts().size(), 2u);
    EXPECT_TRUE(face(unreadable).Visible());
    EXPECT_TRUE(state.ReminderPending) << "the unreadable one is still there";
    EXPECT_EQ(fakes.sound.played, QStringList({"alarm.wav", "alarm.wav"}));
}

// The workspace's one-second reminder tick checks while a reminder waits, also while it is
// docked away or hidden and while auto-hide is paused, and not at all once none waits.
TEST_F(ReminderAlarm, TheReminderTickRunsTheCheckWhileAReminderWaits)
{
    ASSERT_FALSE(main->Visible());
    main->EnableDisableTimerHide(false);
    EXPECT_TRUE(main->TimerReminders.Enabled());
    addReminder(0, 0, "due", "09:00 AM", "Dec-14-2026");
    TestAccess::TimerReminders_Timer(*main);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_FALSE(state.ReminderPending);
    addReminder(0, 0, "due too", "09:00 AM", "Dec-14-2026");
    state.ReminderPending = false;
    TestAccess::TimerReminders_Timer(*main);
    EXPECT_EQ(alerts().size(), 1u);
}

// The alert: in the colours of the reminder's image, at the bottom right of the screen, on top,
// its date, time and text; it fades in over twenty ticks.
TEST_F(ReminderAlarm, TheAlertShowsTheReminderAndFadesIn)
{
    const struct {
        int option;
        qint32 back, text;
    } colours[] = {
        {0, 0x00FFFF, 0}, {1, 0xFF0000, 0xFFFFFF}, {2, 0x00FF00, 0}, {3, 0x0000FF, 0xFFFFFF}};
    for (const auto &c_ : colours) {
        addReminder(0, 0, "Call\r\nthe dentist", "09:00 AM", "Dec-14-2026", c_.option);
        rem().CheckReminders();
        ASSERT_EQ(alerts().size(), 1u);
        items::frmShowReminder &a = *alerts()[0];
        EXPECT_EQ(a.BackColor(), c_.back) << c_.option;
        EXPECT_EQ(a.txtReminder.BackColor(), c_.back);
        EXPECT_EQ(a.txtReminder.ForeColor(), c_.text);
        EXPECT_EQ(a.lblTitle.ForeColor(), c_.text);
        closeAlerts();
    }

    addReminder(0, 0, "Call\r\nthe dentist", "09:00 AM", "Dec-14-2026", 2);
    rem().CheckReminders();
    items::frmShowReminder &a = *alerts()[0];
    EXPECT_EQ(a.Caption(), "Quillfern Reminder");
    EXPECT_EQ(a.lblTitle.Caption(), "Dec-14-2026 09:00 AM");
    EXPECT_EQ(a.txtReminder.Text(), "Call\r\nthe dentist");
    EXPECT_TRUE(a.Visible());
    EXPECT_EQ(a.Left(), forms::Screen::Width() - a.Width() - 200);
    EXPECT_EQ(a.Top(), forms::Screen::Height() - a.Height() - 700);
    EXPECT_TRUE(ui::isRegisteredOnTop(&a));
    EXPECT_EQ(a.cmdSnooze.ToolTipText(), "Remind again in 5 minutes");

    EXPECT_TRUE(main->FadeInReminder.Enabled());
    EXPECT_EQ(a.Alpha(), 0);
    QList<int> steps;
    for (int tick = 0; tick < 25 && main->FadeInReminder.Enabled(); ++tick) {
        rem().FadeInReminder_Timer();
        steps << a.Alpha();
    }
    QList<int> expected;
    for (int k = 1; k <= 19; ++k)
        expected << 13 * k;
    expected << 255;
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(rem().ReminderFadeLevel, 0);
}

// Dismiss ends the reminder; Snooze makes it again at its old place five minutes from now,
// minute precise, in the snooze's date form.
TEST_F(ReminderAlarm, DismissAndSnooze)
{
    now() = QDateTime(QDate(2026, 12, 31), QTime(23, 57, 40));
    const int p = addReminder(4500, 1500, "Call", "11:50 PM", "Dec-31-2026", 3);
    rem().CheckReminders();
    ASSERT_EQ(alerts().size(), 1u);
    alerts()[0]->txtReminder.setText("  Call  ");
    QTest::mouseClick(alerts()[0]->cmdSnooze.widget(), Qt::LeftButton);
    EXPECT_TRUE(alerts().empty());
    const int n = records.PictureCount - 1;
    ASSERT_EQ(n, p + 1);
    const items::PictureInfo &r = ws.records().pictures[n];
    EXPECT_EQ(r.ReminderTime, "12:02 AM");
    EXPECT_EQ(r.ReminderDate, "Jan/01/2027");
    EXPECT_EQ(r.ReminderText, "Call");
    EXPECT_EQ(r.PicPath, ws.records().pictures[p].PicPath);
    EXPECT_EQ(at(face(n)), QPointF(4500, 1500));
    EXPECT_TRUE(state.ReminderPending);

    now() = now().addSecs(4 * 60 + 19); // 00:01:59
    rem().CheckReminders();
    EXPECT_TRUE(alerts().empty());
    now() = now().addSecs(1);
    rem().CheckReminders();
    ASSERT_EQ(alerts().size(), 1u);
    const int before = records.PictureCount;
    QTest::mouseClick(alerts()[0]->cmdOK.widget(), Qt::LeftButton);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(records.PictureCount, before);
    EXPECT_FALSE(state.ReminderPending);
}

// Open: the editor with the alert's colour and text; Done makes the reminder again where its
// face was.
TEST_F(ReminderAlarm, OpenEditsTheReminderAgain)
{
    const int p = addReminder(4500, 1500, "Call", "09:00 AM", "Dec-14-2026", 1);
    rem().CheckReminders();
    ASSERT_EQ(alerts().size(), 1u);
    state.LastClickX = 0;
    int option = -1;
    QString text;
    const EditorShown editor([&](items::frmReminder &e) {
        option = e.chosenOption();
        text = e.txtReminder.Text();
        e.OKButton_Click();
    });
    alerts()[0]->cmdEdit_Click();
    EXPECT_EQ(option, 1);
    EXPECT_EQ(text, "Call");
    EXPECT_TRUE(alerts().empty());
    const int n = records.PictureCount - 1;
    ASSERT_EQ(n, p + 1);
    EXPECT_EQ(at(face(n)), QPointF(4500, 1500));
    EXPECT_EQ(ws.records().pictures[n].ReminderTime, "09:35 AM");
    EXPECT_EQ(ws.records().pictures[n].PicPath, QDir(programPath()).filePath("alarmclockbl.gif"));
}

} // namespace
