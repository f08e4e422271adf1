#pragma once

#include <QObject>

namespace app {

// Whose records a change touched.
enum class Records { Containers, Shortcuts, Pictures, Reminders, Feeds, Look };

// Changes to the workspace's records, told by the subsystem that made them. The workspace's
// saver listens and writes the recovery save before the next step runs; the save writes only the
// files whose content differs from what is on disk. So no subsystem calls up into the window to
// save, and every listener learns of every change.
class WorkspaceChanges : public QObject {
    Q_OBJECT
public:
    // `what` changed: written at once.
    void changed(Records what) { emit recordsChanged(what, false); }
    // `what` changed at the end of long work (a folder listing): written on another thread, so
    // the window is not held.
    void changedInBackground(Records what) { emit recordsChanged(what, true); }

signals:
    void recordsChanged(app::Records what, bool inBackground);
};

} // namespace app
