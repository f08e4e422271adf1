#pragma once

#include <QElapsedTimer>
#include <QString>

namespace startup {

// The program's own start, as its main runs it, on the data folder given; measured by a
// StartupProbe until the workspace window is painted and every feed is in.
int runProgram(int argc, char **argv, QElapsedTimer started, const QString &dataFolder);

} // namespace startup
