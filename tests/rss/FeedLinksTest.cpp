/*
 * Tests the two link helpers. isOpenableFeedLink says whether a link as written is an http or
 * https address. feedLinkToOpen resolves a link against the feed's own address and returns an
 * empty string when the result is not such an address. Each test runs a table of inputs and prints
 * the failing input.
 */
#include "rss/FeedLinks.h"

#include <gtest/gtest.h>

namespace {

TEST(FeedLinks, OnlyWebAddressesMayBeOpened)
{
    // The scheme is matched without regard to case, and surrounding spaces are allowed. A scheme
    // with no host, a host with no scheme, or a relative path all count as closed.
    const std::pair<const char *, bool> cases[] = {
        {"http://a.example/story", true},
        {"HTTPS://A.example/story?id=1", true},
        {"  http://a.example/padded  ", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>x</b>", false},
        {"mailto:news@a.example", false},
        {"ftp://a.example/file", false},
        {"/relative/story", false},
        {"a.example/story", false},
        {"http://", false},
        {"", false},
    };
    for (const auto &[link, openable] : cases)
        EXPECT_EQ(rss::isOpenableFeedLink(QString::fromUtf8(link)), openable) << link;
}

// A relative link is taken from the feed's address; what still is no web address stays closed.
TEST(FeedLinks, ARelativeLinkOpensAtTheFeedsAddress)
{
    const QString feed = QStringLiteral("https://harbour.example/news/rss.xml");
    // Resolution follows URL rules against rss.xml's address. A leading slash replaces the path, a
    // bare name replaces the last segment, .. climbs one level, and // keeps only the scheme.
    const std::pair<const char *, const char *> cases[] = {
        {"http://other.example/a", "http://other.example/a"},
        {"  https://other.example/b  ", "https://other.example/b"},
        {"/2026/ferry", "https://harbour.example/2026/ferry"},
        {"ferry.html?id=7", "https://harbour.example/news/ferry.html?id=7"},
        {"../about", "https://harbour.example/about"},
        {"//mirror.example/c", "https://mirror.example/c"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"mailto:news@harbour.example", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &[link, opened] : cases)
        EXPECT_EQ(rss::feedLinkToOpen(QString::fromUtf8(link), feed), QString::fromUtf8(opened))
            << link;
    // Without a web address to start from, a relative link opens nothing.
    EXPECT_EQ(rss::feedLinkToOpen("/2026/ferry", "file:///tmp/feed.xml"), "");
    EXPECT_EQ(rss::feedLinkToOpen("/2026/ferry", ""), "");
}

} // namespace
