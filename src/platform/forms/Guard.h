#pragma once

#include "platform/system/Guard.h"

// The forms' handlers run through the one guard of the platform layer.
namespace forms {
using sys::reportUnhandledException;
using sys::runGuarded;
using sys::setUnhandledExceptionReporter;
using sys::UnhandledExceptionReporter;
} // namespace forms
