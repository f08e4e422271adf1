#pragma once

#include <QElapsedTimer>
#include <QString>

namespace startup {

// What a plain Qt program written as a file manager shows a folder does with the same data
// folder: one list view in icon mode per container over a model of its shortcuts (a caption
// and one shared icon per kind of file each), a frame and a title per container, a note
// editor where a note is shown, a label with the image per picture and reminder, a list view
// over the headlines per feed container; it shows the window and downloads the feeds.
// With `standardItems`, each container's shortcuts are items of a QStandardItemModel (a caption
// and the shared icon each) instead of rows of a model of its own. Measured by a StartupProbe
// like the program's own start.
int runModelViewTwin(int argc, char **argv, QElapsedTimer started, const QString &dataFolder,
                     bool standardItems = false);

} // namespace startup
