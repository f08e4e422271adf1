/*
 * Holds the process-wide reporter that runGuarded calls for exceptions escaping a handler; the
 * default writes a critical log message.
 */
#include "platform/system/Guard.h"

#include <QtGlobal>

namespace sys {

namespace {
void logUnhandled(const char *where, const char *what)
{
    qCritical("Quillfern: a %s failed: %s", where, what);
}

UnhandledExceptionReporter g_reporter = &logUnhandled;
} // namespace

UnhandledExceptionReporter setUnhandledExceptionReporter(UnhandledExceptionReporter reporter)
{
    UnhandledExceptionReporter previous = g_reporter;
    // A null argument restores the default, so g_reporter is never null and
    // reportUnhandledException calls it unchecked.
    g_reporter = reporter ? reporter : &logUnhandled;
    return previous;
}

void reportUnhandledException(const char *where, const char *what)
{
    g_reporter(where, what);
}

} // namespace sys
