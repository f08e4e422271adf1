#pragma once

#include <QString>

namespace MainModule {

// "v2.4.09b": the version as the caption and the About window show it.
QString GetVersionString();

// "2409": the same numbers run together, as the update page expects them in its query.
QString versionDigits();

} // namespace MainModule
