/*
 * Both helpers run a local QEventLoop on the calling thread. runUntilIdle tests `done` only when
 * the dispatcher is about to block, so the test comes after the work queued so far has been
 * handled.
 */
#include "support/LoopRun.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace bench_support {

bool runUntilIdle(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    bool finished = false;
    const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                                 // `finished` stops `done` from being called again if
                                                 // the dispatcher signals once more before the quit
                                                 // takes effect.
                                                 if (!finished && done()) {
                                                     finished = true;
                                                     loop.quit();
                                                 }
                                             });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    // Checked once first: a loop with nothing to do may not block before it is asked.
    QTimer::singleShot(0, &loop, [] {});
    // Returns once `done` held or the timer fired; the timeout alone leaves `finished` false,
    // which the caller gets back.
    loop.exec();
    QObject::disconnect(connection);
    return finished;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench_support
