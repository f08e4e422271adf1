/*
 * Checks, as plain functions over lists of target and tag strings, which shortcuts linksSharingTag
 * starts for a tag list and when endsLaunchMark says a launch ends a mark.
 */
#include "core/shortcuts/LaunchTags.h"

#include <gtest/gtest.h>

using namespace shortcuts;

namespace {
// Fixes the launching shortcut's own target as "/me", so rows containing "/me" test how the
// shortcut's own target is skipped.
QList<int> sharing(const QString &myTags, const QList<TaggedLink> &links)
{
    return linksSharingTag("/me", myTags, links);
}
} // namespace

TEST(LaunchTags, WhichShortcutsShareATag)
{
    // started lists the indexes into links that linksSharingTag returns, in order.
    const struct {
        const char *what;
        QString myTags;
        QList<TaggedLink> links;
        QList<int> started;
    } table[] = {
        {"a token matches wherever it occurs, case-sensitively",
         "Work, Mail",
         {{"/a", "mail,Work"}, {"/b", "Wor"}, {"/c", "work"}},
         {0, 1}},
        {"a token tried before is not tried again until a launch empties the list",
         "work",
         {{"/me", "work"}, {"/a", "working"}, {"/b", "work"}},
         {}},
        {"a launch empties the list of tried tokens",
         "work",
         {{"/a", "work"}, {"/b", "work"}},
         {0, 1}},
        {"the shortcut itself and every shortcut with its target are skipped",
         "work",
         {{"/me", "work"}, {"/x", "work"}, {"/me", "work"}},
         {1}},
        {"emptied slots and blank tags are skipped",
         "work",
         {{"", ""}, {"/a", "   "}, {"/b", "work"}},
         {2}},
        {"one launch per shortcut however many tokens match",
         "Mail,Work",
         {{"/a", "Mail,Work"}, {"/b", "Work"}},
         {0, 1}},
        {"blanks around tokens do not count", "Mail", {{"/a", " Home ,  Mail "}}, {0}},
        {"no match", "Mail", {{"/a", "Home"}, {"/b", "Office"}}, {}},
    };
    for (const auto &c : table)
        EXPECT_EQ(sharing(c.myTags, c.links), c.started) << c.what;
}

TEST(LaunchTags, ALaunchEndsTheMarksWhoseTagOccursInItsTags)
{
    // The first argument is the mark tag and the second the launch's tag list; a match is the mark
    // occurring anywhere in that list, ignoring case, as "ed" does in "Editors,Tools".
    EXPECT_TRUE(endsLaunchMark("ed", "Editors,Tools"));
    EXPECT_TRUE(endsLaunchMark("Editor", "editor"));
    // An empty mark never matches, nor does an empty tag list two lines below.
    EXPECT_FALSE(endsLaunchMark("", "Editors"));
    EXPECT_FALSE(endsLaunchMark("Mail", "Editors,Tools"));
    EXPECT_FALSE(endsLaunchMark("ed", ""));
}
