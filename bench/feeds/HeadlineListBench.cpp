// The headline list against a plain-Qt QListView over a QStringListModel holding the same
// headlines, in the same run, each step with the repaint it causes:
//   fill   - the list emptied and filled with N headlines, laid out, scroll bars set, repainted
//   scroll - one step of the vertical bar (a large change), repainted
// Both sides run alternately in one loop; the counters give each side's median and worst step
// and their ratios. The frame budget is 16 ms for a fill of 2,000 and 8 ms for a scroll step.
// BM_HeadlineMemory reports what a headline costs beyond its text. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
#include "../../tests/support/TestAccess.h"
#include "containers/Containers.h"
#include "feeds/Feeds.h"
#include "feeds/UserControl1.h"
#include "support/ShownWorkspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QStringList headlines(int n)
{
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("Harbour story %1: the morning ferry left on time").arg(i + 1);
    return list;
}

// A feed container of 6000 x 9000 twips on a shown workspace, and a QListView of the same
// size in pixels in a window of its own.
struct Lists {
    Lists() : w(data.path())
    {
        QString url = QStringLiteral("http://harbour.example/rss");
        // Made as at start-up: nothing is downloaded.
        w.state.Loading = true;
        w.ws.feeds().AddRSS(url, -1);
        w.state.Loading = false;
        const int n = w.records.ContainerCount - 1;
        containers::Containers &c = w.c();
        c.setBodyGeometry(n, 300, 300, 6000, 9000);
        TestAccess::SetObjectRelativeSize(c, n);
        list = &w.ws.feeds().LstRSS(w.ws.records().containers[n].FeedIndex);
        QCoreApplication::processEvents();

        view.setModel(&model);
        view.setUniformItemSizes(true);
        view.resize(list->viewport()->size());
        view.show();
        QCoreApplication::processEvents();
    }
    void fill(const QStringList &titles)
    {
        list->Clear();
        for (int i = 0; i < titles.size(); ++i)
            list->AddHeadLine(titles.at(i), i);
        list->RSS_Resize();
        list->SetScrolls();
        list->viewport()->repaint();
    }
    void fillReference(const QStringList &titles)
    {
        model.setStringList(titles);
        // Laid out now rather than at its next turn of the event loop, as ours is.
        view.doItemsLayout();
        view.viewport()->repaint();
    }

    QTemporaryDir data;
    bench_support::ShownWorkspace w;
    feeds::UserControl1 *list = nullptr;
    QStringListModel model;
    QListView view;
};

struct Steps {
    std::vector<double> ms;
    void time(const std::function<void()> &step)
    {
        QElapsedTimer clock;
        clock.start();
        step();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    double median() { return sorted()[ms.size() / 2]; }
    double max() { return sorted().back(); }
    const std::vector<double> &sorted()
    {
        std::sort(ms.begin(), ms.end());
        return ms;
    }
};

// Each iteration times one step of ours and then the same step of the reference, so both see
// the same load on the machine. The counters give both sides and their ratios (ours divided by
// the reference's), the median and the worst step; "within_frame" is 1 when our worst step
// stayed within budgetMs.
void compare(benchmark::State &state, double budgetMs, const std::function<void()> &ours,
             const std::function<void()> &reference)
{
    Steps a, b;
    for (auto _ : state) {
        a.time(ours);
        b.time(reference);
    }
    state.counters["median_ms"] = a.median();
    state.counters["max_ms"] = a.max();
    state.counters["qlistview_median_ms"] = b.median();
    state.counters["qlistview_max_ms"] = b.max();
    state.counters["ratio_median"] = a.median() / b.median();
    state.counters["ratio_max"] = a.max() / b.max();
    state.counters["within_frame"] = a.max() <= budgetMs ? 1 : 0;
}

void BM_Fill(benchmark::State &state)
{
    Lists l;
    const QStringList titles = headlines(int(state.range(0)));
    compare(
        state, 16, [&] { l.fill(titles); }, [&] { l.fillReference(titles); });
    state.counters["headlines"] = double(l.list->lineCount());
}
BENCHMARK(BM_Fill)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State &state)
{
    Lists l;
    const QStringList titles = headlines(int(state.range(0)));
    l.fill(titles);
    l.fillReference(titles);
    feeds::UserControl1 &list = *l.list;
    QScrollBar *bar = l.view.verticalScrollBar();
    compare(
        state, 8,
        [&] {
            const int next = list.VScrollVal() + list.VScrollLargeChange();
            list.setVScrollVal(next > list.VScrollMax() ? 0 : next);
            list.viewport()->repaint();
        },
        [&] {
            const int next = bar->value() + bar->pageStep();
            bar->setValue(next > bar->maximum() ? 0 : next);
            l.view.viewport()->repaint();
        });
}
BENCHMARK(BM_ScrollStep)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Heap bytes per headline beyond its text: the texts exist before the fill and are shared.
void BM_HeadlineMemory(benchmark::State &state)
{
    Lists l;
    const int n = 10000;
    const QStringList titles = headlines(n);
    double ours = 0, reference = 0;
    for (auto _ : state) {
        l.list->Clear();
        l.model.setStringList({});
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < n; ++i)
            l.list->AddHeadLine(titles.at(i), i);
        ours = double(mallinfo2().uordblks - before) / n;
        const size_t between = mallinfo2().uordblks;
        l.model.setStringList(titles);
        l.model.setData(l.model.index(0), titles.at(1)); // the model keeps a copy of its own
        reference = double(mallinfo2().uordblks - between) / n;
    }
    state.counters["bytes_per_headline"] = ours;
    state.counters["qstringlistmodel_bytes_per_headline"] = reference;
    if (ours > 1024) state.SkipWithError("a headline costs more than 1 KB beyond its text");
}
BENCHMARK(BM_HeadlineMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
