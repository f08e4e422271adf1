// Fuzz target for the feed parser. Besides "no crash, no hang, no sanitizer report" it checks
// that a document given in pieces reads as the same document given whole, at the usual limits
// and at small ones that put the bounds within reach of short inputs.
//   cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
//   cmake --build build/fuzz --target fuzz_feed_parser
//   build/fuzz/fuzz/bin/fuzz_feed_parser -dict=fuzz/feed.dict -max_len=16384 -timeout=10

#include "rss/FeedParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool same(const rss::ParsedFeed &a, const rss::ParsedFeed &b)
{
    if (a.loaded != b.loaded || a.channelTitle != b.channelTitle ||
        a.channelDescription != b.channelDescription || a.imageUrl != b.imageUrl ||
        a.headlines.size() != b.headlines.size())
        return false;
    for (qsizetype i = 0; i < a.headlines.size(); ++i) {
        const rss::FeedHeadline &x = a.headlines[i];
        const rss::FeedHeadline &y = b.headlines[i];
        if (x.title != y.title || x.description != y.description || x.link != y.link) return false;
    }
    return true;
}

// The first byte chooses the sizes of the pieces; the rest is the document.
rss::ParsedFeed inPieces(const QByteArray &xml, uint8_t seed, const rss::FeedParseLimits &limits)
{
    rss::FeedStreamParser parser(limits);
    qsizetype at = 0;
    // In qsizetype: a long document has more pieces than an int product of these can count.
    for (qsizetype i = 0; at < xml.size(); ++i) {
        const qsizetype piece = 1 + (qsizetype{seed} * (i + 1) * 7919) % 97;
        const qsizetype size = std::min(piece, xml.size() - at);
        if (!parser.addBytes(QByteArrayView(xml).sliced(at, size))) break;
        at += size;
    }
    return parser.finish();
}

void check(const QByteArray &xml, uint8_t seed, const rss::FeedParseLimits &limits)
{
    const rss::ParsedFeed whole = rss::parseFeedDocument(xml, limits);
    if (!same(whole, inPieces(xml, seed, limits))) {
        std::fprintf(stderr, "pieces and the whole document differ (seed %d)\n", seed);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const QByteArray xml(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    check(xml, data[0], {});
    rss::FeedParseLimits small;
    small.maxAttributesPerElement = 3;
    small.maxNamespacesInScope = 2;
    small.maxDepth = 8;
    small.maxAttributeDeclarations = 4;
    small.maxDefaultedAttributes = 4;
    small.maxEntityExpansions = 16;
    small.maxEntityChars = 256;
    check(xml, data[0], small);
    return 0;
}
