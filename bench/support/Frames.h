#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench_support {

// Times whole frames: a step, then the events it posted handled, the repaint among them, before
// the clock stops. Counts the paint events every widget received meanwhile, so a report shows
// that the frames timed did draw and how many widgets they painted. Each benchmark iteration is
// one frame; the benchmark's own time is the frames' time (UseManualTime). Reported: "worst_ms"
// and "median_ms" of the wall-clock time, and "worst_cpu_ms", the same frames' processor time
// on this thread, which a loaded machine does not stretch.
class Frames : public QObject {
public:
    Frames() { QCoreApplication::instance()->installEventFilter(this); }
    ~Frames() override { QCoreApplication::instance()->removeEventFilter(this); }
    Frames(const Frames &) = delete;
    Frames &operator=(const Frames &) = delete;

    // Handles what earlier, untimed work left to do, so that it is not charged to a frame.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // One frame: the step and its repaint, timed as one, in ms.
    template <class Step> double frame(benchmark::State &state, Step &&step)
    {
        const int paintsBefore = m_paints;
        const double cpuBefore = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        step();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        m_cpuMs.push_back(threadCpuMs() - cpuBefore);
        state.SetIterationTime(ms / 1e3);
        m_ms.push_back(ms);
        if (m_paints > paintsBefore) ++m_painted;
        m_framePaints += m_paints - paintsBefore;
        return ms;
    }

    // Also "painted", the share of frames that drew, and "paints", the paint events per frame.
    void report(benchmark::State &state) const
    {
        if (m_ms.empty()) return;
        std::vector<double> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        state.counters["worst_ms"] = sorted.back();
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["worst_cpu_ms"] = *std::max_element(m_cpuMs.begin(), m_cpuMs.end());
        state.counters["painted"] = double(m_painted) / double(m_ms.size());
        state.counters["paints"] = double(m_framePaints) / double(m_ms.size());
        state.counters["frame_median"] = sorted[sorted.size() / 2];
        state.counters["frame_worst"] = sorted.back();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++m_paints;
        return false;
    }

private:
    static double threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    std::vector<double> m_ms;
    std::vector<double> m_cpuMs;
    int m_paints = 0;
    int m_painted = 0;
    qint64 m_framePaints = 0;
};

} // namespace bench_support
