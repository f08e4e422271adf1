#pragma once

#include <QElapsedTimer>
#include <QString>

namespace startup {

// What a plain Qt program does with the same data folder: reads the settings and container
// files line by line, creates one widget per item (a frame, a title and a note editor per
// container, an icon label and a text label per shortcut, a label with the image per picture
// and reminder, a headline list per feed container), shows the window and downloads the feeds.
// Measured by a StartupProbe like the program's own start.
int runPlainTwin(int argc, char **argv, QElapsedTimer started, const QString &dataFolder);

} // namespace startup
