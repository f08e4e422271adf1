/*
 * Keeps reminders as picture slots whose face shows an alarm image with the due time and date, and
 * raises an alert when one comes due. AddReminder and loadReminder both go through makeReminder,
 * which adds the picture through Pictures, writes the reminder fields and has SetReminder place,
 * lock and paint the face. CheckReminders scans the slots on each tick and hands the lowest due
 * one to fire, which opens a frmShowReminder, fades it in through FadeInReminder_Timer and removes
 * the slot. The alerts are owned by m_alerts and deleted by forgetClosedAlerts on the next check.
 * AppState::ReminderPending, shared with the workspace, says whether any reminder is left to
 * check.
 */
#include "items/Reminders.h"

#include "core/containers/ContainerGeometry.h"
#include "core/items/ReminderMoment.h"
#include "items/Pictures.h"
#include "items/frmReminder.h"
#include "items/frmShowReminder.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "storage/Records.h"
#include "ui/Screens.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using workspace::Option;

namespace items {

// The static_cast takes ws.reminders() to be this class; if it were anything else the behaviour
// would be undefined.
Reminders &remindersOf(workspace::Services &ws)
{
    return static_cast<Reminders &>(ws.reminders());
}

Reminders::Reminders(workspace::Services &ws) : m_ws(ws), m_window(ws.window()), m_state(ws.state())
{
}

Reminders::~Reminders() = default;

QString Reminders::alarmImagePath(int option)
{
    // option indexes AlarmImages directly, so callers pass one of its indices.
    return QDir(sys::programFilesFolder()).filePath(QLatin1String(AlarmImages[option].file));
}

namespace {
void tellMissingImage(const QString &filename)
{
    sys::MsgBox(QStringLiteral("Can't find: ") + filename +
                    QStringLiteral(". Please reinstall the program."),
                sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal,
                QStringLiteral("Add Reminder"));
}
} // namespace

void Reminders::AddReminder(double X, double Y, QString Reminder, const QString &TimeStr,
                            const QString &DateStr, const QString &filename)
{
    // Only a reminder made here must have a readable image; stored reminders come through
    // loadReminder, which makes them anyway.
    if (!QFileInfo(filename).isFile()) {
        tellMissingImage(filename);
        return;
    }
    makeReminder(X, Y, Reminder, TimeStr, DateStr, filename, false);
}

void Reminders::makeReminder(double X, double Y, QString Reminder, const QString &TimeStr,
                             const QString &DateStr, const QString &filename, bool stored)
{
    // An empty time never comes due: no reminder.
    if (TimeStr.isEmpty()) return;
    Pictures &pictures = picturesOf(m_ws);
    // A stored picture is added without checking the result, so it always gets a slot; a new one
    // stops here when AddPicture fails.
    if (stored)
        pictures.AddStoredPicture(filename, true);
    else if (!pictures.AddPicture(filename, true))
        return;
    // The slot just added is taken to be the last one.
    const int p = m_ws.records().PictureCount - 1;
    if (Reminder.trimmed().isEmpty()) Reminder = QStringLiteral("[empty]");
    pictures.setReminderFields(p, Reminder, DateStr, TimeStr);
    SetReminder(p, TimeStr, DateStr, X, Y);
}

void Reminders::SetReminder(int Index, const QString &AlarmTime, const QString &AlarmDate, double X,
                            double Y)
{
    Pictures &pictures = picturesOf(m_ws);
    // Clear, so that the lock below locks: the face takes the frame's place, painted.
    m_ws.options().set(Option::PicLock, false);
    // The Pictures calls below act on CurrentPicture, so it is pointed at the new slot first; then
    // it is placed, sized, locked, and finally the time and date are printed on it.
    m_state.CurrentPicture = m_ws.records().PictureCount - 1;
    pictures.PlaceNewPicture(X, Y);
    pictures.mnuPicOriginalSize_Click();
    pictures.TogglePictureLock(true);
    pictures.PrintReminderFace(Index, AlarmTime, AlarmDate);
    // Turns on the due check of the tick.
    m_state.ReminderPending = true;
}

void Reminders::UpdateReminderFlag()
{
    const Pictures &pictures = picturesOf(m_ws);
    bool any = false;
    // UBound is inclusive; the loop stops at the first reminder still shown.
    for (int i = 0; i <= pictures.picTemp.UBound() && !any; ++i)
        any = pictures.isShownReminder(i);
    m_state.ReminderPending = any;
}

void Reminders::SetReminderColors(int Index, frmShowReminder &Form)
{
    const int option = Index >= 0 && Index < m_ws.records().pictures.count()
                           ? alarmOption(m_ws.records().pictures[Index].PicPath)
                           : -1;
    // An image of none of the four names: white text on black, readable.
    const qint32 back = option == -1 ? 0 : AlarmImages[option].backColor;
    const qint32 text = option == -1 ? 0xFFFFFF : AlarmImages[option].textColor;
    Form.setBackColor(back);
    Form.txtReminder.setBackColor(back);
    Form.lblTitle.setForeColor(text);
    Form.txtReminder.setForeColor(text);
}

void Reminders::mnuRemindersDelete_Click()
{
    // The auto-hide timer is held off while the modal box is open and turned back on afterwards.
    m_window.EnableDisableTimerHide(false);
    if (sys::MsgBox(QStringLiteral("Are you sure you want to clear all reminders?"),
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal) == sys::vbYes) {
        Pictures &pictures = picturesOf(m_ws);
        for (int i = 0; i <= pictures.picTemp.UBound(); ++i)
            if (pictures.isShownReminder(i)) pictures.RemovePicture(i, false);
        m_state.ReminderPending = false;
    }
    // Marked as changed whichever answer was given.
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

void Reminders::CheckReminders()
{
    // Alerts closed since the last tick are deleted here first, outside their own handlers.
    forgetClosedAlerts();
    const Pictures &pictures = picturesOf(m_ws);
    const QDateTime now = sys::services().clock->now();
    // Bounded by both the picture controls and the records, so neither is indexed past its end.
    for (int i = 0; i <= pictures.picTemp.UBound() && i < m_ws.records().pictures.count(); ++i) {
        const PictureInfo &r = m_ws.records().pictures[i];
        if (r.ReminderTime.isEmpty() || !r.IsReminder) continue;
        // A moment that cannot be read is passed over, so that the later reminders still come.
        const auto moment = reminderMoment(r.ReminderDate, r.ReminderTime);
        // A count of zero or more from the moment to now means it has come; the editor refuses
        // exactly those moments as past.
        if (!moment || minutesBetween(*moment, now) < 0) continue;
        fire(i);
        // Only one alert per tick; the later due slots fire on the following ticks, since this
        // one's slot is removed.
        return;
    }
}

// At most one alert a tick: the lowest due slot.
void Reminders::fire(int Index)
{
    // No sound service means no sound, but the alert still opens.
    if (sys::Sound *sound = sys::services().sound) sound->play(QStringLiteral("alarm.wav"));
    // A copy, because the slot is removed at the end of this method.
    const PictureInfo r = m_ws.records().pictures[Index];
    auto owned = std::make_unique<frmShowReminder>(m_ws);
    frmShowReminder &alert = *owned;
    alert.Load();
    SetReminderColors(Index, alert);
    // The hidden label carries the slot index that the alert's buttons read back.
    alert.lblCurPic.setCaption(QString::number(Index));
    alert.lblTitle.setCaption(r.ReminderDate + QLatin1Char(' ') + r.ReminderTime);
    alert.txtReminder.setText(r.ReminderText);
    // The QPointer becomes null once the alert is deleted, which the fade checks.
    m_fading = &alert;
    // Starts fully transparent; FadeInReminder_Timer raises the opacity.
    alert.setLayered(true, 0);
    alert.Show();
    alert.cmdSnooze.SetFocus();
    placeAlert(alert, ui::presentScreens());
    m_window.setTimerEnabled(workspace::WindowTimer::FadeInReminder, true);
    ui::SetOnTop(&alert, true, false, false);
    // Ownership passes to m_alerts; the object stays where it is, so alert and m_fading keep
    // pointing to it.
    m_alerts.push_back(std::move(owned));
    // Removing the slot keeps it from firing again on the next tick.
    picturesOf(m_ws).RemovePicture(Index, true);
}

// At the bottom right of the screen the user is at: the one that holds the pointer.
void Reminders::placeAlert(frmShowReminder &alert, const ui::ScreenList &screens)
{
    // The pointer position is in pixels and is multiplied into twips, the unit of the form's sizes
    // and Move.
    const double tx = forms::twipsPerPixelX(), ty = forms::twipsPerPixelY();
    const QPoint pointer = sys::services().cursor->pos();
    const ui::WindowBounds place =
        ui::alertPlace(alert.Width(), alert.Height(), pointer.x() * tx, pointer.y() * ty, screens);
    alert.Move(place.left, place.top);
}

void Reminders::KeepAlertsOnScreen(const ui::ScreenList &now)
{
    // Only visible alerts that no present screen can reach are moved.
    for (frmShowReminder *alert : openAlerts())
        if (alert->Visible() && !ui::isReachable(ui::boundsOf(*alert), now))
            placeAlert(*alert, now);
}

void Reminders::FadeInReminder_Timer()
{
    int opacity = 255;
    // Each tick adds 12.8 and rounds: 13, 26, 39 and so on up to 247; then 259.8 is not below 256,
    // so that tick sets 255, stops the timer and resets the level to 0 for the next alert.
    if (ReminderFadeLevel + 12.8 < 256) {
        ReminderFadeLevel = containers::roundLong(ReminderFadeLevel + 12.8);
        opacity = ReminderFadeLevel;
    } else {
        m_window.setTimerEnabled(workspace::WindowTimer::FadeInReminder, false);
        ReminderFadeLevel = 0;
    }
    if (m_fading) m_fading->setLayered(true, opacity);
}

std::vector<frmShowReminder *> Reminders::openAlerts() const
{
    std::vector<frmShowReminder *> open;
    // Only alerts still loaded count; unloaded ones wait for forgetClosedAlerts.
    for (const auto &a : m_alerts)
        if (a->Loaded()) open.push_back(a.get());
    return open;
}

// Alerts are deleted only here, away from their own button handlers, which unload them.
void Reminders::forgetClosedAlerts()
{
    std::erase_if(m_alerts, [](const std::unique_ptr<frmShowReminder> &a) { return !a->Loaded(); });
}

void Reminders::runEditor(frmReminder &editor, forms::Form *owner)
{
    // An editor that is already unloaded is not shown.
    if (!editor.Loaded()) return;
    const forms::Form &host = owner ? *owner : m_window.form();
    // Centred over its owner, and on the owner's screen whatever the owner's place.
    const double left = host.Left() + (host.Width() - editor.Width()) / 2;
    const double top = host.Top() + (host.Height() - editor.Height()) / 2;
    const ui::ScreenList screens = ui::presentScreens();
    const ui::WindowBounds centred{left, top, editor.Width(), editor.Height()};
    const ui::WindowBounds place =
        ui::withinScreen(centred, screens[std::max(0, ui::screenOf(ui::boundsOf(host), screens))]);
    editor.Move(place.left, place.top);
    // Modal, so this call returns only once the editor has closed.
    editor.Show(forms::vbModal, &host);
    if (editor.Loaded()) editor.Unload();
}

void Reminders::mnuAddReminder_Click()
{
    m_window.EnableDisableTimerHide(false);
    {
        frmReminder editor(m_ws);
        editor.Load();
        runEditor(editor);
    }
    m_window.EnableDisableTimerHide(true);
}

void Reminders::EditDroppedText(const QString &text)
{
    // Unlike the menu entries, this leaves the auto-hide timer as it is.
    frmReminder editor(m_ws);
    editor.Load();
    editor.txtReminder.setText(text);
    runEditor(editor);
}

void Reminders::mnuReminderEdit_Click()
{
    const int i = m_state.CurrentPicture;
    Pictures &pictures = picturesOf(m_ws);
    // A current picture without a record or control is not a reminder to edit.
    if (i < 0 || i >= m_ws.records().pictures.count() || !pictures.picTemp.exists(i)) return;
    m_window.EnableDisableTimerHide(false);
    // Done places its new reminder at LastClick, so this puts it where the old face lies.
    m_state.LastClickX = float(m_ws.records().pictures[i].Left);
    m_state.LastClickY = float(m_ws.records().pictures[i].Top);
    {
        frmReminder editor(m_ws);
        editor.Load();
        const PictureInfo r = m_ws.records().pictures[i];
        editor.txtReminder.setText(r.ReminderText);
        // The boxes are overwritten only when the stored moment reads; otherwise they keep
        // Form_Load's time five minutes ahead.
        if (const auto moment = reminderMoment(r.ReminderDate, r.ReminderTime)) {
            const QDateTime &t = *moment;
            editor.cboDay.setText(QString::number(t.date().day()));
            editor.cboMonth.setText(monthName(t.date().month()));
            editor.cboYear.setText(QString::number(t.date().year()));
            const int hour = t.time().hour();
            // 12-hour form: hour 0 shows 12, and hour 15 shows 3.
            editor.cboHour.setText(QString::number(hour % 12 == 0 ? 12 : hour % 12));
            editor.cboMinute.setText(
                QStringLiteral("%1").arg(t.time().minute(), 2, 10, QLatin1Char('0')));
        }
        // Read from the stored text: any time without "AM" in it shows PM.
        editor.cboAMPM.setText(r.ReminderTime.contains(QLatin1String("AM")) ? QStringLiteral("AM")
                                                                            : QStringLiteral("PM"));
        const int option = alarmOption(r.PicPath);
        // Exactly one option is set; an unknown image gives -1, clearing all four, and
        // chosenOption then answers 0.
        for (int o = 0; o < 4; ++o)
            editor.OptAlarmGif[o].setValue(o == option);
        runEditor(editor);
    }
    // However the editor closed, the old reminder goes: Done made a new one.
    pictures.RemovePicture(i, true);
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

QList<storage::ReminderRecord> Reminders::collectReminders() const
{
    QList<storage::ReminderRecord> records;
    const Pictures &pictures = picturesOf(m_ws);
    for (int i = 0; i <= pictures.picTemp.UBound() && i < m_ws.records().pictures.count(); ++i) {
        const PictureInfo &r = m_ws.records().pictures[i];
        // Only those lying on the workspace: a reminder in a container is written nowhere.
        if (!r.IsReminder || r.ReminderTime.isEmpty() || r.Container >= 0) continue;
        storage::ReminderRecord rec;
        // The face lies on the frame's corner.
        rec.left = r.Left;
        rec.top = r.Top;
        rec.date = r.ReminderDate;
        rec.time = r.ReminderTime;
        rec.text = r.ReminderText;
        rec.imagePath = r.PicPath;
        records.append(rec);
    }
    return records;
}

void Reminders::loadReminder(const storage::ReminderRecord &r)
{
    // The splash status is shown only while no picture exists yet, that is for the first record.
    if (m_ws.records().PictureCount == 0)
        m_window.SetSplashStatus(QStringLiteral("Loading Reminders..."));
    // A record marked defaultImage uses the first alarm image.
    const QString image = r.defaultImage ? alarmImagePath(0) : r.imagePath;
    // A reminder whose image cannot be read stays, its face without the image; the missing
    // image is said once, not for every reminder.
    if (!QFileInfo(image).isFile() && !m_toldMissing.contains(image)) {
        m_toldMissing.insert(image);
        tellMissingImage(image);
    }
    // A record without a position lands at 0, 0.
    makeReminder(r.left.value_or(0), r.top.value_or(0), r.text, r.time, r.date, image, true);
}

} // namespace items
