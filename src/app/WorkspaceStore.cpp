#include "app/WorkspaceStore.h"

#include "core/workspace/AppState.h"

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
    // A save still being written goes on: this one waits for it on its own thread, so that the
    // window is not held meanwhile. Only a new data folder waits for it here.
    const bool sameFolder = m_folder && m_folderPath == m_state.DataPath;
    storage::DataFolder &target = sameFolder ? *m_folder : folder();
    std::erase_if(m_background, [](const std::shared_ptr<Background> &b) { return b->handedOver; });
    auto background = std::make_shared<Background>();
    background->done = std::move(done);
    m_background.push_back(background);
    // The data folder is the other threads' until finishBackground, one save after the other:
    // nothing else touches it.
    m_writing = std::async(std::launch::async, [&target, background, mode, before = m_writing,
                                                save = std::move(save)]() mutable {
                    save.completeLinks();
                    if (before.valid()) before.wait();
                    // Each save lets go of the one before it, and of its records, once written:
                    // held, the last would keep every save before it.
                    before = {};
                    background->result = target.saveDesktop(mode, save.settings, save.containers);
                    save = {};
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(), [background] { background->handOver(); },
                        Qt::QueuedConnection);
                }).share();
}

void DataFolderStore::finishBackground()
{
    if (!m_writing.valid()) return;
    m_writing.wait();
    m_writing = {};
    // Handing over may show a message whose loop starts another save: it is handed over later.
    const std::vector<std::shared_ptr<Background>> written = std::exchange(m_background, {});
    for (const std::shared_ptr<Background> &background : written)
        background->handOver();
}

storage::DataFolder &DataFolderStore::folder()
{
    finishBackground();
    if (!m_folder || m_folderPath != m_state.DataPath) {
        m_folder.reset(); // its journal done first
        m_folder = std::make_unique<storage::DataFolder>(m_state.DataPath, m_fs);
        m_folderPath = m_state.DataPath;
    }
    return *m_folder;
}

} // namespace app
