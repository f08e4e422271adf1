#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// A FIFO that nobody writes to: opening it for reading waits for a writer, for ever. So that a
// test of code that must never open it fails instead of hanging, a watcher thread plays the
// writer for whoever opens it (the open returns, the read meets the end) and notes that it
// was opened.
class BlockingFifo {
public:
    explicit BlockingFifo(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made) m_watcher = std::thread([this] { watch(); });
    }
    ~BlockingFifo()
    {
        m_stop = true;
        if (m_watcher.joinable()) m_watcher.join();
    }
    BlockingFifo(const BlockingFifo &) = delete;
    BlockingFifo &operator=(const BlockingFifo &) = delete;

    bool made() const { return m_made; }
    // Whether anything opened the FIFO for reading.
    bool opened() const { return m_opened; }

private:
    void watch()
    {
        while (!m_stop) {
            // Succeeds only while a reader has it open (or waits in its open).
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher;
};

} // namespace testing_support
