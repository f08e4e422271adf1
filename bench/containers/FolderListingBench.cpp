// Listing a folder of 5,000 entries into a folder-link container, a batch per timer tick. Reports
// the longest tick with the repaint after it (the longest the window is held) besides the whole
// listing's time. Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "support/ShownWorkspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int EntryCount = 5000;

using Workspace = bench_support::ShownWorkspace;

// 4,900 files of mixed kinds and 100 sub-folders.
void fillFolder(const QString &path)
{
    const QDir dir(path);
    const char *extensions[] = {".txt", ".exe", ".pdf", ".png", ".url"};
    for (int i = 0; i < EntryCount - 100; ++i) {
        QFile f(dir.filePath(QStringLiteral("file %1%2").arg(i).arg(extensions[i % 5])));
        if (!f.open(QIODevice::WriteOnly)) return;
    }
    for (int i = 0; i < 100; ++i)
        dir.mkdir(QStringLiteral("folder %1").arg(i));
}

void BM_ListFolder5000(benchmark::State &state)
{
    QTemporaryDir data, folder;
    fillFolder(folder.path());
    double longestMs = 0, longestPaintMs = 0;
    qint64 ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Workspace>(data.path());
        containers::Containers &c = w->ws.containers();
        c.NewGroup(-1);
        const int k = w->state.ContainerCount - 1;
        c.Group[k].Move(200, 200, 12000, 9000);
        c.SetObjectRelativeSize(k);
        c.ContainerList[k].CopyPath = folder.path();
        state.ResumeTiming();

        QElapsedTimer tick;
        tick.start();
        c.RefreshFolderLink(k);
        // The ticks are driven here, each followed by what the event loop does after it.
        c.TimerFolderListing.setEnabled(false);
        longestMs = std::max(longestMs, tick.nsecsElapsed() / 1e6);
        while (c.folderListingRunning()) {
            tick.restart();
            c.TimerFolderListing_Timer();
            longestMs = std::max(longestMs, tick.nsecsElapsed() / 1e6);
            tick.restart();
            QCoreApplication::processEvents();
            longestPaintMs = std::max(longestPaintMs, tick.nsecsElapsed() / 1e6);
            ++ticks;
        }

        state.PauseTiming();
        if (w->state.LinkCount != EntryCount) state.SkipWithError("not every entry was listed");
        w.reset();
        state.ResumeTiming();
    }
    state.counters["longest_batch_ms"] = longestMs;
    state.counters["longest_repaint_ms"] = longestPaintMs;
    state.counters["ticks"] = benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * EntryCount);
}
BENCHMARK(BM_ListFolder5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
