/*
 * Table tests for the tag-list helpers. They cover splitting one shortcut's comma-separated tags,
 * building the tags menu from many lists, and deciding which lists a tag filter keeps.
 */
#include "core/shortcuts/TagLists.h"

#include <gtest/gtest.h>

#include "shortcuts/Printers.h"

using shortcuts::keptByTagFilter;
using shortcuts::rawTagTokens;
using shortcuts::tagsMenuItems;
using shortcuts::tagsOf;

TEST(TagLists, ListsSplitAtCommasWithBlanksAndEmptyTagsSkipped)
{
    // Each row pairs a raw list with the tags it yields. Blanks around a tag are trimmed, inner
    // blanks are kept, empty tokens are dropped, and duplicates stay in order.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {"   ", {}},
        {"Work", {"Work"}},
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b"}},
        {" alpha , beta,,gamma", {"alpha", "beta", "gamma"}},
        {"x, ,y", {"x", "y"}},
        {"dup,dup", {"dup", "dup"}},
        {"Big Project, home", {"Big Project", "home"}},
    };
    for (const auto &[list, tags] : cases)
        EXPECT_EQ(tagsOf(list), tags) << list;
    // The raw tokens keep what the tags drop: the untrimmed pieces between commas, the empty one
    // included, so four tokens give three tags.
    EXPECT_EQ(rawTagTokens(" alpha , beta,,gamma"), QStringList({"alpha ", " beta", "", "gamma"}));
}

TEST(TagLists, TheMenuListsEachTagOnceInFirstAppearanceAndSkipsPartsOfEarlierOnes)
{
    struct Case {
        const char *what;
        QStringList lists;
        QStringList items;
    };
    // A token is skipped when it already appears inside earlier tags, matching case. "art" after
    // "party" is dropped, but " a" with its blank is not found after "a", so "a" is listed twice.
    const Case cases[] = {
        {"no tags anywhere", {"", "  "}, {}},
        {"blanks and an empty token", {" alpha , beta,,gamma"}, {"alpha", "beta", "gamma"}},
        {"a later part of an earlier tag", {"party", "art"}, {"party"}},
        {"the reverse order lists both", {"art", "party"}, {"art", "party"}},
        {"case counts", {"Work", "work"}, {"Work", "work"}},
        {"repeats across shortcuts", {"Mail,Work", "Work", "Mail,News"}, {"Mail", "Work", "News"}},
        {"across the comma between two seen", {"ab,cd", "b,c"}, {"ab", "cd"}},
        {"a raw tag is looked up with its blanks", {"a", "b, a"}, {"a", "b", "a"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tagsMenuItems(c.lists), c.items) << c.what;
}

TEST(TagLists, TheFilterKeepsAnyListContainingTheTagIgnoringCase)
{
    // The tag may match anywhere in the list, ignoring case: "g p" matches "Big Project". An empty
    // list never matches.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"work", "Work", true},       {"Homework", "Work", true}, {"WORKS", "work", true},
        {"play,home", "Work", false}, {"", "Work", false},        {"Big Project", "g p", true},
    };
    for (const auto &[tags, tag, kept] : cases)
        EXPECT_EQ(keptByTagFilter(tags, tag), kept) << tags << " / " << tag;
}
