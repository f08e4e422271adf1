#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testing_support {

// Runs the event loop until the condition holds or ms milliseconds have passed.
template <class Condition> bool waitFor(Condition &&condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace testing_support
