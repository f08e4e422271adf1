#pragma once

#include <QString>

// The desktop's shell offers every feature callers ask about by version number (tray
// balloons, notification sizes), so any version check passes.
bool Shell32VersionAtLeast(long Major);

// The folder of the system's own programs, without a trailing separator.
QString GetSystemDir();
