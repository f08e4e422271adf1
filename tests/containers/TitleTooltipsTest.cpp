/*
 * Tests the builders of the container tooltips. A list of shortcut captions is numbered under a
 * rule of dashes and appended to the title tooltip, which starts with the Ctrl-click line and the
 * help text, and to the face tooltip, which starts with the container's name. The headline list of
 * a feed container takes headlines until its length passes 200 characters.
 */
#include "core/containers/TitleTooltips.h"

#include <gtest/gtest.h>

using namespace containers;

namespace {
const QString Help = "Right Click: Show Menu\r\nDouble Click: Select Icon | Fold/Unfold\r\n"
                     "Drag: Change Location (Ctrl+Z: Undo)";
// The rule of dashes between the help text and the numbered list.
const QString Dashes(37, '-');
} // namespace

TEST(TitleTooltips, TitleAndFaceOfAnOrdinaryContainer)
{
    struct Case {
        QStringList captions;
        QString list;
    };
    // No captions give an empty list and no rule; an empty caption still gets its number.
    const Case cases[] = {
        {{}, ""},
        {{"Mail"}, "\r\n" + Dashes + "\r\n1. Mail"},
        {{"Mail", "Notes", ""}, "\r\n" + Dashes + "\r\n1. Mail\r\n2. Notes\r\n3. "},
    };
    for (const Case &c : cases) {
        const QString list = shortcutListTip(c.captions);
        EXPECT_EQ(list, c.list) << c.captions.join(',').toStdString();
        EXPECT_EQ(titleTooltip(list), "Ctrl Click: Toggle Selection\r\n" + Help + c.list);
        EXPECT_EQ(faceTooltip("Work", list), "Work\r\n" + Help + c.list);
    }
    EXPECT_EQ(GetContainerHelpText(), Help);
}

TEST(TitleTooltips, AnRssContainerListsHeadlinesUntilTheListPasses200Characters)
{
    const QString heading = "\r\n\r\nFirst few headlines:\r\n";
    EXPECT_EQ(headlineListTip({}), "");
    EXPECT_EQ(headlineListTip({"Only one"}), heading + "\r\n- Only one");

    // Each line adds 2 + 2 + 50 characters to the heading's 26: 80, 134, 188, then 242 > 200.
    const QString fifty(50, 'h');
    const QStringList many(6, fifty);
    const QString list = headlineListTip(many);
    EXPECT_EQ(list.size(), 242);
    EXPECT_EQ(list.count("- "), 4);

    // A list that ends exactly at 200 takes one more headline.
    const QString exact(200 - 26 - 4, 'x');
    // The heading's 26 plus 4 for the line start plus 170 characters end exactly at 200, which is
    // not past it, so "next" is still added and "last" is not.
    EXPECT_EQ(headlineListTip({exact, "next", "last"}).count("\r\n- "), 2);
}
