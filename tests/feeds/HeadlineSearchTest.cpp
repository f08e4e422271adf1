/*
 * Tests the headline search and the recent-search list, without any window. headlines builds
 * rss::clsHeadLine lists from (title, description) pairs. The fixture's three feeds, one of them
 * empty, are what most searches run over. The tests cover several behaviours: matching on titles,
 * descriptions or both regardless of case; the result text with feed headers, bracketed titles and
 * plain-text descriptions; stopping when the caller's check returns false; and reusing an earlier
 * result's text when the matches are unchanged.
 */
#include "core/feeds/HeadlineSearch.h"

#include "rss/clsHeadLine.h"

#include <gtest/gtest.h>

using namespace feeds;

namespace {

QList<rss::clsHeadLine> headlines(const std::vector<std::pair<QString, QString>> &items)
{
    QList<rss::clsHeadLine> list;
    for (const auto &[title, description] : items) {
        rss::clsHeadLine h;
        h.setHeadLine(title);
        h.setDescription(description);
        list.append(h);
    }
    return list;
}

class HeadlineSearch : public testing::Test {
protected:
    // For "apple" these give two title matches (Apple prices and Pineapple) and two description
    // matches (Apple prices and Ferry). Apple prices matches on both, so searching both fields
    // gives 3 headlines.
    QList<rss::clsHeadLine> harbour = headlines({
        {"Apple <b>prices</b>", "Fresh APPLE news &amp; more"},
        {"Ferry", "apple in the description"},
        {"Weather", "Sunny"},
        {"\u00C9cole du port", "Line one\r\nline two\rline three"},
    });
    QList<rss::clsHeadLine> none;
    QList<rss::clsHeadLine> market = headlines({{"Pineapple", ""}});
    std::vector<SearchedFeed> feeds{{"Harbour", harbour}, {"Quiet", none}, {"Market", market}};
};

TEST_F(HeadlineSearch, TitlesDescriptionsOrBothAreSearchedWithoutRegardToCase)
{
    struct Case {
        const char *term;
        bool titles, descriptions;
        int matches;
    };
    const Case cases[] = {
        {"apple", true, false, 2},
        {"apple", false, true, 2},
        // A headline matching on both is listed once.
        {"apple", true, true, 3},
        {"APPLE", true, true, 3},
        {"apple", false, false, 0},
        // Blanks are part of the term.
        {" apple", true, true, 1},
        // Markup is searched as received.
        {"<b>", true, false, 1},
        {"nothing", true, true, 0},
        // Beyond ASCII too.
        {"\u00E9COLE", true, false, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.term);
        const SearchResult r = searchHeadlines(k.term, feeds, k.titles, k.descriptions);
        EXPECT_EQ(r.matches, k.matches);
        EXPECT_FALSE(r.stopped);
        // Every feed with headlines has its header, matches or not.
        EXPECT_TRUE(r.text.contains("*** Harbour ***"));
        EXPECT_TRUE(r.text.contains("*** Market ***"));
        EXPECT_FALSE(r.text.contains("*** Quiet ***"));
    }
}

TEST_F(HeadlineSearch, AMatchShowsItsTitleInBracketsAndItsDescriptionAsPlainText)
{
    // The title's tags are dropped inside the brackets, and "&amp;" in the description comes out
    // as "&".
    const QString expected = "\n*** Harbour ***\n"
                             "\n[Apple prices]\n"
                             "\nFresh APPLE news & more\n"
                             "\n*** Market ***\n";
    EXPECT_EQ(searchHeadlines("prices", feeds, true, false).text, expected);
    // The second search takes the plain texts made by the first.
    EXPECT_EQ(searchHeadlines("prices", feeds, true, false).text, expected);
}

// A feed's own line ends reach the results in the form of every other line end.
TEST_F(HeadlineSearch, LineEndsOfADescriptionAreListedLikeTheOthers)
{
    const QString expected = "\n*** Harbour ***\n"
                             "\n[\u00C9cole du port]\n"
                             "\nLine one\nline two\nline three\n"
                             "\n*** Market ***\n";
    EXPECT_EQ(searchHeadlines("port", feeds, true, false).text, expected);
    // Made ready beforehand, the same.
    std::vector<SearchedFeed> prepared{{"Harbour", harbour}, {"Quiet", none}, {"Market", market}};
    // prepareHeadlines makes the plain texts ahead of the search, on the prepared copy.
    prepareHeadlines(prepared);
    EXPECT_EQ(searchHeadlines("port", prepared, true, false).text, expected);
}

TEST_F(HeadlineSearch, ASearchNoLongerWantedStopsBetweenHeadlines)
{
    QList<rss::clsHeadLine> many;
    // The 2000 headlines cycle through the first three of harbour.
    for (int i = 0; i < 2000; ++i)
        many.append(harbour.at(i % 3));
    int asked = 0;
    std::vector<SearchedFeed> one{{"Many", many}};
    // The check returns true on its first two calls and false on the third. asked ending at 3
    // shows that the search asks nothing more once refused.
    const SearchResult r = searchHeadlines("apple", one, true, true, [&] { return ++asked < 3; });
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(asked, 3);
    EXPECT_LT(r.matches, 2000);
}

// Typing on into a word that every match still holds finds the same headlines: their text is
// the one already put together. Other matches, another list of a feed, or a search that did
// not end put it together anew.
TEST_F(HeadlineSearch, TheSameMatchesShareTheTextOfBefore)
{
    // "appl" finds the same 3 headlines as "apple" and "APPLE".
    const SearchResult before = searchHeadlines("appl", feeds, true, true);
    struct Case {
        const char *what;
        const char *term;
        bool replaceMarket, stoppedBefore, shared;
    };
    const Case cases[] = {
        {"a longer word, the same matches", "apple", false, false, true},
        {"other case, the same matches", "APPLE", false, false, true},
        {"fewer matches", "pineapple", false, false, false},
        {"a feed's list replaced by equal headlines", "apple", true, false, false},
        {"the search before stopped", "apple", false, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<SearchedFeed> now = feeds;
        // The replacement list holds equal headlines but is a new list, so sharing is lost.
        if (k.replaceMarket) now[2] = SearchedFeed("Market", headlines({{"Pineapple", ""}}));
        SearchResult earlier = before;
        // A copy of the earlier result is marked as stopped or not, per case.
        earlier.stopped = k.stoppedBefore;
        const SearchResult r = searchHeadlines(k.term, now, true, true, {}, &earlier);
        EXPECT_EQ(r.text.isSharedWith(before.text), k.shared);
        const SearchResult alone = searchHeadlines(k.term, now, true, true);
        // Shared or not, the text and count equal those of a search made without an earlier
        // result.
        EXPECT_EQ(r.text, alone.text);
        EXPECT_EQ(r.matches, alone.matches);
    }
}

TEST(RecentSearches, NewTermsJoinAtTheEndAndTheOldestDropsPastTen)
{
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("term %1").arg(i);
    struct Case {
        const char *what;
        QStringList before;
        QString term;
        QStringList after;
    };
    const Case cases[] = {
        {"the placeholder is replaced", {"[No recent search]"}, "apple", {"apple"}},
        {"a new term is appended", {"apple"}, "pear", {"apple", "pear"}},
        {"a known term changes nothing", {"apple", "pear"}, "apple", {"apple", "pear"}},
        {"another spelling is another term", {"apple"}, "Apple", {"apple", "Apple"}},
        {"an empty term changes nothing", {"apple"}, "", {"apple"}},
        {"the eleventh drops the oldest", ten, "new", ten.mid(1) << "new"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(withRecentSearch(k.before, k.term), k.after);
    }
}

} // namespace
