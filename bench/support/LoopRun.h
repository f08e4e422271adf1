#pragma once

#include <functional>

namespace bench_support {

// Runs the event loop until `done` holds at a moment the loop has nothing left to do (about to
// wait for events), or until timeoutMs have passed; false on the timeout.
bool runUntilIdle(const std::function<bool()> &done, int timeoutMs = 60000);

// Runs the event loop for ms milliseconds, whatever it does meanwhile.
void runFor(int ms);

} // namespace bench_support
