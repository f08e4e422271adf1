#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace bench_support {

// The two sides of a comparison, as scripts/bench puts them into one row of its table: the
// program's own ("ours") and a reference doing the same work in the same run. Both name the
// comparison in their label; each figure they measure is given by its median and its worst
// (the worst step, the worst run), and the program's side states the ratio it must keep to
// (ours / reference, of the medians). The CI guard fails when a ratio is more than twice its
// target; a limit is a bound on the worst in the figure's own unit, shown beside it.
//
// In Google Benchmark's output these are the label "ours <comparison>" or
// "reference <comparison>" and the counters <figure>_median, <figure>_worst, and on our side
// <figure>_target and <figure>_limit.
inline void ours(benchmark::State &state, const std::string &comparison)
{
    state.SetLabel("ours " + comparison);
}

inline void reference(benchmark::State &state, const std::string &comparison)
{
    state.SetLabel("reference " + comparison);
}

inline void figure(benchmark::State &state, const std::string &name, double median, double worst)
{
    state.counters[name + "_median"] = median;
    state.counters[name + "_worst"] = worst;
}

// On our side: the ratio of the medians that must hold, and a bound on the worst (0: none).
inline void target(benchmark::State &state, const std::string &name, double ratio, double limit = 0)
{
    state.counters[name + "_target"] = ratio;
    if (limit > 0) state.counters[name + "_limit"] = limit;
}

// The short run of CI (scripts/bench --ci): benchmarks that repeat whole runs do one.
inline bool quickRun()
{
    return std::getenv("QUILLFERN_BENCH_QUICK") != nullptr;
}

inline int runsOf(int full)
{
    return quickRun() ? 1 : full;
}

} // namespace bench_support
