#include "app/WorkspaceStore.h"

#include "app/AppState.h"

namespace app {

storage::SaveResult
DataFolderStore::saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                             const QList<storage::ContainerFileData> &containers)
{
    return storage::DataFolder(m_state.DataPath).saveDesktop(mode, settings, containers);
}

} // namespace app
