// Parsing speed of generated 2,000-item feeds, RSS 2.0 and Atom.
//   rss_bench                          Google Benchmark run
//   rss_bench --write-files DIR        writes DIR/feed-rss.xml and DIR/feed-atom.xml
//   rss_bench --parse FILE [REPEATS]   reads and parses FILE REPEATS times, prints seconds per
//                                      parse and the number of headlines
// compare.sh uses the last two to set the parser against other tools on the same files.
#include "rss/FeedParser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int ItemCount = 2000;

QByteArray description(int i)
{
    const QByteArray k = QByteArray::number(i);
    return "&lt;p&gt;Story " + k +
           " from the harbour: the morning ferry left on time, the fish market opened "
           "early and the tide tables for next week are out. &lt;a href=&quot;"
           "http://harbour.example/story/" +
           k + "&quot;&gt;Read more&lt;/a&gt;&lt;/p&gt;";
}

QByteArray generatedRss()
{
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "<channel>\n<title>Harbour News</title>\n<link>http://harbour.example/</link>\n"
        "<description>Daily notes from the harbour</description>\n"
        "<image><url>http://harbour.example/logo.png</url></image>\n";
    for (int i = 1; i <= ItemCount; ++i) {
        const QByteArray k = QByteArray::number(i);
        xml += "<item>\n<title>Harbour story number " + k +
               " &amp; more</title>\n"
               "<link>http://harbour.example/story/" +
               k +
               "</link>\n"
               "<guid isPermaLink=\"true\">http://harbour.example/story/" +
               k +
               "</guid>\n"
               "<pubDate>Sat, 14 Dec 2024 10:00:00 GMT</pubDate>\n"
               "<dc:creator>Harbour Desk</dc:creator>\n<category>Local</category>\n"
               "<description>" +
               description(i) + "</description>\n</item>\n";
    }
    return xml + "</channel>\n</rss>\n";
}

QByteArray generatedAtom()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<title>Harbour News</title>\n"
                     "<link href=\"http://harbour.example/\"/>\n<id>urn:harbour:feed</id>\n"
                     "<updated>2024-12-14T10:00:00Z</updated>\n";
    for (int i = 1; i <= ItemCount; ++i) {
        const QByteArray k = QByteArray::number(i);
        xml += "<entry>\n<title>Harbour story number " + k +
               " &amp; more</title>\n"
               "<link rel=\"alternate\" href=\"http://harbour.example/story/" +
               k +
               "\"/>\n"
               "<id>urn:harbour:story:" +
               k +
               "</id>\n"
               "<updated>2024-12-14T10:00:00Z</updated>\n"
               "<author><name>Harbour Desk</name></author>\n"
               "<summary>Story " +
               k +
               "</summary>\n"
               "<content type=\"html\">" +
               description(i) + "</content>\n</entry>\n";
    }
    return xml + "</feed>\n";
}

void parse(benchmark::State &state, const QByteArray &xml)
{
    for (auto _ : state) {
        const rss::ParsedFeed feed = rss::parseFeedDocument(xml);
        if (feed.headlines.size() != ItemCount) state.SkipWithError("wrong headline count");
        benchmark::DoNotOptimize(feed);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

void BM_ParseRss(benchmark::State &state)
{
    static const QByteArray xml = generatedRss();
    parse(state, xml);
}
BENCHMARK(BM_ParseRss)->Unit(benchmark::kMillisecond);

void BM_ParseAtom(benchmark::State &state)
{
    static const QByteArray xml = generatedAtom();
    parse(state, xml);
}
BENCHMARK(BM_ParseAtom)->Unit(benchmark::kMillisecond);

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

int writeFiles(const char *dir)
{
    const QString d = QString::fromLocal8Bit(dir);
    if (!writeFile(d + "/feed-rss.xml", generatedRss()) ||
        !writeFile(d + "/feed-atom.xml", generatedAtom())) {
        std::fprintf(stderr, "cannot write the feeds into %s\n", dir);
        return 1;
    }
    return 0;
}

// Reads and parses the file REPEATS times, as xmllint --stream --repeat does.
int parseFile(const char *path, int repeats)
{
    QFile f(QString::fromLocal8Bit(path));
    qsizetype headlines = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i) {
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", path);
            return 1;
        }
        headlines = rss::parseFeedDocument(f.readAll()).headlines.size();
        f.close();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9 / repeats;
    std::printf("%.6f %lld\n", seconds, static_cast<long long>(headlines));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--write-files") == 0) return writeFiles(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--parse") == 0)
        return parseFile(argv[2], argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
