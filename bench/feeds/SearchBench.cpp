// The search window over 10,000 headlines whose descriptions run to a few hundred characters,
// as the person types: a word a key at a time, 8 keys a second, each key posted and taken by
// the event loop in its turn, and the results shown to their end after the last key. A
// LoopWatch times every pass of the loop meanwhile: each must stay within a frame (16 ms), the
// first key's included.
//
// Next to it, in the same run, plain Qt doing the same filtering as typed: a list view over a
// filter model of the titles and descriptions, filtered by the text of a line edit.
//
// "broad" types a word every headline holds (the results are all 10,000 headlines with their
// descriptions), "narrow" one that a few hold. A second benchmark times the search alone.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "../../tests/support/TestAccess.h"
#include "core/feeds/HeadlineSearch.h"
#include "feeds/Feeds.h"
#include "feeds/frmRSSSearch.h"
#include "rss/clsReader.h"

#include "support/BenchApplication.h"
#include "support/LoopRun.h"
#include "support/LoopWatch.h"
#include "support/PostedInput.h"
#include "support/ShownWorkspace.h"
#include "support/Sides.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr int Headlines = 10000;
constexpr int KeyIntervalMs = 125;
constexpr double FrameMs = 16;

const char *const Words[] = {"harbour", "council", "weather",  "market", "school",
                             "railway", "library", "festival", "bridge", "museum"};

QString description(int i)
{
    QString d = QStringLiteral("<p>The ferry left pier %1 on time this morning, ").arg(i);
    for (int w = 0; w < 6; ++w)
        d += QStringLiteral("while the %1 of the town met to talk about the <b>%2</b> and the "
                            "plans for next year, ")
                 .arg(QString::fromLatin1(Words[(i + w) % 10]),
                      QString::fromLatin1(Words[(i * 7 + w) % 10]));
    return d + QStringLiteral("as the paper reported.</p>");
}

QString title(int i)
{
    return QStringLiteral("Harbour story %1: the %2 ferry")
        .arg(i)
        .arg(QString::fromLatin1(Words[i % 10]));
}

QString feedDocument()
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>"
                                 "<title>Harbour</title>");
    for (int i = 1; i <= Headlines; ++i)
        xml += QStringLiteral("<item><title>%1</title><link>http://harbour.example/%2</link>"
                              "<description>%3</description></item>")
                   .arg(title(i))
                   .arg(i)
                   .arg(description(i).toHtmlEscaped());
    return xml + QStringLiteral("</channel></rss>");
}

struct Typed {
    double medianPassMs = 0, worstPassMs = 0, firstKeyMs = 0;
    int passesOverFrame = 0;
};

// Types the word a key every KeyIntervalMs, then waits until done() holds.
Typed type(QWidget *box, const QString &word, const std::function<bool()> &done)
{
    bench_support::LoopWatch watch;
    watch.watchEvent(box, QEvent::KeyPress);
    QTimer keys;
    int next = 0;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (next >= word.size()) return;
        const QChar c = word[next++];
        const int key = c == u' '     ? int(Qt::Key_Space)
                        : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                      : Qt::Key_A + (c.toLower().unicode() - 'a');
        bench_support::postKey(box, key, Qt::NoModifier, QString(c));
    });
    keys.start(KeyIntervalMs);
    bench_support::runUntilIdle([&] { return next >= word.size() && done(); }, 120000);
    Typed t;
    t.medianPassMs = watch.medianPass();
    t.worstPassMs = watch.longestPass();
    t.passesOverFrame = watch.passesOver(FrameMs);
    t.firstKeyMs = watch.watchedEvents().empty() ? 0 : watch.watchedEvents().front();
    return t;
}

