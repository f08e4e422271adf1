#pragma once

#include "core/app/DesktopSave.h"
#include "storage/DataFolder.h"

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace workspace {
struct AppState;
}

namespace app {

// The data folder as the workspace saves to it. Tests put a recording store in its place.
class WorkspaceStore {
public:
    virtual ~WorkspaceStore() = default;
    virtual storage::SaveResult
    saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                const QList<storage::ContainerFileData> &containers) = 0;
    // The same save, its shortcuts' records made and its files written on another thread
    // where the store can, so that a large one holds no window; `done` gets its result on this
    // thread once it is written. Saves keep their order: a later one, either kind, waits for
    // it. By default the save is made at once.
    virtual void saveDesktopInBackground(storage::SaveMode mode, DesktopSave save,
                                         std::function<void(const storage::SaveResult &)> done)
    {
        save.completeLinks();
        done(saveDesktop(mode, save.settings, save.containers));
    }
};

// Saves into the data folder the state names at the time of the save. The load goes through
// the same folder object, which remembers what the run read and wrote there.
class DataFolderStore : public WorkspaceStore {
public:
    explicit DataFolderStore(const workspace::AppState &state,
                             storage::FileSystem &fs = storage::localFileSystem())
        : m_state(state), m_fs(fs)
    {
    }
    ~DataFolderStore() override;
    storage::SaveResult saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                                    const QList<storage::ContainerFileData> &containers) override;
    void saveDesktopInBackground(storage::SaveMode mode, DesktopSave save,
                                 std::function<void(const storage::SaveResult &)> done) override;
    // The data folder the state names now; a new one when the name changed. A save still being
    // written is finished first.
    storage::DataFolder &folder();
    // Waits for the saves being written on the other threads and hands over their results, in
    // their order: before whoever takes the results goes away.
    void finishBackground();

private:
    struct Background;

    const workspace::AppState &m_state;
    storage::FileSystem &m_fs;
    std::unique_ptr<storage::DataFolder> m_folder;
    QString m_folderPath;
    // Saves written or being written on other threads whose results are not handed over yet,
    // oldest first; the last one being written waits for those before it.
    std::vector<std::shared_ptr<Background>> m_background;
    std::shared_future<void> m_writing;
};

} // namespace app
