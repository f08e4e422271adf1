#include "items/ReminderTest.h"

#include "support/ControlInput.h"
#include "support/MenuInput.h"

#include <QTest>

// Reminders as their user makes and answers them: the editor opened from the workspace's menu
// and filled in by typing and clicks, the alert's Open clicked, all reminders cleared from the
// Settings menu.

namespace {

constexpr int Yes = 6, No = 7;

class ReminderPaths : public ReminderTest {
protected:
    ReminderPaths()
    {
        main->Move(0, 0, 20000, 15000);
        main->Show();
    }
    void typeInto(forms::TextBox &box, const QString &text)
    {
        QWidget *w = box.widget();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }
};

} // namespace

// New > Reminder: the text typed, an alarm picked, "+" clicked once and Done clicked make a
// reminder ten minutes past the offered time, where the pointer was on the background.
TEST_F(ReminderPaths, NewReminderFromTheMenuIsFilledInByTypingAndClicks)
{
    const EditorShown editor([&](items::frmReminder &e) {
        typeInto(e.txtReminder, "Stand-up");
        controlinput::click(e.OptAlarmGif[2], 60, 60);
        controlinput::click(e.cmdPlusTen, 60, 60);
        controlinput::click(e.OKButton, 60, 60);
    });
    controlinput::move(main->picBack, 3000, 1200);
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, "New > Reminder", {}, 3000, 1200));
    EXPECT_TRUE(editor.ran());
    ASSERT_EQ(records.PictureCount, 1);
    const items::PictureInfo &r = ws.records().pictures[0];
    EXPECT_EQ(r.ReminderText, "Stand-up");
    EXPECT_EQ(r.ReminderTime, "09:45 AM");
    EXPECT_EQ(r.ReminderDate, "Dec-14-2026");
    EXPECT_EQ(r.PicPath, QDir(programPath()).filePath("alarmclockgr.gif"));
    EXPECT_EQ(at(face(0)), QPointF(3000, 1200));
    EXPECT_FALSE(forms::findLoadedForm("frmReminder"));
}

// The alert's Open, clicked, brings the editor with the reminder; the text changed by typing
// and Done make the reminder again where its face was.
TEST_F(ReminderPaths, TheAlertsOpenIsClickedAndTheReminderEditedByTyping)
{
    const int p = addReminder(4500, 1500, "Call", "09:00 AM", "Dec-14-2026", 1);
    rem().CheckReminders();
    ASSERT_EQ(alerts().size(), 1u);
    QString offered;
    const EditorShown editor([&](items::frmReminder &e) {
        offered = e.txtReminder.Text();
        typeInto(e.txtReminder, "Call the harbour");
        controlinput::click(e.OKButton, 60, 60);
    });
    controlinput::click(alerts()[0]->cmdEdit, 60, 60);
    EXPECT_TRUE(editor.ran());
    EXPECT_EQ(offered, "Call");
    EXPECT_TRUE(alerts().empty());
    const int n = records.PictureCount - 1;
    ASSERT_EQ(n, p + 1);
    EXPECT_EQ(ws.records().pictures[n].ReminderText, "Call the harbour");
    EXPECT_EQ(at(face(n)), QPointF(4500, 1500));
}

// Settings > Reminders > Clear reminders asks; No keeps them, Yes clears every reminder and
// leaves the pictures.
TEST_F(ReminderPaths, ClearRemindersFromTheSettingsMenu)
{
    const int a = addReminder(600, 600, "a", "09:45 AM", "Dec-14-2026");
    const int b = addReminder(5000, 600, "b", "10:45 AM", "Dec-14-2026");
    const int picture = addPicture(9000, 3000);
    for (int answer : {No, Yes}) {
        fakes.msgBox.answer(answer);
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(
            *main, "Settings > Reminders > Clear reminders", {}, 15000, 12000));
        EXPECT_EQ(fakes.msgBox.lastText(), "Are you sure you want to clear all reminders?");
        EXPECT_EQ(face(a).Visible(), answer == No);
        EXPECT_EQ(face(b).Visible(), answer == No);
        EXPECT_EQ(state.ReminderPending, answer == No);
    }
    EXPECT_TRUE(frame(picture).Visible());
}
