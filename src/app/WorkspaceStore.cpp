#include "app/WorkspaceStore.h"

#include "app/AppState.h"

namespace app {

storage::SaveResult
DataFolderStore::saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                             const QList<storage::ContainerFileData> &containers)
{
    return folder().saveDesktop(mode, settings, containers);
}

storage::DataFolder &DataFolderStore::folder()
{
    if (!m_folder || m_folderPath != m_state.DataPath) {
        m_folder.reset(); // its journal done first
        m_folder = std::make_unique<storage::DataFolder>(m_state.DataPath);
        m_folderPath = m_state.DataPath;
    }
    return *m_folder;
}

} // namespace app
