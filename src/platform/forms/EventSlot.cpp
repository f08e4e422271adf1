/*
 * Keeps the one process-wide reporter that EventSlot calls when a slot that already has a handler,
 * or forwards, is given another; setWiringFaultReporter swaps it and refuseSecondHandler calls it.
 */
#include "platform/forms/EventSlot.h"

#include <QtGlobal>

namespace forms {

namespace {
void stopOrLog(const char *signature)
{
#ifdef QUILLFERN_STRICT_WIRING
    qFatal("Quillfern: an event slot (%s) was wired a second time", signature);
#else
    qWarning("Quillfern: an event slot (%s) was wired a second time; the first handler stays",
             signature);
#endif
}

WiringFaultReporter g_reporter = &stopOrLog;
} // namespace

WiringFaultReporter setWiringFaultReporter(WiringFaultReporter reporter)
{
    WiringFaultReporter previous = g_reporter;
    // A null reporter puts stopOrLog back, so refuseSecondHandler never calls through null.
    g_reporter = reporter ? reporter : &stopOrLog;
    return previous;
}

void refuseSecondHandler(const char *signature)
{
    g_reporter(signature);
}

} // namespace forms
