#pragma once

#include <QString>

namespace startup {

class FeedServer;

// The data folder of a start-up run, written under `root`: the full stress workspace with
// `shortcuts` shortcuts in containers of `perContainer` (and 50 more on the workspace), the
// files its shortcuts point at, its pictures, and its feeds routed on `server`. With
// `shortcutsOnly`, no pictures, reminders or feed containers. Returns the data folder, or an
// empty string with `error` set.
QString writeStartupFixture(const QString &root, int shortcuts, int perContainer,
                            FeedServer &server, QString &error, bool shortcutsOnly = false);

// A fresh copy of the data folder for one run (a run may save into its folder).
bool copyDataFolder(const QString &from, const QString &to);

} // namespace startup
