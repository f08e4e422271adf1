/*
 * Times the main thread's event loop as passes, each running from a wake to the next block, and as
 * steps, each an outermost event reported through eventBegins and eventEnds. Both static hooks
 * reach the latest instance through g_watch and ignore other threads. The dispatcher's signals are
 * connected directly, so passes are opened and closed on the spot.
 */
#include "support/LoopWatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace bench_support {

namespace {
// The most recently made watch; a destroyed one clears it only if it is still the current one.
LoopWatch *g_watch = nullptr;

double msBetween(qint64 fromNs, qint64 toNs)
{
    return double(toNs - fromNs) / 1e6;
}
} // namespace

LoopWatch::LoopWatch()
{
    m_clock.start();
    g_watch = this;
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(qApp->thread());
    connect(d, &QAbstractEventDispatcher::awake, this, &LoopWatch::awake, Qt::DirectConnection);
    connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &LoopWatch::aboutToBlock,
            Qt::DirectConnection);
}

LoopWatch::~LoopWatch()
{
    if (g_watch == this) g_watch = nullptr;
}

void LoopWatch::eventBegins(QObject *receiver, QEvent *event)
{
    if (g_watch && QThread::currentThread() == qApp->thread()) g_watch->beginStep(receiver, event);
}

void LoopWatch::eventEnds()
{
    if (g_watch && QThread::currentThread() == qApp->thread()) g_watch->endStep();
}

void LoopWatch::watchEvent(QObject *receiver, int type)
{
    m_watchedReceiver = receiver;
    m_watchedType = type;
}

void LoopWatch::beginStep(QObject *receiver, QEvent *event)
{
    // Events sent from inside another only deepen the count, so a step runs from the outermost
    // begin to its matching end.
    if (m_depth++ > 0) return;
    m_stepStart = m_clock.nsecsElapsed();
    // The first event after a wait begins a pass.
    if (m_passStart < 0) m_passStart = m_stepStart;
    if (receiver == m_watchedReceiver && event->type() == m_watchedType && m_watchedStart < 0)
        m_watchedStart = m_stepStart;
}

void LoopWatch::endStep()
{
    // An end with no begin seen, as when the watch is made mid-event, is ignored rather than
    // letting m_depth go negative.
    if (m_depth == 0 || --m_depth > 0) return;
    m_steps.push_back(msBetween(m_stepStart, m_clock.nsecsElapsed()));
}

void LoopWatch::awake()
{
    closePass();
    m_passStart = m_clock.nsecsElapsed();
}

void LoopWatch::aboutToBlock()
{
    closePass();
}

void LoopWatch::closePass()
{
    if (m_passStart < 0) return;
    const qint64 now = m_clock.nsecsElapsed();
    m_passes.push_back(msBetween(m_passStart, now));
    m_passStart = -1;
    // A watched event is charged up to its pass's end: one starting at 5.0 ms on the clock in a
    // pass closing at 12.0 ms records 7.0 ms.
    if (m_watchedStart >= 0) {
        m_watched.push_back(msBetween(m_watchedStart, now));
        m_watchedStart = -1;
    }
}

double LoopWatch::longestPass() const
{
    return m_passes.empty() ? 0 : *std::max_element(m_passes.begin(), m_passes.end());
}

double LoopWatch::medianPass() const
{
    if (m_passes.empty()) return 0;
    std::vector<double> sorted = m_passes;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
}

double LoopWatch::longestStep() const
{
    return m_steps.empty() ? 0 : *std::max_element(m_steps.begin(), m_steps.end());
}

int LoopWatch::passesOver(double ms) const
{
    return int(std::count_if(m_passes.begin(), m_passes.end(), [ms](double p) { return p > ms; }));
}

void LoopWatch::clear()
{
    m_passes.clear();
    m_steps.clear();
    m_watched.clear();
    // m_depth and m_watchedStart are kept, so a step or watched event still in progress ends as
    // usual.
    m_passStart = -1;
}

} // namespace bench_support
