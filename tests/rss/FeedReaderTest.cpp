/*
 * Tests clsReader, which holds a feed's headlines alongside its channel fields, address, stored
 * response text and last-update string. LoadFromCache parses given text and appends its items.
 * Clear empties only the headlines. Channel fields change only when a parse supplies them.
 * Together these tests fix what each call keeps and what it replaces.
 */
#include "FeedFixtures.h"
#include "rss/clsReader.h"

#include <gtest/gtest.h>

namespace {

using rss::clsReader;

// Fixture bytes are read as UTF-8 because LoadFromCache takes already decoded text.
QString fixtureText(const char *name)
{
    return QString::fromUtf8(rsstest::readFixture(QString::fromLatin1(name)));
}

TEST(FeedReader, StartsEmpty)
{
    clsReader r;
    EXPECT_EQ(r.Count(), 0);
    EXPECT_TRUE(r.FeedURL().isEmpty());
    EXPECT_TRUE(r.ChannelTitle().isEmpty());
    EXPECT_TRUE(r.FeedXML().isEmpty());
    EXPECT_TRUE(r.LastUpdate().isEmpty());
    EXPECT_FALSE(r.isBusy());
}

TEST(FeedReader, FillsHeadlinesAndChannelFieldsInDocumentOrder)
{
    clsReader r;
    r.LoadFromCache(fixtureText("rss2.xml"));
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r.NewsFeed().at(0).HeadLine(), "Tide tables updated");
    EXPECT_EQ(r.NewsFeed().at(0).Description(), "<p>New tables</p>");
    EXPECT_EQ(r.NewsFeed().at(1).ArticleLink(), "javascript:alert(1)");
    EXPECT_EQ(r.ChannelTitle(), "Harbour News & Notes");
    EXPECT_EQ(r.ChannelDescription(), "Daily notes from the harbour");
    EXPECT_EQ(r.ImageURL(), "http://harbour.example/logo.png");
    // Parsing a given text leaves the stored response alone.
    EXPECT_TRUE(r.FeedXML().isEmpty());
}

TEST(FeedReader, ClearEmptiesOnlyTheHeadlines)
{
    clsReader r;
    // The other fields are set first so that Clear can be seen to leave them alone.
    r.setFeedURL("http://harbour.example/rss");
    r.setLastUpdate("12/14/2024 3:00:00 PM");
    r.setFeedXML("<rss/>");
    r.LoadFromCache(fixtureText("rss2.xml"));
    r.Clear();
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.FeedURL(), "http://harbour.example/rss");
    EXPECT_EQ(r.LastUpdate(), "12/14/2024 3:00:00 PM");
    EXPECT_EQ(r.FeedXML(), "<rss/>");
    EXPECT_EQ(r.ChannelTitle(), "Harbour News & Notes");
    EXPECT_EQ(r.ImageURL(), "http://harbour.example/logo.png");
}

TEST(FeedReader, ARefreshWithoutChannelFieldsKeepsTheOldOnes)
{
    clsReader r;
    r.LoadFromCache(fixtureText("rss2.xml"));
    r.Clear();
    // The second fixture has a channel description but no title. So the description is replaced
    // while the title from the first parse stays.
    r.LoadFromCache(fixtureText("rss_item_without_link.xml"));
    EXPECT_EQ(r.Count(), 4);
    EXPECT_EQ(r.ChannelTitle(), "Harbour News & Notes");
    EXPECT_EQ(r.ChannelDescription(), "Channel description after the items");
}

TEST(FeedReader, ParsingWithoutClearAppends)
{
    clsReader r;
    r.LoadFromCache(fixtureText("rss2.xml"));
    // No Clear in between, so the three items of each parse add up to six.
    r.LoadFromCache(fixtureText("rss2.xml"));
    EXPECT_EQ(r.Count(), 6);
}

TEST(FeedReader, TextThatIsNotXmlChangesNothing)
{
    clsReader r;
    r.LoadFromCache(fixtureText("rss2.xml"));
    // The HTML page is refused, so neither the headlines nor the channel title change.
    r.LoadFromCache(fixtureText("html_page.html"));
    EXPECT_EQ(r.Count(), 3);
    EXPECT_EQ(r.ChannelTitle(), "Harbour News & Notes");
}

TEST(FeedReader, KeepsEveryItemUpToTheCap)
{
    clsReader r;
    r.LoadFromCache(QString::fromUtf8(rsstest::generatedRss(200)));
    EXPECT_EQ(r.Count(), 200);
    EXPECT_EQ(r.NewsFeed().first().HeadLine(), "Item 1");

    // The cap holds for the reader as a whole, also when parses are stacked.
    r.LoadFromCache(QString::fromUtf8(rsstest::generatedRss(9900)));
    EXPECT_EQ(r.Count(), clsReader::MaxHeadlines);
}

} // namespace
