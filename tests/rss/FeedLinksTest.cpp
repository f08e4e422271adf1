#include "rss/FeedLinks.h"

#include <gtest/gtest.h>

namespace {

TEST(FeedLinks, OnlyWebAddressesMayBeOpened)
{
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

} // namespace
