#pragma once

#include <QObject>

#include <algorithm>
#include <utility>

namespace workspace {

// When the workspace is saved. Whatever the files hold (records, options, settings) tells its
// changes to `markDirty`; the subsystems say at their save points (where a command ends) that a
// save is due. The save points of one pass of the event loop make one save, written when the
// pass's work is done, and only when something changed since the last save: a dialog left with
// Cancel, or a command that changed nothing, writes nothing.
class WorkspaceChanges : public QObject {
    Q_OBJECT
public:
    // Something a data file holds differs from what was last saved or loaded.
    void markDirty() { m_dirty = true; }
    bool dirty() const { return m_dirty; }
    // The saver took everything as it is now (or the load made the model equal to the files).
    void markSaved() { m_dirty = false; }

    // A save point: the changes are written once this pass of the event loop is done.
    void changed() { request(Pending::AtOnce); }
    // A save point at the end of long work (a folder listing): written on another thread, so
    // the window is not held.
    void changedInBackground() { request(Pending::InBackground); }

    // Writes a save that is due now rather than at the end of the pass (before the workspace
    // goes away, or where a caller must see it written).
    void flush()
    {
        if (m_holds > 0) return;
        const Pending pending = std::exchange(m_pending, Pending::None);
        if (pending == Pending::None || !m_dirty) return;
        emit saveDue(pending == Pending::InBackground);
    }

    // A command that changes every container at once saves once, when it ends: the save points
    // its steps pass meanwhile (a note losing the focus to the next one) are written together.
    class Hold {
    public:
        explicit Hold(WorkspaceChanges &changes) : m_changes(changes) { ++m_changes.m_holds; }
        ~Hold()
        {
            if (--m_changes.m_holds == 0 && m_changes.m_pending != Pending::None) m_changes.post();
        }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        WorkspaceChanges &m_changes;
    };

signals:
    // Save now; on another thread where `inBackground`.
    void saveDue(bool inBackground);

private:
    // A save at once outranks one in the background.
    enum class Pending { None, InBackground, AtOnce };
    void request(Pending kind)
    {
        const bool posted = m_pending != Pending::None;
        m_pending = std::max(m_pending, kind);
        if (!posted && m_holds == 0) post();
    }
    void post() { QMetaObject::invokeMethod(this, &WorkspaceChanges::flush, Qt::QueuedConnection); }

    int m_holds = 0;
    bool m_dirty = false;
    Pending m_pending = Pending::None;
};

} // namespace workspace
