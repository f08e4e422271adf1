/*
 * Builds the reminder editor: the constructor lays out and fills the boxes in twips and wires the
 * events, and Form_Load sets it topmost, sets the date and time five minutes ahead through
 * ShiftDateTime and colours the text. ShiftDateTime always finishes with DaysInMonth, which
 * rebuilds the day list for the month and year shown and closes the form through TimerCloseMe when
 * it cannot. The plus and minus buttons read the boxes back as a moment and shift it by ten
 * minutes. Done checks the moment, refuses one in the past and calls Reminders::AddReminder at the
 * state's last click point with the chosen option's alarm image; Clear unloads, asking first when
 * ConfirmDelete is set.
 */
#include "items/frmReminder.h"

#include "core/items/ReminderMoment.h"
#include "items/Reminders.h"
#include "platform/system/Services.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"

namespace items {

namespace {
constexpr qint32 DateBoxColor = 0xC0FFFF;
// One button colour per alarm option, in the order of AlarmImages.
const qint32 OptionColors[4] = {0x00FFFF, 0xFF0000, 0x00C000, 0x0000FF};
} // namespace

frmReminder::frmReminder(workspace::Services &ws)
    : forms::Form(QStringLiteral("frmReminder"), forms::FormStyle{false, true, true, false, true}),
      txtReminder(*this, QStringLiteral("txtReminder")),
      OptAlarmGif(*this, QStringLiteral("OptAlarmGif")), Label2(*this, QStringLiteral("Label2")),
      Label3(*this, QStringLiteral("Label3")), Label4(*this, QStringLiteral("Label4")),
      cboMonth(*this, QStringLiteral("cboMonth")), cboDay(*this, QStringLiteral("cboDay")),
      cboYear(*this, QStringLiteral("cboYear")), Label1(*this, QStringLiteral("Label1")),
      cboHour(*this, QStringLiteral("cboHour")), cboMinute(*this, QStringLiteral("cboMinute")),
      cboAMPM(*this, QStringLiteral("cboAMPM")), cmdPlusTen(*this, QStringLiteral("cmdPlusTen")),
      Command1(*this, QStringLiteral("Command1")), OKButton(*this, QStringLiteral("OKButton")),
      CancelButton(*this, QStringLiteral("CancelButton")), m_ws(ws)
{
    setCaption(QStringLiteral("Reminder"));
    Move(0, 0, 3135, 3600);
    txtReminder.Move(120, 120, 2865, 1215);
    txtReminder.setMultiLine(true);
    txtReminder.setFontName(QStringLiteral("Verdana"));
    txtReminder.setFontSize(8.25);

    for (int i = 0; i < 4; ++i) {
        // Element 0 exists with the array; elements 1 to 3 are loaded here.
        forms::OptionButton &o = i == 0 ? OptAlarmGif[0] : OptAlarmGif.Load(i);
        // 360 twips apart: left 1540, 1900, 2260 and 2620.
        o.Move(1540 + 360 * i, 1320, 375, 255);
        o.setBackColor(OptionColors[i]);
        o.setToolTipText(QStringLiteral("Reminder Color"));
        o.setVisible(true);
    }
    OptAlarmGif[0].setValue(true);

    const std::pair<forms::Label *, const char *> heads[] = {
        {&Label2, "Month"}, {&Label3, "Day"}, {&Label4, "Year"}};
    double left = 120;
    // 960 apart: 120, 1080 and 2040, over the month, day and year boxes below.
    for (const auto &[label, text] : heads) {
        label->Move(left, 1740, 855, 195);
        label->setCaption(QString::fromLatin1(text));
        label->setBackStyle(forms::vbTransparent);
        label->setFontName(QStringLiteral("Tahoma"));
        label->setFontSize(6.75);
        label->setFontBold(true);
        left += 960;
    }
    const struct {
        double left, top;
        const char *text;
    } separators[] = {{840, 1920, "/"}, {1920, 1920, "/"}, {960, 2520, ":"}};
    for (int i = 0; i < 3; ++i) {
        // As for the options, only element 0 exists beforehand.
        forms::Label &l = i == 0 ? Label1[0] : Label1.Load(i);
        l.Move(separators[i].left, separators[i].top, 255, 255);
        l.setCaption(QString::fromLatin1(separators[i].text));
        l.setBackStyle(forms::vbTransparent);
        l.setVisible(true);
    }

    const struct {
        forms::ComboBox *box;
        double left, top, width;
    } boxes[] = {{&cboMonth, 120, 1920, 855},   {&cboDay, 1080, 1920, 855},
                 {&cboYear, 2040, 1920, 975},   {&cboHour, 360, 2520, 615},
                 {&cboMinute, 1080, 2520, 615}, {&cboAMPM, 1800, 2520, 735}};
    for (const auto &b : boxes) {
        b.box->Move(b.left, b.top, b.width, 315);
        b.box->setFontName(QStringLiteral("Verdana"));
        b.box->setFontSize(8.25);
        b.box->setFontBold(true);
    }
    for (forms::ComboBox *date : {&cboMonth, &cboDay, &cboYear}) {
        date->setBackColor(DateBoxColor);
        // Their values come from the lists or from the code, never from typing.
        date->events.KeyPress = [](int &keyAscii) { keyAscii = 0; };
    }
    // The months are listed from December down to January.
    for (int m = 12; m >= 1; --m)
        cboMonth.AddItem(monthName(m));
    // From this year on: a list that starts in the past offers only refused dates.
    const int year = sys::services().clock->now().date().year();
    // Ten years: this year to nine years ahead.
    for (int y = year; y < year + 10; ++y)
        cboYear.AddItem(QString::number(y));
    for (int h = 1; h <= 12; ++h)
        cboHour.AddItem(QString::number(h));
    // The list runs from 01 to 59; ShiftDateTime can still set "00" as text.
    for (int m = 1; m <= 59; ++m)
        cboMinute.AddItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    cboAMPM.AddItems({QStringLiteral("AM"), QStringLiteral("PM")});

    cmdPlusTen.Move(2640, 2400, 375, 255);
    cmdPlusTen.setCaption(QStringLiteral("+"));
    cmdPlusTen.setToolTipText(QStringLiteral("Add 10 Minutes"));
    Command1.Move(2640, 2640, 375, 255);
    Command1.setCaption(QStringLiteral("-"));
    Command1.setToolTipText(QStringLiteral("Subtract 10 Minutes"));
    OKButton.Move(1440, 3120, 735, 375);
    OKButton.setCaption(QStringLiteral("&Done"));
    CancelButton.Move(2280, 3120, 735, 375);
    CancelButton.setCaption(QStringLiteral("&Clear"));

    events.Load = [this] { Form_Load(); };
    // A change of month or year refills the day list.
    cboMonth.events.Click = [this] { DaysInMonth(); };
    cboYear.events.Click = [this] { DaysInMonth(); };
    cmdPlusTen.events.Click = [this] { cmdPlusTen_Click(); };
    Command1.events.Click = [this] { Command1_Click(); };
    OptAlarmGif.Click = [this](int i) { OptAlarmGif_Click(i); };
    OKButton.events.Click = [this] { OKButton_Click(); };
    CancelButton.events.Click = [this] { CancelButton_Click(); };
    TimerCloseMe.onTimer = [this] { TimerCloseMe_Timer(); };
}

void frmReminder::Form_Load()
{
    ui::SetOnTop(this, true, false, false);
    // Opens five minutes after now.
    ShiftDateTime(5, sys::services().clock->now());
    ApplyAlarmColor();
}

void frmReminder::ShiftDateTime(int Minutes, const QDateTime &from)
{
    // Minutes may be negative, as Command1 passes -10.
    const QDateTime t = from.addSecs(qint64(Minutes) * 60);
    cboMonth.setText(monthName(t.date().month()));
    cboYear.setText(QString::number(t.date().year()));
    const int hour = t.time().hour();
    cboHour.setText(QString::number(hour % 12 == 0 ? 12 : hour % 12));
    cboMinute.setText(QStringLiteral("%1").arg(t.time().minute(), 2, 10, QLatin1Char('0')));
    cboAMPM.setText(hour >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
    // The month and year are set before DaysInMonth, which reads them, and the day before it so
    // that it can be kept or trimmed.
    cboDay.setText(QString::number(t.date().day()));
    DaysInMonth();
}

bool frmReminder::IsMonthName() const
{
    // monthNumber answers 0 for text that is no month name.
    return monthNumber(cboMonth.Text()) != 0;
}

void frmReminder::DaysInMonth()
{
    bool yearOk = false;
    const int year = cboYear.Text().toInt(&yearOk);
    // days stays 0 when the month is not recognised or the year is not a number.
    const int days = IsMonthName() && yearOk ? daysInMonth(year, monthNumber(cboMonth.Text())) : 0;
    if (days == 0) {
        sys::MsgBox(QStringLiteral("Sorry, unfortunately the Reminders can't work with your system "
                                   "localization profile (the Reminder functionality is just a "
                                   "small feature of Quillfern, but I'll get to it eventually)."),
                    sys::vbOKOnly | sys::vbInformation);
        // The form closes when TimerCloseMe ticks, not here.
        TimerCloseMe.setEnabled(true);
        return;
    }
    // The day is saved because Clear empties the box.
    const QString day = cboDay.Text();
    cboDay.Clear();
    QStringList list;
    for (int d = 1; d <= days; ++d)
        list << QString::number(d);
    cboDay.AddItems(list);
    // A day past the month's end becomes the last day: with 29 days, 31 becomes 29.
    cboDay.setText(day.toInt() > days ? QString::number(days) : day);
}

void frmReminder::ApplyAlarmColor()
{
    const AlarmImage &a = AlarmImages[chosenOption()];
    txtReminder.setBackColor(a.backColor);
    txtReminder.setForeColor(a.textColor);
}

int frmReminder::chosenOption() const
{
    for (int i = 0; i < 4; ++i)
        if (OptAlarmGif.exists(i) && OptAlarmGif[i].Value()) return i;
    return 0;
}

void frmReminder::OptAlarmGif_Click(int Index)
{
    ApplyAlarmColor();
    if (Visible()) txtReminder.SetFocus();
}

QString frmReminder::dateText() const
{
    return cboMonth.Text() + QLatin1Char('-') + cboDay.Text() + QLatin1Char('-') + cboYear.Text();
}

QString frmReminder::timeText(bool *ok) const
{
    bool hourOk = false, minuteOk = false;
    const int hour = cboHour.Text().trimmed().toInt(&hourOk);
    const int minute = cboMinute.Text().trimmed().toInt(&minuteOk);
    *ok = hourOk && minuteOk;
    // Hour 3, minute 5 and "pm" give "03:05 PM".
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(cboAMPM.Text().toUpper());
}

void frmReminder::shiftByTen(int Minutes)
{
    bool ok = false;
    const QString time = timeText(&ok);
    // Boxes that do not read as a moment are left unchanged.
    const auto moment = ok ? reminderMoment(dateText(), time) : std::nullopt;
    if (moment) ShiftDateTime(Minutes, *moment);
}

void frmReminder::cmdPlusTen_Click()
{
    shiftByTen(10);
}

void frmReminder::Command1_Click()
{
    shiftByTen(-10);
}

void frmReminder::OKButton_Click()
{
    bool ok = false;
    const QString time = timeText(&ok);
    const QString date = dateText();
    const auto moment = ok ? reminderMoment(date, time) : std::nullopt;
    if (!moment) {
        sys::MsgBox(QStringLiteral("Invalid Date!"),
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        return;
    }
    // Refuses the moments that CheckReminders would treat as already due, so a reminder accepted
    // here does not fire at once.
    if (minutesBetween(*moment, sys::services().clock->now()) >= 0) {
        sys::MsgBox(QStringLiteral("Can't schedule a reminder for the past..."),
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal,
                    QStringLiteral("Invalid Date/Time"));
        return;
    }
    const workspace::AppState &state = m_ws.state();
    // The position comes from the state's last click; the edit paths set it to the old face first.
    remindersOf(m_ws).AddReminder(state.LastClickX, state.LastClickY, txtReminder.Text().trimmed(),
                                  time, date, Reminders::alarmImagePath(chosenOption()));
    // Unloads only on success; each refusal above leaves the editor open for correction.
    Unload();
}

void frmReminder::CancelButton_Click()
{
    // Without ConfirmDelete the editor closes at once.
    if (!m_ws.state().ConfirmDelete) {
        Unload();
        return;
    }
    workspace::WorkspaceWindow &window = m_ws.window();
    // The auto-hide timer is held off while the question is open.
    window.EnableDisableTimerHide(false);
    if (sys::MsgBox(QStringLiteral("Are you sure you want to clear the reminder?"),
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal) == sys::vbYes)
        Unload();
    window.EnableDisableTimerHide(true);
}

void frmReminder::TimerCloseMe_Timer()
{
    // Disabled first, so that it ticks only once.
    TimerCloseMe.setEnabled(false);
    Unload();
}

} // namespace items
