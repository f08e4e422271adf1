#include "items/ReminderTest.h"

#include "support/InputTarget.h"
#include "ui/TopmostRegistry.h"

#include <QTest>

namespace {

class ReminderEditor : public ReminderTest {
protected:
    // What the date and time boxes show, "Dec-14-2026 09:35 AM".
    static QString boxes(const items::frmReminder &e)
    {
        return e.cboMonth.Text() + "-" + e.cboDay.Text() + "-" + e.cboYear.Text() + " " +
               e.cboHour.Text() + ":" + e.cboMinute.Text() + " " + e.cboAMPM.Text();
    }
    static QStringList list(const forms::ComboBox &box) { return box.Items(); }
};

// The editor opens five minutes ahead, across noon, midnight and the turn of the year; its year
// list starts at the current year.
TEST_F(ReminderEditor, ItOpensFiveMinutesAhead)
{
    const struct {
        QDateTime now;
        const char *shown;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 14), QTime(11, 57)), "Dec-14-2026 12:02 PM"},
        {QDateTime(QDate(2026, 12, 14), QTime(23, 57)), "Dec-15-2026 12:02 AM"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 55, 59)), "Jan-1-2027 12:00 AM"},
        {QDateTime(QDate(2026, 6, 1), QTime(9, 4)), "Jun-1-2026 9:09 AM"},
    };
    for (const auto &c_ : cases) {
        now() = c_.now;
        items::frmReminder e(ws);
        e.Load();
        EXPECT_EQ(boxes(e), c_.shown);
        EXPECT_EQ(list(e.cboYear).first(), QString::number(c_.now.date().year()));
        EXPECT_EQ(list(e.cboYear).size(), 10);
        EXPECT_EQ(e.cboDay.ListCount(), c_.now.addSecs(300).date().daysInMonth());
        EXPECT_TRUE(ui::isRegisteredOnTop(&e));
        EXPECT_EQ(e.chosenOption(), 0);
        EXPECT_EQ(e.txtReminder.BackColor(), 0x00FFFF);
    }
}

// "+" and "-" move ten minutes, across the year; a month with fewer days takes the day along;
// the minute list has no "00", yet "00" from the clock is taken.
TEST_F(ReminderEditor, TheBoxesFollowPlusMinusAndTheMonth)
{
    now() = QDateTime(QDate(2026, 12, 31), QTime(23, 50));
    items::frmReminder e(ws);
    e.Load();
    ASSERT_EQ(boxes(e), "Dec-31-2026 11:55 PM");
    QTest::mouseClick(e.cmdPlusTen.widget(), Qt::LeftButton);
    EXPECT_EQ(boxes(e), "Jan-1-2027 12:05 AM");
    EXPECT_EQ(e.cboDay.ListCount(), 31);
    e.Command1_Click();
    e.Command1_Click();
    EXPECT_EQ(boxes(e), "Dec-31-2026 11:45 PM");
    e.cmdPlusTen_Click();
    e.cmdPlusTen_Click();
    EXPECT_EQ(e.cboMinute.Text(), "05");

    e.cboYear.setText("2028");
    e.cboDay.setText("31");
    e.cboMonth.setListIndex(list(e.cboMonth).indexOf("Feb"));
    EXPECT_EQ(e.cboDay.Text(), "29");
    EXPECT_EQ(e.cboDay.ListCount(), 29);
    e.cboDay.setText("31");
    e.cboYear.setListIndex(list(e.cboYear).indexOf("2027"));
    EXPECT_EQ(e.cboDay.Text(), "28");
    EXPECT_FALSE(list(e.cboMinute).contains("00"));
    EXPECT_EQ(list(e.cboMonth).first(), "Dec");

    // Typing into the date boxes does nothing.
    const QString month = e.cboMonth.Text();
    QTest::keyClicks(e.cboMonth.widget(), "xy");
    EXPECT_EQ(e.cboMonth.Text(), month);
}