// The program's search window, and the plain-Qt one.
struct Windows {
    Windows() : w(data.path())
    {
        w.state.Loading = true; // made as at start-up: nothing is downloaded
        QString url = QStringLiteral("http://harbour.example/rss");
        feeds::Feeds &f = w.ws.feeds();
        f.AddRSS(url, -1);
        w.state.Loading = false;
        TestAccess::RSSReaders(f, 0)->LoadFromCache(feedDocument());

        model.setColumnCount(1);
        const QList<rss::clsHeadLine> headlines = TestAccess::RSSReaders(f, 0)->NewsFeed();
        for (const rss::clsHeadLine &h : headlines) {
            auto *item = new QStandardItem(h.HeadLine());
            item->setData(h.HeadLine() + QLatin1Char('\n') + h.Description(), Qt::UserRole);
            model.appendRow(item);
        }
        filter.setSourceModel(&model);
        filter.setFilterRole(Qt::UserRole);
        filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
        plain.resize(533, 433);
        box = new QLineEdit(&plain);
        box->setGeometry(8, 8, 500, 19);
        view = new QListView(&plain);
        view->setUniformItemSizes(true);
        view->setGeometry(8, 32, 500, 333);
        view->setModel(&filter);
        QObject::connect(box, &QLineEdit::textChanged, &filter,
                         [this](const QString &t) { filter.setFilterFixedString(t); });
    }
    QTemporaryDir data;
    bench_support::ShownWorkspace w;
    QStandardItemModel model;
    QSortFilterProxyModel filter;
    QWidget plain;
    QLineEdit *box;
    QListView *view;
};

Windows &windows()
{
    static Windows *made = nullptr;
    if (!made) {
        made = new Windows;
        bench_support::BenchApplication::atEnd([] { delete made; });
    }
    return *made;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

std::map<int, std::vector<Typed>> &plainTyping()
{
    static std::map<int, std::vector<Typed>> typed;
    return typed;
}

void report(benchmark::State &state, const std::vector<Typed> &typed, bool oursSide)
{
    std::vector<double> medians, worsts, firsts;
    int over = 0;
    for (const Typed &t : typed) {
        medians.push_back(t.medianPassMs);
        worsts.push_back(t.worstPassMs);
        firsts.push_back(t.firstKeyMs);
        over += t.passesOverFrame;
    }
    bench_support::figure(state, "pass", median(medians), worst(worsts));
    bench_support::figure(state, "first_key", median(firsts), worst(firsts));
    state.counters["passes_over_frame"] = over;
    if (oursSide) {
        // Against a frame, not the reference: its passes take next to nothing, so a ratio
        // of them says nothing.
        bench_support::target(state, "pass", 0, FrameMs);
        bench_support::target(state, "first_key", 1.5, FrameMs);
    }
}

std::string comparison(bool broad)
{
    return std::string("search of 10,000 headlines, typing a ") +
           (broad ? "word all hold" : "word a few hold");
}

// Each iteration types the word into each side in turn, from an empty box.
void BM_SearchTyping(benchmark::State &state)
{
    const bool broad = state.range(0) == 1;
    const QString word = broad ? QStringLiteral("ferry") : QStringLiteral("story 123");
    Windows &s = windows();
    std::vector<Typed> ours;
    std::vector<Typed> &plain = plainTyping()[int(broad)];
    for (auto _ : state) {
        feeds::frmRSSSearch search(s.w.ws.feeds());
        search.Load();
        search.Show();
        bench_support::runUntilIdle([&] { return true; });
        ours.push_back(type(search.txtSearch.widget(), word,
                            [&] { return !search.searching() && !search.txtRSS.loading(); }));
        search.Unload();

        s.box->clear();
        s.plain.show();
        bench_support::runUntilIdle([&] { return true; });
        plain.push_back(type(s.box, word, [] { return true; }));
        s.plain.hide();
    }
    bench_support::ours(state, comparison(broad));
    report(state, ours, true);
}

void BM_PlainSearchTyping(benchmark::State &state)
{
    for (auto _ : state) {
    }
    const bool broad = state.range(0) == 1;
    bench_support::reference(state, comparison(broad));
    report(state, plainTyping()[int(broad)], false);
}

BENCHMARK(BM_SearchTyping)
    ->ArgName("broad")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(bench_support::runsOf(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSearchTyping)
    ->ArgName("broad")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The search alone, without the window: what finding the matches and making the results text
// costs.
void BM_SearchText(benchmark::State &state)
{
    rss::clsReader reader;
    reader.LoadFromCache(feedDocument());
    std::vector<feeds::SearchedFeed> feeds{{reader.ChannelTitle(), reader.NewsFeed()}};
    feeds::prepareHeadlines(feeds);
    const QString term = state.range(0) == 0 ? QStringLiteral("story 123") : QStringLiteral("f");
    for (auto _ : state)
        benchmark::DoNotOptimize(feeds::searchHeadlines(term, feeds, true, true));
}
BENCHMARK(BM_SearchText)->ArgName("broad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
