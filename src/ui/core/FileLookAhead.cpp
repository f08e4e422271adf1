#include "ui/core/FileLookAhead.h"

#include <QMutexLocker>
#include <QSet>
#include <algorithm>

namespace MainModule {

namespace {
// Paths a thread takes at a time: few enough that the drawing rarely waits for a batch to be
// handed over, many enough that taking them costs little.
constexpr qsizetype kBatch = 64;
} // namespace

void FileLookAhead::start(const QStringList &paths, int threads)
{
    stop();
    QSet<QString> seen;
    seen.reserve(paths.size());
    m_paths.clear();
    m_paths.reserve(paths.size());
    for (const QString &path : paths) {
        if (path.isEmpty() || seen.contains(path)) continue;
        seen.insert(path);
        m_paths.append(path);
    }
    m_next = 0;
    m_stopping = false;
    for (int t = 0; t < std::max(1, threads); ++t)
        m_threads.emplace_back([this] { work(); });
}

void FileLookAhead::work()
{
    while (!m_stopping) {
        const qsizetype from = m_next.fetch_add(kBatch);
        if (from >= m_paths.size()) return;
        const qsizetype to = std::min(from + kBatch, m_paths.size());
        std::vector<std::pair<QString, LookedAtFile>> batch;
        batch.reserve(to - from);
        for (qsizetype i = from; i < to && !m_stopping; ++i) {
            const QString &path = m_paths[i];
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
    const QMutexLocker lock(&m_mutex);
    m_found.clear();
}

} // namespace MainModule
