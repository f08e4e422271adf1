#pragma once

#include <QObject>

namespace app {

// Changes to the workspace's records, told by the subsystem that made them. The workspace's
// saver listens and writes the recovery save before the next step runs; the save writes only the
// files whose content differs from what is on disk. So no subsystem calls up into the window to
// save, and every listener learns of every change.
class WorkspaceChanges : public QObject {
    Q_OBJECT
public:
    // Records changed: written at once.
    void changed() { emit recordsChanged(false); }
    // Records changed at the end of long work (a folder listing): written on another thread, so
    // the window is not held.
    void changedInBackground() { emit recordsChanged(true); }

signals:
    void recordsChanged(bool inBackground);
};

} // namespace app
