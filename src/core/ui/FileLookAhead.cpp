#include "core/ui/FileLookAhead.h"

#include <algorithm>
#include <utility>

namespace MainModule {

namespace {
// Paths a thread takes at a time: few enough that the threads share the list evenly, many
// enough that taking them costs little.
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

void FileLookAhead::make()
{
    m_paths = m_make();
    m_first.reserve(m_paths.size());
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        if (!m_first.contains(m_paths.at(i))) m_first.insert(m_paths.at(i), i);
    m_slots = std::make_unique<Slot[]>(size_t(m_paths.size()));
    m_ready.store(true, std::memory_order_release);
}

void FileLookAhead::work()
{
    std::call_once(*m_made, [this] { make(); });
    while (!m_stopping) {
        const qsizetype from = m_next.fetch_add(kBatch);
        if (from >= m_paths.size()) return;
        const qsizetype to = std::min(from + kBatch, m_paths.size());
        for (qsizetype i = from; i < to && !m_stopping; ++i) {
            const QString &path = std::as_const(m_paths)[i];
            // A path given many times (every web shortcut shows one page's icon) is looked at
            // once, where it first comes.
            if (path.isEmpty() || m_first.value(path) != i) continue;
            Slot &slot = m_slots[size_t(i)];
            slot.looked.facts = lookAt(path);
            if (slot.looked.facts.exists)
                slot.looked.names = shellIconNames(path, slot.looked.facts);
            slot.state.store(Slot::Found, std::memory_order_release);
        }
    }
}

std::optional<LookedAtFile> FileLookAhead::take(const QString &path)
{
    if (!m_ready.load(std::memory_order_acquire)) return std::nullopt;
    const auto first = m_first.constFind(path);
    if (first == m_first.cend()) return std::nullopt;
    Slot &slot = m_slots[size_t(*first)];
    int found = Slot::Found;
    if (!slot.state.compare_exchange_strong(found, Slot::Taken, std::memory_order_acquire))
        return std::nullopt;
    return std::move(slot.looked);
}

bool FileLookAhead::pending(const QString &path) const
{
    if (m_threads.empty() || m_stopping || path.isEmpty()) return false;
    // Until the list is made every path may be on it.
    if (!m_ready.load(std::memory_order_acquire)) return true;
    const auto first = m_first.constFind(path);
    return first != m_first.cend() &&
           m_slots[size_t(*first)].state.load(std::memory_order_acquire) == Slot::Waiting;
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
    m_ready = false;
    // Assigned, not cleared: a cleared list that shares its paths with the one m_make returns
    // keeps a buffer as large, empty, for as long as the program runs.
    m_paths = QStringList();
    m_first = QHash<QString, qsizetype>();
    m_slots.reset();
    m_make = nullptr;
}

} // namespace MainModule
