#pragma once

#include "app/WorkspaceStore.h"
#include "core/workspace/WorkspaceChanges.h"

#include <QStringList>

#include <ostream>
#include <utility>

namespace testing_support {

// What the store recorded, read by a test as the program stands once the test's step is over:
// the saves its save points made due are written first, as the event loop writes them when the
// step's pass ends.
template <class T> class AfterDueSaves {
public:
    explicit AfterDueSaves(workspace::WorkspaceChanges *const &changes) : m_changes(changes) {}

    const T &get() const
    {
        if (m_changes) m_changes->flush();
        return m_value;
    }
    operator const T &() const { return get(); }
    AfterDueSaves &operator=(const T &value)
    {
        get();
        m_value = value;
        return *this;
    }
    AfterDueSaves(const AfterDueSaves &) = delete;
    const T *operator->() const { return &get(); }
    // For clearing or changing it: the due saves go in first.
    T *operator->()
    {
        get();
        return &m_value;
    }
    template <class U = T> auto begin() const -> decltype(std::declval<const U &>().begin())
    {
        return get().begin();
    }
    template <class U = T> auto end() const -> decltype(std::declval<const U &>().end())
    {
        return get().end();
    }
    template <class Index> decltype(auto) operator[](Index i) const { return get()[i]; }
    // The store's own record of a save.
    T &recorded() { return m_value; }

    template <class U> friend bool operator==(const AfterDueSaves &a, const U &b)
    {
        return a.get() == b;
    }
    friend std::ostream &operator<<(std::ostream &out, const AfterDueSaves &v)
    {
        if constexpr (requires { out << v.get(); }) out << v.get();
        return out;
    }

private:
    workspace::WorkspaceChanges *const &m_changes;
    T m_value{};
};

// Counts the workspace's saves instead of writing them, or writes them too (`forward`).
class RecordingStore : public app::WorkspaceStore {
public:
    explicit RecordingStore(app::WorkspaceStore *forwardTo = nullptr) : m_forward(forwardTo) {}

    // The workspace whose due saves are written before a test reads what was saved.
    void watch(workspace::WorkspaceChanges &changes) { m_changes = &changes; }

    storage::SaveResult saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                                    const QList<storage::ContainerFileData> &containers) override;

private:
    workspace::WorkspaceChanges *m_changes = nullptr;

public:
    AfterDueSaves<int> tempSaves{m_changes}, finalSaves{m_changes};
    // "temp" or "final", in order.
    AfterDueSaves<QStringList> log{m_changes};
    // The settings and the containers the last save wrote.
    AfterDueSaves<storage::SettingsData> lastSettings{m_changes};
    AfterDueSaves<QList<storage::ContainerFileData>> lastContainers{m_changes};
    // What the next saves report as failed (empty: success).
    QStringList failWith;
    // Thrown by the next save, to show that a failing step does not stop the others.
    bool throwOnSave = false;

private:
    app::WorkspaceStore *m_forward;
};

} // namespace testing_support
