// The search window over 10,000 headlines, one keystroke at a time, each with the repaint of
// the window, against plain Qt doing the same filtering: a QSortFilterProxyModel over a
// QStringListModel of the titles in a QListView. Both sides run alternately in one loop; the
// counters give each side's median and worst step and their ratios (ours / Qt's). The budget is
// 16 ms per keystroke. "narrow" types terms that match a few headlines, "broad" terms that
// match every one of them (the results then hold all 10,000 headlines and descriptions).
// "paused" lets the window show the whole results before each keystroke, as when the user
// stops typing for a moment; otherwise the keys come faster than the results are shown.
#include "feeds/Feeds.h"
#include "feeds/core/HeadlineSearch.h"
#include "feeds/frmRSSSearch.h"
#include "rss/clsReader.h"
#include "support/ShownWorkspace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Headlines = 10000;

QString feedDocument(QStringList &titles)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>"
                                 "<title>Harbour</title>");
    for (int i = 1; i <= Headlines; ++i) {
        const QString title = QStringLiteral("Harbour story %1: the morning ferry").arg(i);
        titles << title;
        xml += QStringLiteral("<item><title>%1</title><link>http://harbour.example/%2</link>"
                              "<description>&lt;p&gt;The ferry left pier %2 on time."
                              "&lt;/p&gt;</description></item>")
                   .arg(title)
                   .arg(i);
    }
    return xml + QStringLiteral("</channel></rss>");
}

struct Steps {
    std::vector<double> ms;
    double median() { return sorted()[ms.size() / 2]; }
    double max() { return sorted().back(); }
    const std::vector<double> &sorted()
    {
        std::sort(ms.begin(), ms.end());
        return ms;
    }
};

template <class Step> void timed(Steps &steps, Step &&step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    steps.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
}

void BM_SearchKeystroke(benchmark::State &state)
{
    QTemporaryDir data;
    bench_support::ShownWorkspace w(data.path());
    w.state.Loading = true; // made as at start-up: nothing is downloaded
    QString url = QStringLiteral("http://harbour.example/rss");
    feeds::Feeds &f = w.ws.feeds();
    f.AddRSS(url, -1);
    w.state.Loading = false;
    QStringList titles;
    f.RSSReaders(0)->LoadFromCache(feedDocument(titles));

    feeds::frmRSSSearch search(f);
    search.Load();
    search.Show();
    QStringListModel model(titles);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&model);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&filter);
    view.resize(search.txtRSS.widget()->size());
    view.show();
    QCoreApplication::processEvents();

    const QString typed =
        state.range(0) == 0 ? QStringLiteral("story 123") : QStringLiteral("ferry");
    int next = 1;
    Steps ours, qt;
    for (auto _ : state) {
        if (state.range(1) == 1) {
            state.PauseTiming();
            while (search.txtRSS.loading())
                QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        const QString term = typed.left(next);
        next = next % int(typed.size()) + 1;
        timed(ours, [&] {
            search.txtSearch.setText(term);
            search.widget()->repaint();
        });
        timed(qt, [&] {
            filter.setFilterFixedString(term);
            view.doItemsLayout();
            view.viewport()->repaint();
        });
    }
    state.counters["median_ms"] = ours.median();
    state.counters["max_ms"] = ours.max();
    state.counters["qt_filter_median_ms"] = qt.median();
    state.counters["qt_filter_max_ms"] = qt.max();
    state.counters["ratio_median"] = ours.median() / qt.median();
    state.counters["ratio_max"] = ours.max() / qt.max();
    state.counters["within_frame"] = ours.max() <= 16 ? 1 : 0;
    search.Unload();
}
// The search alone, without the window: what the results text costs to make.
void BM_SearchText(benchmark::State &state)
{
    QStringList titles;
    rss::clsReader reader;
    reader.LoadFromCache(feedDocument(titles));
    std::vector<feeds::SearchedFeed> feeds{{reader.ChannelTitle(), reader.NewsFeed()}};
    const QString term =
        state.range(0) == 0 ? QStringLiteral("story 123") : QStringLiteral("ferry");
    for (auto _ : state)
        benchmark::DoNotOptimize(feeds::searchHeadlines(term, feeds, true, true));
}
BENCHMARK(BM_SearchText)->ArgName("broad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SearchKeystroke)
    ->ArgNames({"broad", "paused"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
