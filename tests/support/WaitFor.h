#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testing_support {

// How long a test waits for what it expects to happen: time a heavily loaded machine meets. A
// wait returns as soon as its condition holds, so only a failing test waits this long.
inline constexpr int kLoadedMachineMs = 30000;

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

// Checks the condition until it holds or ms milliseconds have passed, running no event of the
// program meanwhile (for a wait inside an event handler, or one that must leave due timers due).
template <class Condition> bool pollFor(Condition &&condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace testing_support
