#pragma once

#include "storage/DataFolder.h"

#include <memory>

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

// Saves into the data folder the state names at the time of the save. The load goes through
// the same folder object, which remembers what the run read and wrote there.
class DataFolderStore : public WorkspaceStore {
public:
    explicit DataFolderStore(const AppState &state) : m_state(state) {}
    storage::SaveResult saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                                    const QList<storage::ContainerFileData> &containers) override;
    // The data folder the state names now; a new one when the name changed.
    storage::DataFolder &folder();

private:
    const AppState &m_state;
    std::unique_ptr<storage::DataFolder> m_folder;
    QString m_folderPath;
};

} // namespace app
