/*
 * Tests LinkSelection as an ordered set of keys in which position 1 is the newest. It covers the
 * order after selecting, reselecting and removing, and checks that adding a key already present
 * changes nothing.
 */
#include "core/shortcuts/LinkSelection.h"

#include <gtest/gtest.h>

using shortcuts::LinkSelection;

namespace {

// "key:item" for every position from 1 to Count().
std::vector<std::string> positions(const LinkSelection &list)
{
    std::vector<std::string> out;
    // Positions are 1-based and run up to Count() inclusive.
    for (int p = 1; p <= list.Count(); ++p)
        out.push_back(list.Key(p).toStdString() + ":" + std::to_string(list.Item(p)));
    return out;
}

// Selecting as the program does: the key first removed, then the index put first.
void select(LinkSelection &list, int index)
{
    // Removing first is what moves a reselected index to the front, since AddFirst alone ignores a
    // key already present.
    list.Remove(index);
    list.AddFirst(index);
}

} // namespace

TEST(LinkSelection, NewestFirstNoKeyTwice)
{
    const struct {
        const char *what;
        std::vector<int> selected;
        std::vector<int> removed;
        std::vector<std::string> result;
    } table[] = {
        {"empty", {}, {}, {}},
        {"the newest is position 1", {3, 17, 0}, {}, {"0:0", "17:17", "3:3"}},
        {"selecting again moves it to position 1", {3, 17, 0, 3}, {}, {"3:3", "0:0", "17:17"}},
        {"removing a missing key is ignored", {5}, {6, 5, 5}, {}},
        {"removing from the middle keeps the order", {1, 2, 3}, {2}, {"3:3", "1:1"}},
    };
    for (const auto &c : table) {
        LinkSelection list;
        for (int i : c.selected)
            select(list, i);
        for (int i : c.removed)
            list.Remove(i);
        EXPECT_EQ(positions(list), c.result) << c.what;
        // Every listed item must also be found by Exists.
        for (int p = 1; p <= list.Count(); ++p)
            EXPECT_TRUE(list.Exists(list.Item(p))) << c.what;
    }
}

TEST(LinkSelection, AddingAPresentKeyChangesNothing)
{
    LinkSelection list;
    list.AddFirst(4);
    list.Add(9);
    list.AddFirst(9);
    list.Add(4);
    EXPECT_EQ(positions(list), (std::vector<std::string>{"4:4", "9:9"}));
    list.Clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.Exists(4));
}
