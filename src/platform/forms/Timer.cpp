/*
 * Wraps a QTimer with an Interval and an Enabled flag; sync starts or stops it to match both, and
 * each tick runs the handler only while enabled.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Guard.h"

#include <QTimer>

namespace forms {

Timer::Timer(const QString &name, int interval, bool enabled)
    : m_name(name), m_interval(interval), m_enabled(enabled), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_enabled && onTimer) runGuarded("timer", onTimer);
    });
    sync();
}

Timer::~Timer() = default;

void Timer::setInterval(int ms)
{
    m_interval = ms;
    // Stopping first makes sync restart a running timer with the new interval.
    m_timer->stop();
    sync();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    sync();
}

int Timer::remainingTime() const
{
    return m_timer->remainingTime();
}

void Timer::sync()
{
    if (m_enabled && m_interval > 0) {
        // An active timer is left running, so re-syncing while enabled keeps its phase.
        if (!m_timer->isActive()) m_timer->start(m_interval);
    } else {
        m_timer->stop();
    }
}

} // namespace forms
