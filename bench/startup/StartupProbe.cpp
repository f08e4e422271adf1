#include "StartupProbe.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace startup {

namespace {
qint64 statusKiB(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// A run that never settles (a dialog waiting for an answer, a feed that never comes) ends
// with a note instead of holding the benchmark.
constexpr int kGiveUpMs = 120000;
} // namespace

qint64 peakResidentKiB()
{
    return statusKiB("VmHWM:");
}

qint64 residentKiB()
{
    return statusKiB("VmRSS:");
}

StartupProbe::StartupProbe(int &argc, char **argv, QElapsedTimer started)
    : QApplication(argc, argv), m_started(started)
{
}

void StartupProbe::watch(QWidget *window, std::function<bool()> settled,
                         std::function<int()> headlines, std::function<void()> round)
{
    m_window = window;
    m_settled = std::move(settled);
    m_headlines = std::move(headlines);
    m_round = std::move(round);
    if (m_round) m_roundsLeft = qEnvironmentVariableIntValue("STARTUP_SOAK_ROUNDS");
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &StartupProbe::onAboutToBlock);
    const int giveUpMs = kGiveUpMs + 1000 * m_roundsLeft; // a second more for each soak round
    QTimer::singleShot(giveUpMs, this, [giveUpMs] {
        std::printf("FAILED did not settle in %d ms\n", giveUpMs);
        std::fflush(stdout);
        _exit(3);
    });
}

bool StartupProbe::notify(QObject *receiver, QEvent *event)
{
    // Other threads (the network's, the file watcher's) send events too.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
    if (m_idling && event->type() == QEvent::Paint) ++m_idlePaints;
    ++m_depth;
    const bool result = QApplication::notify(receiver, event);
    --m_depth;
    if (m_window && !m_painted && event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->window() == m_window)
        m_painted = true;
    if (m_painted && m_firstPaintMs < 0 && m_depth == 0) m_firstPaintMs = m_started.elapsed();
    return result;
}

void StartupProbe::onAboutToBlock()
{
    if (m_idling || m_roundRunning || m_firstPaintMs < 0 || !m_settled || !m_settled()) return;
    if (m_idleMs < 0) {
        m_idleMs = m_started.elapsed();
        m_peakKiB = peakResidentKiB();
    }
    if (m_round && (m_roundsLeft > 0 || !m_soakKiB.empty())) {
        soak();
        return;
    }
    if (qEnvironmentVariableIntValue("STARTUP_IDLE_MS") > 0) {
        m_idling = true;
        idle();
        return;
    }
    report();
}

void StartupProbe::report()
{
    std::printf("RESULT first_paint_ms=%lld idle_ms=%lld peak_kib=%lld widgets=%lld "
                "headlines=%d wakeups_shown=%.2f wakeups_hidden=%.2f idle_paints=%d\n",
                static_cast<long long>(m_firstPaintMs), static_cast<long long>(m_idleMs),
                static_cast<long long>(m_peakKiB),
                static_cast<long long>(QApplication::allWidgets().size()),
                m_headlines ? m_headlines() : -1, m_wakeupsShown, m_wakeupsHidden, m_paintsShown);
    std::fflush(stdout);
    _exit(0);
}

// One round ended (or the start settled): its memory is noted, and the next round starts from
// a timer, outside the loop's wait.
void StartupProbe::soak()
{
    m_soakKiB.push_back(residentKiB());
    if (m_roundsLeft == 0) {
        const auto rounds = qsizetype(m_soakKiB.size()) - 1;
        const qint64 start = m_soakKiB.front(), end = m_soakKiB.back();
        const qint64 fifthBefore = m_soakKiB[std::max<qsizetype>(0, rounds - rounds / 5)];
        std::printf("SOAK rounds=%lld start_kib=%lld end_kib=%lld last_fifth_kib=%lld\n",
                    static_cast<long long>(rounds), static_cast<long long>(start),
                    static_cast<long long>(end), static_cast<long long>(end - fifthBefore));
        report();
        return;
    }
    --m_roundsLeft;
    m_roundRunning = true;
    QTimer::singleShot(0, this, [this] {
        m_round();
        m_roundRunning = false;
    });
}

// How often the event loop woke up from waiting for events in ms of idling, once what the start
// left behind (a slide to the screen edge) has ended, and with no text box holding the caret (a
// blinking caret is work the person sees). A round trip to the X server inside a wake-up is
// not another one.
void StartupProbe::idle()
{
    const int ms = qEnvironmentVariableIntValue("STARTUP_IDLE_MS");
    auto *dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { m_blocked = true; });
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
        if (m_blocked) ++m_wakeups;
        m_blocked = false;
    });
    // The wake-up that ends the span is the probe's own timer: not counted.
    const auto wakeupsPerSecond = [this, ms](qint64 before) {
        return double(std::max<qint64>(0, m_wakeups - before - 1)) * 1000.0 / ms;
    };
    QTimer::singleShot(2000, this, [this, ms, wakeupsPerSecond] {
        if (QWidget *focus = QApplication::focusWidget()) focus->clearFocus();
        m_idlePaints = 0;
        const qint64 shownStart = m_wakeups;
        QTimer::singleShot(ms, this, [this, ms, shownStart, wakeupsPerSecond] {
            m_wakeupsShown = wakeupsPerSecond(shownStart);
            m_paintsShown = m_idlePaints;
            m_window->hide();
            QTimer::singleShot(1000, this, [this, ms, wakeupsPerSecond] {
                const qint64 hiddenStart = m_wakeups;
                QTimer::singleShot(ms, this, [this, hiddenStart, wakeupsPerSecond] {
                    m_wakeupsHidden = wakeupsPerSecond(hiddenStart);
                    report();
                });
            });
        });
    });
}

} // namespace startup
