#include "support/WorkspaceTest.h"

#include <set>

// Every item the code reaches is a handle bound to the item of its own name, and every named
// row of the menu table has its handle.
TEST_F(WorkspaceTest, EveryMenuHandleNamesItsOwnItemAndEveryRowHasAHandle)
{
    std::set<QString> handles;
#define CHECK_ITEM(name)                                                                           \
    EXPECT_EQ(main->name.Name, QStringLiteral(#name));                                             \
    handles.insert(QStringLiteral(#name));
#define CHECK_ARRAY(name)                                                                          \
    EXPECT_EQ(main->name[0].Name, QStringLiteral(#name));                                          \
    handles.insert(QStringLiteral(#name));
    QUILLFERN_WORKSPACE_MENU_ITEMS(CHECK_ITEM)
    QUILLFERN_WORKSPACE_MENU_ARRAYS(CHECK_ARRAY)
#undef CHECK_ITEM
#undef CHECK_ARRAY

    for (const forms::MenuRow &row : app::workspaceMenuRows()) {
        if (!row.name.isEmpty()) {
            EXPECT_TRUE(handles.count(row.name)) << qPrintable(row.name);
        }
    }
}

// A command row without a command shows greyed out; only the rows listed as not built yet may.
TEST_F(WorkspaceTest, EveryCommandRowHasACommandUnlessListedAsNotBuiltYet)
{
    const QStringList &notBuilt = app::workspaceMenuRowsNotBuilt();
    for (const auto &item : main->menus.all()) {
        if (item->Name.isEmpty() || item->isSeparator() || !item->children().empty()) continue;
        EXPECT_EQ(item->hasCommand(), !notBuilt.contains(item->Name)) << qPrintable(item->Name);
    }
    for (const QString &name : notBuilt)
        EXPECT_NO_THROW(main->menus.item(name)) << qPrintable(name);
}
