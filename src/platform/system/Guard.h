#pragma once

#include <exception>

namespace sys {

// Events, timer ticks and queued calls enter the program's handlers through runGuarded: an
// exception thrown by a handler is reported there and never travels on into Qt's event loop,
// which cannot carry it.
using UnhandledExceptionReporter = void (*)(const char *where, const char *what);

// The reporter in force (the default logs the failure); returns the previous one.
UnhandledExceptionReporter setUnhandledExceptionReporter(UnhandledExceptionReporter reporter);
void reportUnhandledException(const char *where, const char *what);

template <class Handler> void runGuarded(const char *where, Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        reportUnhandledException(where, e.what());
    } catch (...) {
        reportUnhandledException(where, "unknown exception");
    }
}

} // namespace sys
