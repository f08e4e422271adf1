/*
 * Keeps a process-wide list of teardown callbacks, run when the application is destroyed, and
 * brackets every event delivery with LoopWatch calls so its handling can be timed.
 */
#include "support/BenchApplication.h"

#include "support/LoopWatch.h"

#include <vector>

namespace bench_support {

namespace {
std::vector<std::function<void()>> &teardowns()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

BenchApplication::BenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}

BenchApplication::~BenchApplication()
{
    std::vector<std::function<void()>> &list = teardowns();
    while (!list.empty()) {
        // The callback is moved out and popped before it is called, so one that calls atEnd adds
        // an entry that runs next.
        const std::function<void()> teardown = std::move(list.back());
        list.pop_back();
        teardown();
    }
}

bool BenchApplication::notify(QObject *receiver, QEvent *event)
{
    LoopWatch::eventBegins(receiver, event);
    const bool result = QApplication::notify(receiver, event);
    LoopWatch::eventEnds();
    return result;
}

void BenchApplication::atEnd(std::function<void()> teardown)
{
    teardowns().push_back(std::move(teardown));
}

} // namespace bench_support
