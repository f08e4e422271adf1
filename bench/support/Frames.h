#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

namespace bench_support {

// Times whole frames: a step, then the events it posted handled, the repaint among them, before
// the clock stops. Counts the paint events every widget received meanwhile, so a report shows
// that the frames timed did draw and how many widgets they painted. Each benchmark iteration is
// one frame; the benchmark's own time is the frames' time (UseManualTime). Reported: "worst_ms"
// and "median_ms" of the wall-clock time, and "worst_cpu_ms", the same frames' processor time
// on this thread, which a loaded machine does not stretch.
//
// With QUILLFERN_BENCH_GRAB set to a folder, every shown window is saved there as a picture after
// each frame, numbered in order: two builds' folders then compare file by file (cmp), to show
// that a change left the screens as they were.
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
        grabWindows();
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
    static void grabWindows()
    {
        static const QString folder = qEnvironmentVariable("QUILLFERN_BENCH_GRAB");
        static int frameNumber = 0;
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        ++frameNumber;
        // The list comes in no set order: sorted by what tells the windows apart.
        std::vector<std::pair<QString, QWidget *>> shown;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            const QRect g = w->geometry();
            shown.emplace_back(QStringLiteral("%1|%2|%3|%4,%5,%6,%7")
                                   .arg(QString::fromLatin1(w->metaObject()->className()),
                                        w->objectName(), w->windowTitle())
                                   .arg(g.x())
                                   .arg(g.y())
                                   .arg(g.width())
                                   .arg(g.height()),
                               w);
        }
        std::sort(shown.begin(), shown.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        int window = 0;
        for (const auto &[key, w] : shown)
            w->grab().save(QStringLiteral("%1/%2-%3.png")
                               .arg(folder)
                               .arg(frameNumber, 5, 10, QLatin1Char('0'))
                               .arg(window++, 3, 10, QLatin1Char('0')));
    }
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
