#pragma once

#include "platform/forms/EventSlot.h"
#include <QObject>

#include <QString>
#include <functional>

class QTimer;

namespace forms {

// A Timer control: Interval in ms, Enabled, and the named handler it calls on each tick.
// Enabling an enabled timer does not restart it; changing the Interval of a running timer does.
// An Interval of 0 never ticks.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(const QString &name, int interval, bool enabled = false);
    ~Timer() override;

    QString Name() const { return m_name; }
    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Milliseconds until the next tick; -1 while the timer does not run.
    int remainingTime() const;

    EventSlot<void()> onTimer; // the named handler, e.g. TimerHide_Timer

private:
    void sync();
    QString m_name;
    int m_interval;
    bool m_enabled;
    QTimer *m_timer;
};

} // namespace forms
