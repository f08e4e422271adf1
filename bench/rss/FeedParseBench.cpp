// Parsing speed of generated 2,000-item feeds, RSS 2.0 and Atom, from memory: the reader's
// parse next to libxml2's own SAX2 parse taking the same fields, and with callbacks that do
// nothing. compare.sh does the same from files, and for whole processes.
#include "GeneratedFeeds.h"
#include "Sax2Reference.h"
#include "rss/FeedParser.h"
#include "support/Sides.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

const QByteArray &feed(int64_t atom)
{
    static const QByteArray rss = rssbench::generatedRss();
    static const QByteArray atomFeed = rssbench::generatedAtom();
    return atom ? atomFeed : rss;
}

void BM_ReaderParse(benchmark::State &state)
{
    const QByteArray &xml = feed(state.range(0));
    for (auto _ : state) {
        const rss::ParsedFeed parsed = rss::parseFeedDocument(xml);
        if (parsed.headlines.size() != rssbench::ItemCount)
            state.SkipWithError("wrong headline count");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    bench_support::ours(state, state.range(0) ? "parsing an Atom feed" : "parsing an RSS feed");
    bench_support::target(state, "time_ms", 1.5);
}
BENCHMARK(BM_ReaderParse)->ArgName("atom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Sax2SameFields(benchmark::State &state)
{
    const QByteArray &xml = feed(state.range(0));
    for (auto _ : state) {
        const rss::ParsedFeed parsed = rssbench::sax2ReadMemory(xml);
        if (parsed.headlines.size() != rssbench::ItemCount)
            state.SkipWithError("wrong headline count");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    bench_support::reference(state,
                             state.range(0) ? "parsing an Atom feed" : "parsing an RSS feed");
}
BENCHMARK(BM_Sax2SameFields)->ArgName("atom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Sax2EmptyCallbacks(benchmark::State &state)
{
    const QByteArray &xml = feed(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(rssbench::sax2EmptyMemory(xml));
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_Sax2EmptyCallbacks)->ArgName("atom")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
