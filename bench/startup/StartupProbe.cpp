#include "StartupProbe.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>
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
                         std::function<int()> headlines)
{
    m_window = window;
    m_settled = std::move(settled);
    m_headlines = std::move(headlines);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &StartupProbe::onAboutToBlock);
    QTimer::singleShot(kGiveUpMs, this, [] {
        std::printf("FAILED did not settle in %d ms\n", kGiveUpMs);
        std::fflush(stdout);
        _exit(3);
    });
}

bool StartupProbe::notify(QObject *receiver, QEvent *event)
{
    // Other threads (the network's, the file watcher's) send events too.
    if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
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
    if (m_firstPaintMs < 0 || !m_settled || !m_settled()) return;
    const qint64 idleMs = m_started.elapsed();
    std::printf("RESULT first_paint_ms=%lld idle_ms=%lld peak_kib=%lld widgets=%lld "
                "headlines=%d\n",
                static_cast<long long>(m_firstPaintMs), static_cast<long long>(idleMs),
                static_cast<long long>(peakResidentKiB()),
                static_cast<long long>(QApplication::allWidgets().size()),
                m_headlines ? m_headlines() : -1);
    std::fflush(stdout);
    _exit(0);
}

} // namespace startup
