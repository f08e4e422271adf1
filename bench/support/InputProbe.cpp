#include "support/InputProbe.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>

namespace bench_support {

namespace {

// A key nobody handles, stamped with the moment it was posted.
struct ProbeKey : QKeyEvent {
    explicit ProbeKey(qint64 postedNs)
        : QKeyEvent(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier), postedNs(postedNs)
    {
    }
    qint64 postedNs;
};

} // namespace

InputProbe::InputProbe(int everyMs)
{
    m_clock.start();
    m_poster = std::thread([this, everyMs] {
        auto next = std::chrono::steady_clock::now();
        while (!m_stopping.load()) {
            next += std::chrono::milliseconds(everyMs);
            std::this_thread::sleep_until(next);
            QCoreApplication::postEvent(this, new ProbeKey(m_clock.nsecsElapsed()));
        }
    });
}

InputProbe::~InputProbe()
{
    stop();
}

void InputProbe::stop()
{
    m_stopping = true;
    if (m_poster.joinable()) m_poster.join();
}

bool InputProbe::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QObject::event(event);
    // Keys still on their way once stopped are not counted: the run they belong to is over.
    if (!m_stopping.load())
        m_waits.push_back(
            double(m_clock.nsecsElapsed() - static_cast<ProbeKey *>(event)->postedNs) / 1e6);
    return true;
}

double InputProbe::longestWait() const
{
    return m_waits.empty() ? 0 : *std::max_element(m_waits.begin(), m_waits.end());
}

double InputProbe::medianWait(size_t count) const
{
    std::vector<double> v(m_waits.begin(),
                          m_waits.begin() + qsizetype(std::min(count, m_waits.size())));
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace bench_support
