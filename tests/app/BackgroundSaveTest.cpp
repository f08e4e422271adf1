#include "support/WorkspaceTest.h"

#include "app/WorkspaceStore.h"
#include "storage/FileSystem.h"
#include "support/MenuInput.h"
#include "support/WaitFor.h"

#include <QApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Saves written on the other thread while the window goes on: a save asked for meanwhile (F8)
// waits for the one being written there, never in the window.

namespace {

using namespace std::chrono_literals;

// The real file system, whose writes wait at a gate until it opens.
class GatedFileSystem : public storage::LocalFileSystem {
public:
    bool writeFile(const QString &path, const QByteArray &bytes, bool sync, QString *cause) override
    {
        pass();
        return LocalFileSystem::writeFile(path, bytes, sync, cause);
    }
    bool appendFile(const QString &path, const QByteArray &bytes, QString *cause) override
    {
        pass();
        return LocalFileSystem::appendFile(path, bytes, cause);
    }
    bool replaceFile(const QString &path, const QByteArray &bytes, QString *cause) override
    {
        pass();
        return LocalFileSystem::replaceFile(path, bytes, cause);
    }

    void open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Opens the gate once `after` passed, unless it was opened before; true when it had to.
    bool openAfter(std::chrono::milliseconds after)
    {
        std::unique_lock lock(m_mutex);
        const bool opened = m_changed.wait_for(lock, after, [this] { return m_open; });
        m_open = true;
        m_changed.notify_all();
        return !opened;
    }
    int waiting()
    {
        const std::lock_guard lock(m_mutex);
        return m_waiting;
    }

private:
    void pass()
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

class BackgroundSave : public WorkspaceTest {
protected:
    BackgroundSave()
    {
        ws.setStore(gated);
        main->Move(3000, 0, 10065, 5265);
        main->DockWhere = 3;
        main->Show();
    }
    ~BackgroundSave() override
    {
        fs.open();
        gated.finishBackground();
        ws.setStore(store);
    }
    bool answered(const QString &text) const
    {
        for (const auto &call : fakes.msgBox.calls())
            if (call.text == text) return true;
        return false;
    }

    GatedFileSystem fs;
    app::DataFolderStore gated{state, fs};
};

TEST_F(BackgroundSave, F8WhileASaveIsBeingWrittenGoesOnAndAnswersOnceBothAreWritten)
{
    // The save a long listing asks for at its end, still being written.
    ws.changes().markDirty();
    ws.changes().changedInBackground();
    ASSERT_TRUE(testing_support::waitFor([&] { return fs.waiting() > 0; },
                                         testing_support::kLoadedMachineMs));

    // Should F8 wait in the window, the gate opens on its own after a while.
    bool openedLate = false;
    std::thread fallback([&] { openedLate = fs.openAfter(5000ms); });
    menuinput::workspaceCommand(*main, nullptr, Qt::Key_F8, 3000, 2000);
    fs.open();
    fallback.join();
    EXPECT_FALSE(openedLate) << "F8 waited in the window for the earlier save";
    EXPECT_FALSE(answered(QStringLiteral("Workspace Saved")))
        << "answered before either save was written";

    ASSERT_TRUE(
        testing_support::waitFor([&] { return answered(QStringLiteral("Workspace Saved")); },
                                 testing_support::kLoadedMachineMs));
    // Both written, the key's last: the folder is whole, and nothing failed.
    EXPECT_TRUE(main->lastSaveErrors.isEmpty()) << main->lastSaveErrors.join('\n').toStdString();
    EXPECT_EQ(fakes.msgBox.calls().size(), 1u);
}

} // namespace
