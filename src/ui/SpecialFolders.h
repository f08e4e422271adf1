#pragma once

#include <QString>

namespace MainModule {

// A special folder (the user's home, documents, desktop, ...) with a trailing separator.
enum SpecialFolder { Desktop = 0, Documents = 5, AppData = 26, Pictures = 39, Home = 40 };
QString GetSpecialFolderPath(int csidl);

} // namespace MainModule
