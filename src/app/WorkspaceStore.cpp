#include "app/WorkspaceStore.h"

#include "app/AppState.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace app {

// A save written on the other thread: its result, handed over once, on the window's thread.
struct DataFolderStore::Background {
    std::function<void(const storage::SaveResult &)> done;
    storage::SaveResult result;
    bool handedOver = false;
    void handOver()
    {
        if (handedOver) return;
        handedOver = true;
        done(result);
    }
};

DataFolderStore::~DataFolderStore()
{
    finishBackground();
}

storage::SaveResult
DataFolderStore::saveDesktop(storage::SaveMode mode, const storage::SettingsData &settings,
                             const QList<storage::ContainerFileData> &containers)
{
    return folder().saveDesktop(mode, settings, containers);
}

void DataFolderStore::saveDesktopInBackground(storage::SaveMode mode, DesktopSave save,
                                              std::function<void(const storage::SaveResult &)> done)
{
    storage::DataFolder &target = folder();
    auto background = std::make_shared<Background>();
    background->done = std::move(done);
    m_background = background;
    // The data folder is the other thread's until finishBackground: nothing else touches it.
    m_writing = std::async(
        std::launch::async, [&target, background, mode, save = std::move(save)]() mutable {
            save.completeLinks();
            background->result = target.saveDesktop(mode, save.settings, save.containers);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [background] { background->handOver(); },
                Qt::QueuedConnection);
        });
}

void DataFolderStore::finishBackground()
{
    if (!m_writing.valid()) return;
    m_writing.wait();
    m_writing = {};
    const std::shared_ptr<Background> background = std::exchange(m_background, nullptr);
    background->handOver();
}

storage::DataFolder &DataFolderStore::folder()
{
    finishBackground();
    if (!m_folder || m_folderPath != m_state.DataPath) {
        m_folder.reset(); // its journal done first
        m_folder = std::make_unique<storage::DataFolder>(m_state.DataPath);
        m_folderPath = m_state.DataPath;
    }
    return *m_folder;
}

} // namespace app