// Done: a reminder from the boxes at the last press, in the editor's own forms. The current
// minute is the past; a moment that cannot be read is refused; both leave the editor open.
TEST_F(ReminderEditor, DoneMakesANewReminderAtTheLastPress)
{
    now() = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 10));
    state.LastClickX = 2500;
    state.LastClickY = 1200;
    bool stayedOpen = false;
    QStringList said;
    const EditorShown done([&](items::frmReminder &e) {
        e.txtReminder.setText("  Stand-up  ");
        e.OptAlarmGif[2].setValue(true);
        e.cboMinute.setText("30");
        e.cboHour.setText("9");
        e.OKButton_Click();
        said << fakes.msgBox.lastText();
        e.cboHour.setText("25");
        e.OKButton_Click();
        said << fakes.msgBox.lastText();
        e.cboHour.setText("9");
        e.cboMinute.setText("31");
        e.cboAMPM.setText("am");
        stayedOpen = e.Loaded();
        e.OKButton_Click();
    });
    countingStore.log->clear();
    QTest::keyClick(main->widget(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(said, QStringList({"Can't schedule a reminder for the past...", "Invalid Date!"}));
    ASSERT_FALSE(fakes.msgBox.calls().empty());
    EXPECT_EQ(fakes.msgBox.calls()[0].title, "Invalid Date/Time");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(records.PictureCount, 1);
    const items::PictureInfo &r = ws.records().pictures[0];
    EXPECT_EQ(r.ReminderTime, "09:31 AM");
    EXPECT_EQ(r.ReminderDate, "Dec-14-2026");
    EXPECT_EQ(r.ReminderText, "Stand-up");
    EXPECT_EQ(r.PicPath, QDir(programPath()).filePath("alarmclockgr.gif"));
    EXPECT_EQ(at(face(0)), QPointF(2500, 1200));
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_FALSE(forms::findLoadedForm("frmReminder"));
}

// Clear asks only with delete confirmation on, and adds nothing.
TEST_F(ReminderEditor, ClearClosesWithoutAReminder)
{
    for (bool confirm : {false, true}) {
        state.ConfirmDelete = confirm;
        fakes.msgBox.clear();
        fakes.msgBox.answer(sys::vbYes);
        const EditorShown cleared([](items::frmReminder &e) { e.CancelButton_Click(); });
        main->mnuAddReminder.Click();
        EXPECT_EQ(fakes.msgBox.calls().size(), confirm ? 1u : 0u);
        if (confirm) {
            EXPECT_EQ(fakes.msgBox.lastText(), "Are you sure you want to clear the reminder?");
        }
        EXPECT_EQ(records.PictureCount, 0);
        EXPECT_FALSE(forms::findLoadedForm("frmReminder"));
    }
}

// Edit fills the editor from the reminder; Done makes a new slot at the old face's place, and
// the old reminder goes only once the editor has closed, however it closed.
TEST_F(ReminderEditor, EditRemakesTheReminder)
{
    const int old = addReminder(4500, 1500, "Dentist", "03:05 PM", "Jan-5-2027", 3);
    state.LastClickX = 0;
    QString shown, text;
    int option = -1;
    bool oldStillThere = false;
    const EditorShown edited([&](items::frmReminder &e) {
        shown = boxes(e);
        text = e.txtReminder.Text();
        option = e.chosenOption();
        oldStillThere = face(old).Visible();
        e.OKButton_Click();
    });
    QTest::mouseDClick(inputTarget(face(old)), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown, "Jan-5-2027 3:05 PM");
    EXPECT_EQ(text, "Dentist");
    EXPECT_EQ(option, 3);
    EXPECT_TRUE(oldStillThere);
    EXPECT_FALSE(face(old).Visible());
    const int n = records.PictureCount - 1;
    ASSERT_EQ(n, old + 1);
    EXPECT_EQ(at(face(n)), QPointF(4500, 1500));
    EXPECT_EQ(ws.records().pictures[n].ReminderDate, "Jan-5-2027");
    EXPECT_EQ(ws.records().pictures[n].ReminderTime, "03:05 PM");

    // Closed by Clear, the edited reminder is gone.
    state.ConfirmDelete = false;
    state.CurrentPicture = n;
    const EditorShown clearedAfterEdit([](items::frmReminder &e) { e.CancelButton_Click(); });
    main->mnuReminderEdit.Click();
    EXPECT_FALSE(face(n).Visible());
    EXPECT_EQ(records.PictureCount, n + 1);
    EXPECT_FALSE(state.ReminderPending);
}

// Text dropped with Shift opens the editor holding it.
TEST_F(ReminderEditor, DroppedTextOpensTheEditor)
{
    QString text;
    const EditorShown opened([&](items::frmReminder &e) {
        text = e.txtReminder.Text();
        e.CancelButton_Click();
    });
    state.ConfirmDelete = false;
    rem().EditDroppedText("Pick up the parcel");
    EXPECT_EQ(text, "Pick up the parcel");
    EXPECT_EQ(records.PictureCount, 0);
}

} // namespace
