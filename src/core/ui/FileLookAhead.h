#pragma once

#include "core/ui/ShellIconNames.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace MainModule {

// A file as one look at it found it: its facts and its icon names.
struct LookedAtFile {
    FileFacts facts;
    QStringList names;
};

// Looks at files on other threads ahead of the drawing of their icons, in the order given:
// loading thousands of shortcuts would otherwise wait on the disk and the MIME database for
// each in turn. Each file looked at is taken once; a file not looked at yet is left to the
// caller to look at itself. Taking never waits for the threads: a thread that holds a lock the
// drawing needs and is put aside by a busy machine would hold the window for a time slice.
class FileLookAhead {
public:
    FileLookAhead() = default;
    ~FileLookAhead() { stop(); }
    FileLookAhead(const FileLookAhead &) = delete;
    FileLookAhead &operator=(const FileLookAhead &) = delete;

    // Starts looking at paths (each once) on up to `threads` threads.
    void start(const QStringList &paths, int threads);
    // The same for the paths that `paths` makes, on one of those threads: a long list is not
    // made on the caller's.
    void start(std::function<QStringList()> paths, int threads);
    // What a thread found for path, once; nothing when none has looked at it yet. One caller
    // at a time.
    std::optional<LookedAtFile> take(const QString &path);
    // Whether a thread is still to look at path, one of the paths given: taken now, it would
    // be looked at by the caller.
    bool pending(const QString &path) const;
    // Waits until every path is looked at.
    void finish();
    // Ends the looking and forgets what was not taken.
    void stop();

private:
    // One path of the list: written by the thread that looks at it, then marked found.
    struct Slot {
        enum State { Waiting, Found, Taken };
        std::atomic<int> state{Waiting};
        LookedAtFile looked;
    };
    void make();
    void work();
    std::function<QStringList()> m_make;
    std::unique_ptr<std::once_flag> m_made; // the list is made once, by the first thread
    // Read by every thread once m_ready is set, and changed by none until stop.
    QStringList m_paths;
    QHash<QString, qsizetype> m_first; // where each path first comes in m_paths
    std::unique_ptr<Slot[]> m_slots;   // one per path of m_paths
    std::atomic<bool> m_ready{false};
    std::atomic<qsizetype> m_next{0};
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_threads;
};

} // namespace MainModule
