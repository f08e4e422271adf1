/*
 * Tests the address helpers for feeds: which strings make a feed container, how the host is taken
 * from a URL, and how one trailing slash is dropped.
 */
#include "core/feeds/FeedAddress.h"

#include <gtest/gtest.h>

using namespace feeds;

// A string makes a feed container only when it has a scheme and a host and does not end in a slash
// or backslash; the empty string is refused.
TEST(FeedAddress, OnlyAUrlThatDoesNotEndLikeAFolderMakesAFeedContainer)
{
    struct Case {
        const char *address;
        bool taken;
    };
    const Case cases[] = {
        {"http://news.example/rss.xml", true},
        {"https://news.example/feed?format=rss", true},
        {"ftp://files.example/feed.xml", true}, // a URL; the reader refuses to fetch it
        {"news.example/rss.xml", false},        // a bare name is no URL
        {"feed.xml", false},
        {"http://news.example/", false},
        {"http://news.example/feeds\\", false},
        {"c:\\feeds\\feed.xml", false}, // a drive letter is no scheme
        {"http:", false},
        {"http://news example/rss", false},
        {"", false},
    };
    for (const Case &k : cases)
        EXPECT_EQ(isFeedContainerAddress(QString::fromUtf8(k.address)), k.taken) << k.address;
}

TEST(FeedAddress, TheHostIsTheThirdPieceBetweenSlashes)
{
    EXPECT_EQ(GetHostFromURL("https://news.example.org/rss/all"), "news.example.org");
    EXPECT_EQ(GetHostFromURL("http://news.example.org"), "news.example.org");
    EXPECT_EQ(GetHostFromURL("http://user@host:8080/x"), "user@host:8080");
    // Without a scheme there is no third piece, and the result converts to false.
    EXPECT_FALSE(GetHostFromURL("news.example.org/rss"));
}

TEST(FeedAddress, OneTrailingSlashIsRemoved)
{
    EXPECT_EQ(RemoveTrailingSlash("http://a.example/rss/"), "http://a.example/rss");
    // Only the last slash goes, so a double slash leaves one behind.
    EXPECT_EQ(RemoveTrailingSlash("http://a.example/rss//"), "http://a.example/rss/");
    EXPECT_EQ(RemoveTrailingSlash("http://a.example/rss"), "http://a.example/rss");
}
