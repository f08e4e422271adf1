// The feed reader's parse against libxml2's own SAX2 parse, for compare.sh:
//   rss_parse_compare --write-files DIR         writes DIR/feed-rss.xml and DIR/feed-atom.xml
//   rss_parse_compare MODE FILE REPEATS         parses FILE once to warm up, then REPEATS times,
//                                               and prints seconds and minor page faults per
//                                               parse and the number of headlines
//   rss_parse_compare MODE FILE                 parses FILE once, for a whole-process timing
// MODE is --parse (the reader: the file read in blocks into the push parser), --sax2 (libxml2
// reading the file itself, callbacks taking the same fields) or --sax2-empty (the same with
// callbacks that do nothing). --check FILE tells whether the reader and --sax2 agree.
// A lean program of the core library alone, so that one run of it can be set against one run
// of xmllint.
#include "GeneratedFeeds.h"
#include "Sax2Reference.h"
#include "rss/FeedParser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

int writeFiles(const char *dir)
{
    const QString d = QString::fromLocal8Bit(dir);
    if (!writeFile(d + "/feed-rss.xml", rssbench::generatedRss()) ||
        !writeFile(d + "/feed-atom.xml", rssbench::generatedAtom())) {
        std::fprintf(stderr, "cannot write the feeds into %s\n", dir);
        return 1;
    }
    return 0;
}

qsizetype parseOnce(const char *mode, const char *path)
{
    if (std::strcmp(mode, "--parse") == 0)
        return rss::parseFeedFile(QString::fromLocal8Bit(path)).headlines.size();
    if (std::strcmp(mode, "--sax2") == 0) return rssbench::sax2ReadFile(path).headlines.size();
    if (std::strcmp(mode, "--sax2-pull") == 0) return rssbench::sax2PullFile(path).headlines.size();
    if (std::strcmp(mode, "--sax2-pull-empty") == 0)
        return rssbench::sax2PullEmptyFile(path) ? 0 : -1;
    return rssbench::sax2EmptyFile(path) ? 0 : -1;
}

int measure(const char *mode, const char *path, int repeats)
{
    qsizetype headlines = parseOnce(mode, path); // warms the page cache and the allocator
    if (headlines < 0) {
        std::fprintf(stderr, "%s does not parse\n", path);
        return 1;
    }
    const long faultsBefore = minorFaults();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i)
        headlines = parseOnce(mode, path);
    const double seconds = double(timer.nsecsElapsed()) / 1e9 / repeats;
    const double faults = double(minorFaults() - faultsBefore) / repeats;
    std::printf("%.6f %.1f %lld\n", seconds, faults, static_cast<long long>(headlines));
    return 0;
}

int check(const char *path)
{
    const rss::ParsedFeed ours = rss::parseFeedFile(QString::fromLocal8Bit(path));
    const rss::ParsedFeed reference = rssbench::sax2ReadFile(path);
    bool same = ours.loaded && reference.loaded && ours.channelTitle == reference.channelTitle &&
                ours.channelDescription == reference.channelDescription &&
                ours.imageUrl == reference.imageUrl &&
                ours.headlines.size() == reference.headlines.size();
    for (qsizetype i = 0; same && i < ours.headlines.size(); ++i) {
        const rss::FeedHeadline &a = ours.headlines[i];
        const rss::FeedHeadline &b = reference.headlines[i];
        same = a.title == b.title && a.link == b.link && a.description == b.description;
    }
    if (!same) std::fprintf(stderr, "%s: the reader and the SAX2 reference differ\n", path);
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--write-files") == 0) return writeFiles(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) return check(argv[2]);
    const bool known =
        argc >= 3 &&
        (std::strcmp(argv[1], "--parse") == 0 || std::strcmp(argv[1], "--sax2") == 0 ||
         std::strcmp(argv[1], "--sax2-empty") == 0 || std::strcmp(argv[1], "--sax2-pull") == 0 ||
         std::strcmp(argv[1], "--sax2-pull-empty") == 0);
    if (!known) {
        std::fprintf(stderr,
                     "usage: %s --write-files DIR | --check FILE | "
                     "--parse|--sax2|--sax2-empty FILE [REPEATS]\n",
                     argv[0]);
        return 2;
    }
    if (argc == 3) return parseOnce(argv[1], argv[2]) < 0 ? 1 : 0;
    return measure(argv[1], argv[2], std::max(1, std::atoi(argv[3])));
}
