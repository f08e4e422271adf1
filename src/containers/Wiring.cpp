/*
 * Hooks each of the five Containers timers to its handler through a lambda that captures this, and
 * clears picShrink's LostFocus handler so focus loss no longer calls back.
 */
#include "containers/Containers.h"

namespace containers {

void Containers::wireTimers()
{
    TimerSuspendShrink.onTimer = [this] { TimerSuspendShrink_Timer(); };
    TimerDontShrink.onTimer = [this] { TimerDontShrink_Timer(); };
    TimerSuspendAutoExpand.onTimer = [this] { TimerSuspendAutoExpand_Timer(); };
    TimerDblClickLabelDelay.onTimer = [this] { TimerDblClickLabelDelay_Timer(); };
    TimerDisposeWindows.onTimer = [this] { TimerDisposeWindows_Timer(); };
}

void Containers::unwirePeers()
{
    picShrink.LostFocus = nullptr;
}

} // namespace containers
