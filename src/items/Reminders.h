#pragma once

#include "core/ui/ScreenRules.h"
#include "workspace/ReminderOps.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

struct TestAccess;

namespace workspace {
class Services;
class WorkspaceWindow;
struct AppState;
} // namespace workspace

namespace forms {
class Form;
}

namespace storage {
struct ReminderRecord;
}

namespace items {

class frmShowReminder;
class frmReminder;

// Reminders: picture slots whose face shows an alarm clock with its time and date printed on
// it. Making them (the only way is AddReminder), the due check of the auto-hide tick with its
// alert windows, the editor, "Clear reminders", and their [Reminder] records. Every date and
// time comes from the clock service.
// Its peers call what workspace::ReminderOps offers; the workspace also loadReminder,
// collectReminders, CheckReminders and FadeInReminder_Timer.
class Reminders : public workspace::ReminderOps {
public:
    explicit Reminders(workspace::Services &ws);
    ~Reminders();
    Reminders(const Reminders &) = delete;
    Reminders &operator=(const Reminders &) = delete;

    // --- reminders on the workspace
    // A reminder lying on the workspace at (X, Y) with the face of image filename.
    void AddReminder(double X, double Y, QString Reminder, const QString &TimeStr,
                     const QString &DateStr, const QString &filename);
    // ReminderPending says whether any reminder is left on the workspace.
    void UpdateReminderFlag();
    void mnuRemindersDelete_Click();

    // --- the alarm: once a second while ReminderPending
    void CheckReminders();
    void FadeInReminder_Timer();
    // An alert out of reach after the screens changed goes where a new one would open.
    void KeepAlertsOnScreen(const ui::ScreenList &now);
    int ReminderFadeLevel = 0;

    // --- the editor
    void mnuAddReminder_Click();
    void mnuReminderEdit_Click();
    void EditDroppedText(const QString &text) override;
    // Runs an editor modally, owned by owner (the workspace when null); it is unloaded after.
    void runEditor(frmReminder &editor, forms::Form *owner = nullptr);

    // --- the records of the settings file
    // The [Reminder] records of the reminders lying on the workspace, in slot order.
    QList<storage::ReminderRecord> collectReminders() const;
    void loadReminder(const storage::ReminderRecord &r);

    // The path of an alarm image beside the program.
    static QString alarmImagePath(int option);

private:
    // A stored reminder is made also when its image cannot be read.
    void makeReminder(double X, double Y, QString Reminder, const QString &TimeStr,
                      const QString &DateStr, const QString &filename, bool stored);
    void fire(int Index);
    void placeAlert(frmShowReminder &alert, const ui::ScreenList &screens);
    void forgetClosedAlerts();

    std::vector<std::unique_ptr<frmShowReminder>> m_alerts;
    QSet<QString> m_toldMissing; // alarm images said to be missing while loading
    // The alert that the fade works on (the one opened last).
    QPointer<frmShowReminder> m_fading;

    workspace::Services &m_ws;
    workspace::WorkspaceWindow &m_window;
    workspace::AppState &m_state;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The face of the newest slot Index at (X, Y): the alarm image with the time and date.
    void SetReminder(int Index, const QString &AlarmTime, const QString &AlarmDate, double X,
                     double Y);
    // The colours of reminder Index's alarm image on an alert window.
    void SetReminderColors(int Index, frmShowReminder &Form);
    // --- the alarm
    // The alert windows open now, oldest first.
    std::vector<frmShowReminder *> openAlerts() const;
};

// The workspace's reminders are this class: the files of items reach them whole.
Reminders &remindersOf(workspace::Services &ws);

} // namespace items
