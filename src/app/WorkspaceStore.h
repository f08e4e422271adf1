#pragma once

#include "storage/DataFolder.h"

namespace app {

struct AppState;

// The data folder as the workspace saves to it. Tests put a recording store in its place.
class WorkspaceStore {
public:
    virtual ~WorkspaceStore() = default;
    virtual storage::SaveResult
    saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                const QList<storage::ContainerFileData> &containers) = 0;
};

// Saves into the data folder the state names at the time of the save.
class DataFolderStore : public WorkspaceStore {
public:
    explicit DataFolderStore(const AppState &state) : m_state(state) {}
    storage::SaveResult saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                                    const QList<storage::ContainerFileData> &containers) override;

private:
    const AppState &m_state;
};

} // namespace app
