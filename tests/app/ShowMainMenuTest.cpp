/*
 * Tests of showing the main menu: the paste item's visibility and caption follow the clipboard,
 * text being looked at before files, and the menu's Dock and RSS submenus and dock side check are
 * set before exactly one popup of mnuMain.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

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
        // The caption is reset each case, so a visible item's caption must come from this showing;
        // hidden cases leave it unchecked.
        main->mnuPaste.Caption = "Paste text";
        if (c.files.isEmpty())
            fakes.clipboard.setText(c.text);
        else
            fakes.clipboard.setFiles(c.files, false);
        // Blank text, spaces and a tab here, hides the item just as an empty clipboard does.
        TestAccess::ShowMainMenu(*main);
        EXPECT_EQ(main->mnuPaste.Visible, c.visible);
        if (c.visible) {
            EXPECT_EQ(main->mnuPaste.Caption, c.caption);
        }
    }
}

TEST_F(ShowMainMenu, ShowsTheSubmenusUpdatesChecksThenPopsUp)
{
    main->mnuDock.Visible = false;
    main->mnuRSSNewsFeeds.Visible = false;
    // With DockWhere at 1, the test expects mnuDockLeft to end up checked.
    main->DockWhere = 1;
    TestAccess::ShowMainMenu(*main);
    EXPECT_TRUE(main->mnuDock.Visible);
    EXPECT_TRUE(main->mnuRSSNewsFeeds.Visible);
    EXPECT_TRUE(main->mnuDockLeft.Checked);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuMain");
}
