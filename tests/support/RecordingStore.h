#pragma once

#include "app/WorkspaceStore.h"

#include <QStringList>

namespace testing_support {

// Counts the workspace's saves instead of writing them, or writes them too (`forward`).
class RecordingStore : public app::WorkspaceStore {
public:
    explicit RecordingStore(app::WorkspaceStore *forwardTo = nullptr) : m_forward(forwardTo) {}

    storage::SaveResult saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                                    const QList<storage::ContainerFileData> &containers) override;

    int tempSaves = 0, finalSaves = 0;
    // "temp" or "final", in order.
    QStringList log;
    // The settings and the containers the last save wrote.
    storage::SettingsData lastSettings;
    QList<storage::ContainerFileData> lastContainers;
    // What the next saves report as failed (empty: success).
    QStringList failWith;
    // Thrown by the next save, to show that a failing step does not stop the others.
    bool throwOnSave = false;

private:
    app::WorkspaceStore *m_forward;
};

} // namespace testing_support
