#include "ui/core/FileLookAhead.h"

#include <QMutexLocker>
#include <algorithm>

namespace MainModule {

namespace {
// Paths a thread takes at a time: few enough that the drawing rarely waits for a batch to be
// handed over, many enough that taking them costs little.
constexpr qsizetype kBatch = 64;
} // namespace

void FileLookAhead::start(const QStringList &paths, int threads)
{
    start([paths] { return paths; }, threads);
}

void FileLookAhead::start(std::function<QStringList()> paths, int threads)
{
    stop();
    m_make = std::move(paths);
    m_made = std::make_unique<std::once_flag>();
    m_next = 0;
    m_stopping = false;
    for (int t = 0; t < std::max(1, threads); ++t)
        m_threads.emplace_back([this] { work(); });
}

void FileLookAhead::work()
{
    std::call_once(*m_made, [this] {
        m_paths = m_make();
        // Grown while the lock is held, thousands of paths would hold the drawing meanwhile.
        const QMutexLocker lock(&m_mutex);
        m_taken.reserve(m_paths.size());
        m_found.reserve(m_paths.size());
    });
    while (!m_stopping) {
        const qsizetype from = m_next.fetch_add(kBatch);
        if (from >= m_paths.size()) return;
        const qsizetype to = std::min(from + kBatch, m_paths.size());
        // A path given many times (every web shortcut shows one page's icon) is looked at once.
        QStringList mine;
        {
            const QMutexLocker lock(&m_mutex);
            for (qsizetype i = from; i < to; ++i) {
                const QString &path = m_paths[i];
                if (path.isEmpty() || m_taken.contains(path)) continue;
                m_taken.insert(path);
                mine.append(path);
            }
        }
        std::vector<std::pair<QString, LookedAtFile>> batch;
        batch.reserve(size_t(mine.size()));
        for (const QString &path : std::as_const(mine)) {
            if (m_stopping) break;
            LookedAtFile looked{lookAt(path), {}};
            if (looked.facts.exists) looked.names = shellIconNames(path, looked.facts);
            batch.emplace_back(path, std::move(looked));
        }
        const QMutexLocker lock(&m_mutex);
        for (auto &[path, looked] : batch)
            m_found.insert(path, std::move(looked));
    }
}

std::optional<LookedAtFile> FileLookAhead::take(const QString &path)
{
    const QMutexLocker lock(&m_mutex);
    if (m_found.isEmpty()) return std::nullopt;
    const auto found = m_found.find(path);
    if (found == m_found.end()) return std::nullopt;
    LookedAtFile looked = std::move(*found);
    m_found.erase(found);
    return looked;
}

void FileLookAhead::finish()
{
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
}

void FileLookAhead::stop()
{
    m_stopping = true;
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
    m_paths.clear();
    m_make = nullptr;
    const QMutexLocker lock(&m_mutex);
    m_found.clear();
    m_taken.clear();
}

} // namespace MainModule
