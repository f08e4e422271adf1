#include "WorkspaceTestBase.h"

using ShowMainMenu = WorkspaceTest;

TEST_F(ShowMainMenu, PasteItemFollowsTheClipboardTextFirstThenFiles)
{
    struct Case {
        const char *what;
        QString text;
        QStringList files;
        bool visible;
        QString caption;
    };
    const Case cases[] = {
        {"text", "note", {}, true, "Paste Text..."},
        {"files", "", {"/tmp/a.txt"}, true, "Paste Shortcuts..."},
        {"blank text counts as none", "  \t ", {}, false, "Paste text"},
        {"empty", "", {}, false, "Paste text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main->menu("mnuPaste").Caption = "Paste text";
        if (c.files.isEmpty())
            fakes.clipboard.setText(c.text);
        else
            fakes.clipboard.setFiles(c.files, false);
        main->ShowMainMenu();
        EXPECT_EQ(main->menu("mnuPaste").Visible, c.visible);
        if (c.visible) EXPECT_EQ(main->menu("mnuPaste").Caption, c.caption);
    }
}

TEST_F(ShowMainMenu, ShowsTheSubmenusUpdatesChecksAndTagsThenPopsUp)
{
    main->menu("mnuDock").Visible = false;
    main->menu("mnuRSSNewsFeeds").Visible = false;
    main->DockWhere = 1;
    int tagBuilds = 0;
    main->buildTagsMenu = [&] { ++tagBuilds; };
    main->ShowMainMenu();
    EXPECT_TRUE(main->menu("mnuDock").Visible);
    EXPECT_TRUE(main->menu("mnuRSSNewsFeeds").Visible);
    EXPECT_TRUE(main->checked("mnuDockLeft"));
    EXPECT_EQ(tagBuilds, 1);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuMain");
}
