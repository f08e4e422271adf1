#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Folder-link containers as their user drives them: the link buttons clicked, the folder
// commands chosen from the title's menu, the fold buttons that list the folder again.

namespace {

class FolderLinkPaths : public ContainerTest {
protected:
    FolderLinkPaths()
    {
        main->Move(0, 0, 20000, 15000);
        main->picBack.Move(0, 0, 20000, 15000);
        n = add(1000, 1000);
        main->Show();
    }
    void file(const QString &name)
    {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The captions of the shortcuts that show in the container.
    QStringList listed()
    {
        TestAccess::completeFolderListings(c());
        shortcuts::Shortcuts &s = ws.shortcuts();
        QStringList captions;
        for (int j = 0; j <= s.Link.UBound(); ++j)
            if (s.exists(j) && s.containerOf(j) == n && s.Link[j].Visible())
                captions << s.Link[j].Caption();
        return captions;
    }
    // A right click on the title and a click on the item.
    void titleMenu(const char *item)
    {
        menuinput::Chooser menus({item});
        menuinput::rightClick(c().lblName[n], 300, 100);
        EXPECT_TRUE(menus.missed.isEmpty())
            << item << ": " << menus.shown.join(" / ").toStdString();
    }
    void linkByTheButton()
    {
        fakes.dialogs.folder = folder.path();
        controlinput::click(c().folderLinkOnButtons()[n], 60, 60);
    }

    QTemporaryDir folder;
    int n = 0;
};

} // namespace

// The link button asks for the folder and names the container after it; "Refresh folder" lists
// it, "Explore folder" opens it; the linked button ends the link and keeps what was listed.
TEST_F(FolderLinkPaths, LinkRefreshExploreAndUnlink)
{
    file("a.txt");
    ASSERT_TRUE(c().folderLinkOnButtons()[n].Visible());
    linkByTheButton();
    ASSERT_FALSE(fakes.dialogs.asked.isEmpty());
    EXPECT_EQ(fakes.dialogs.asked.last(), "folder:Set Container's Folder Link:");
    EXPECT_EQ(c().lblName[n].Caption(), QFileInfo(folder.path()).fileName());
    ASSERT_TRUE(c().folderLinkOffButtons()[n].Visible());
    EXPECT_FALSE(c().folderLinkOnButtons()[n].Visible());

    titleMenu("Refresh folder");
    EXPECT_EQ(listed(), QStringList{"a.txt"});

    titleMenu("Explore folder");
    EXPECT_EQ(fakes.launcher.opened, QStringList{folder.path()});

    controlinput::click(c().folderLinkOffButtons()[n], 60, 60);
    EXPECT_TRUE(c().records()[n].CopyPath.isEmpty());
    EXPECT_TRUE(c().folderLinkOnButtons()[n].Visible());
    EXPECT_EQ(listed(), QStringList{"a.txt"});
}

// "Refresh on Expand & Unfold" chosen from the menu decides whether a fold and an unfold by
// the buttons list the folder again.
TEST_F(FolderLinkPaths, RefreshOnExpandFollowsTheMenuAtTheNextUnfold)
{
    file("a.txt");
    linkByTheButton();
    const bool wasOn = c().records()[n].RefreshOnExpand;
    for (bool on : {!wasOn, wasOn}) {
        SCOPED_TRACE(on);
        const QStringList before = listed();
        titleMenu("Refresh on Expand & Unfold");
        ASSERT_EQ(c().records()[n].RefreshOnExpand, on);
        file(on ? "b.txt" : "c.txt");
        controlinput::click(c().foldButtons()[n], 50, 50);
        controlinput::click(c().unfoldButtons()[n], 50, 50);
        if (on)
            EXPECT_TRUE(listed().contains("b.txt")) << listed().join(",").toStdString();
        else
            EXPECT_EQ(listed(), before);
    }
}

// Settings > Containers > Hide folder link buttons hides the button of an unlinked container
// and keeps that of a linked one; chosen again, they come back.
TEST_F(FolderLinkPaths, HideFolderLinkButtonsFromTheBackgroundMenu)
{
    const int linkedOne = n;
    linkByTheButton();
    n = add(8000, 5000);
    for (bool hidden : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(
            *main, "Settings > Containers > Hide folder link buttons", {}, 15000, 12000));
        EXPECT_EQ(main->mnuHideFolderLink.Checked, hidden);
        EXPECT_EQ(c().folderLinkOnButtons()[n].Visible(), !hidden);
        EXPECT_TRUE(c().folderLinkOffButtons()[linkedOne].Visible());
    }
}
