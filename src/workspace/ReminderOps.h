#pragma once

#include <QString>

namespace workspace {

// What the other subsystems ask of the reminders.
class ReminderOps {
public:
    // The editor holding dropped text; its new reminder goes to the last press position.
    virtual void EditDroppedText(const QString &text) = 0;

protected:
    ReminderOps() = default;
    ~ReminderOps() = default;
    ReminderOps(const ReminderOps &) = delete;
    ReminderOps &operator=(const ReminderOps &) = delete;
};

} // namespace workspace
