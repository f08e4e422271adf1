#pragma once

#include <QObject>

#include <algorithm>
#include <utility>

namespace app {

// Changes to the workspace's records, told by the subsystem that made them. The workspace's
// saver listens and writes the recovery save before the next step runs; the save writes only the
// files whose content differs from what is on disk. So no subsystem calls up into the window to
// save, and every listener learns of every change.
class WorkspaceChanges : public QObject {
    Q_OBJECT
public:
    // Records changed: written at once.
    void changed()
    {
        if (m_holds > 0)
            m_pending = Pending::AtOnce;
        else
            emit recordsChanged(false);
    }
    // Records changed at the end of long work (a folder listing): written on another thread, so
    // the window is not held.
    void changedInBackground()
    {
        if (m_holds > 0)
            m_pending = std::max(m_pending, Pending::InBackground);
        else
            emit recordsChanged(true);
    }

    // A command that changes every container at once saves once, when it ends: the changes
    // its steps tell meanwhile (a note losing the focus to the next one) are written together.
    class Hold {
    public:
        explicit Hold(WorkspaceChanges &changes) : m_changes(changes) { ++m_changes.m_holds; }
        ~Hold()
        {
            if (--m_changes.m_holds > 0) return;
            switch (std::exchange(m_changes.m_pending, Pending::None)) {
            case Pending::None:
                break;
            case Pending::InBackground:
                emit m_changes.recordsChanged(true);
                break;
            case Pending::AtOnce:
                emit m_changes.recordsChanged(false);
                break;
            }
        }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        WorkspaceChanges &m_changes;
    };

signals:
    void recordsChanged(bool inBackground);

private:
    enum class Pending { None, InBackground, AtOnce };
    int m_holds = 0;
    Pending m_pending = Pending::None;
};

} // namespace app
