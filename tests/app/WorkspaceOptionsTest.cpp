/*
 * Tests of the workspace option set: a new set matches a fresh settings record, the option table
 * has one row per option in enum order, and changed is emitted only when a value really changes.
 */
#include "core/workspace/WorkspaceOptions.h"

#include "storage/Records.h"

#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using workspace::Option;
using workspace::WorkspaceOptions;

TEST(WorkspaceOptions, StartAsAFreshSettingsFileHasThem)
{
    const WorkspaceOptions options;
    const storage::SettingsData fresh;
    for (const workspace::OptionInfo &o : workspace::optionTable()) {
        SCOPED_TRACE(o.menuItem);
        // Rows with no settings field are not saved, so the two options below are checked
        // directly.
        if (o.field) {
            // Compares through the row's pointer-to-member, which ties each stored field to its
            // option.
            EXPECT_EQ(options.value(o.option), fresh.*o.field);
        }
    }
    EXPECT_FALSE(options.value(Option::PicLock));
    EXPECT_TRUE(options.value(Option::RefreshOnExpand));
}

// The table is looked up by option: each once, in order, each with its own menu item.
TEST(WorkspaceOptions, TheTableListsEachOptionOnceInOrder)
{
    QSet<QString> items;
    for (int i = 0; i < workspace::kOptionCount; ++i) {
        const workspace::OptionInfo &o = workspace::optionTable()[i];
        // Row i must hold option i, so optionInfo can find a row by index; the address check
        // proves it returns the row itself.
        EXPECT_EQ(o.option, static_cast<Option>(i)) << o.menuItem;
        EXPECT_EQ(&workspace::optionInfo(o.option), &o);
        items.insert(QString::fromLatin1(o.menuItem));
    }
    // A duplicate menu item would leave the set smaller than kOptionCount.
    EXPECT_EQ(items.size(), workspace::kOptionCount);
}

TEST(WorkspaceOptions, ChangedIsSentOncePerRealChange)
{
    WorkspaceOptions options;
    std::vector<std::pair<Option, bool>> seen;
    QObject::connect(&options, &WorkspaceOptions::changed,
                     [&](Option o, bool on) { seen.emplace_back(o, on); });
    int others = 0;
    // A second slot with no parameters on the same signal, which Qt allows; its count shows that
    // every listener is reached.
    QObject::connect(&options, &WorkspaceOptions::changed, [&] { ++others; });

    const struct {
        const char *what;
        std::function<void()> act;
        std::vector<std::pair<Option, bool>> expected;
    } steps[] = {
        {"the value it has", [&] { options.set(Option::Align, true); }, {}},
        {"switched off", [&] { options.set(Option::Align, false); }, {{Option::Align, false}}},
        {"off again", [&] { options.set(Option::Align, false); }, {}},
        {"toggled", [&] { options.toggle(Option::Lock); }, {{Option::Lock, true}}},
        {"toggled back", [&] { options.toggle(Option::Lock); }, {{Option::Lock, false}}},
        {"another one", [&] { options.set(Option::PicLock, true); }, {{Option::PicLock, true}}},
    };
    size_t total = 0;
    for (const auto &s : steps) {
        seen.clear();
        s.act();
        EXPECT_EQ(seen, s.expected) << s.what;
        total += s.expected.size();
    }
    EXPECT_EQ(others, static_cast<int>(total)) << "every listener hears every change";
    EXPECT_FALSE(options.value(Option::Align));
    EXPECT_FALSE(options.value(Option::Lock));
    EXPECT_TRUE(options.value(Option::PicLock));
    EXPECT_TRUE(options.value(Option::DblClick)) << "the others keep theirs";
}
