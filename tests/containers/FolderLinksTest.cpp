#include "containers/Containers.h"
#include "core/app/DesktopSave.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "shortcuts/Shortcuts.h"
#include "storage/Records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

class FolderLinks : public ContainerTest {
protected:
    shortcuts::Shortcuts &s() { return ws.shortcuts(); }
    QString file(const QString &relative)
    {
        const QString path = QDir(folder.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    QString subfolder(const QString &relative)
    {
        QDir(folder.path()).mkpath(relative);
        return QDir(folder.path()).filePath(relative);
    }
    // A container linked to path, with the link button switched on as a load does it.
    int linked(const QString &path)
    {
        const int k = add(600, 200);
        ws.records().containers.edit(k)->CopyPath = path;
        TestAccess::picCopy1_MouseDown(c(), k, 1, 0, 1, 1);
        return k;
    }
    int addShortcut(const QString &target, int k)
    {
        QString path = target;
        s().AddLink(path, c().grpBorder[k]);
        return records.LinkCount - 1;
    }
    // The shortcuts that show in container k, by index.
    QList<int> shownIn(int k)
    {
        QList<int> shown;
        for (int j = 0; j <= s().Link.UBound(); ++j)
            if (s().exists(j) && s().containerOf(j) == k && s().Link[j].Visible()) shown << j;
        return shown;
    }
    QStringList captionsIn(int k)
    {
        QStringList captions;
        for (int j : shownIn(k))
            captions << s().Link[j].Caption();
        return captions;
    }
    void refresh(int k)
    {
        TestAccess::RefreshFolderLink(c(), k);
        TestAccess::completeFolderListings(c());
    }
    QTemporaryDir folder;
};

// Files by name, then folders; launch extensions dropped; hidden files and the shortcuts made by
// hand are gone; all new ones selected and stacked in one column below the first.
TEST_F(FolderLinks, ARefreshListsFilesThenFoldersStackedBelowTheFirst)
{
    file("b.txt");
    file("a.exe");
    file(".hidden");
    file("Setup.MSI");
    subfolder("Docs");
    const int k = linked(folder.path());
    const int other = add(5000, 200);
    const int byHand = addShortcut("/etc/hosts", k);
    const int elsewhere = addShortcut("/etc/hosts", other);

    refresh(k);
    EXPECT_EQ(captionsIn(k), QStringList({"a", "b.txt", "Setup.MSI", "Docs"}));
    EXPECT_FALSE(s().Link[byHand].Visible());
    EXPECT_TRUE(ws.records().links[byHand].LinkPath.isEmpty());
    EXPECT_TRUE(s().Link[elsewhere].Visible());

    const QList<int> listed = shownIn(k);
    EXPECT_EQ(ws.records().links[listed[0]].LinkPath, QDir(folder.path()).filePath("a.exe"));
    EXPECT_EQ(ws.records().links[listed[3]].LinkPath, QDir(folder.path()).filePath("Docs"));
    EXPECT_EQ(s().Link[listed[0]].Left(), 600);
    EXPECT_EQ(s().Link[listed[0]].Top(), 400);
    for (qsizetype n = 1; n < listed.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s().Link[listed[n]].Left(), 600);
        EXPECT_GT(s().Link[listed[n]].Top(), s().Link[listed[n - 1]].Top());
    }
    for (int j : listed)
        EXPECT_TRUE(s().GetSelection(s().Link[j])) << j;
    EXPECT_EQ(s().SelectedLinks.Count(), listed.size());

    // A second refresh gives the same listing, not a second copy.
    refresh(k);
    EXPECT_EQ(captionsIn(k), QStringList({"a", "b.txt", "Setup.MSI", "Docs"}));
}

// A folder that is gone (a drive unplugged) clears nothing: the container keeps its shortcuts.
TEST_F(FolderLinks, AMissingFolderLeavesTheContainerAsItWas)
{
    const QString gone = subfolder("gone");
    const int k = linked(gone);
    QDir(gone).removeRecursively();
    const int kept = addShortcut("/etc/hosts", k);
    TestAccess::RefreshFolderLink(c(), k);
    EXPECT_FALSE(TestAccess::folderListingRunning(c()));
    TestAccess::completeFolderListings(c());
    EXPECT_EQ(shownIn(k), QList<int>({kept}));
    EXPECT_EQ(c().records()[k].CopyPath, gone);

    // Without a link there is nothing to list.
    const int plain = add(5000, 200);
    const int own = addShortcut("/etc/hosts", plain);
    refresh(plain);
    EXPECT_EQ(shownIn(plain), QList<int>({own}));
}

// A large folder is listed a batch per tick of the timer, never all in one go.
TEST_F(FolderLinks, ALargeFolderIsListedOverSeveralTicks)
{
    constexpr int Entries = 1500;
    for (int i = 0; i < Entries; ++i)
        file(QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0')));
    const int k = linked(folder.path());
    TestAccess::RefreshFolderLink(c(), k);
    EXPECT_TRUE(c().TimerFolderListing.Enabled());
    EXPECT_TRUE(shownIn(k).isEmpty());

    // Some ticks find the listing partly made.
    int ticks = 0, partly = 0;
    while (TestAccess::folderListingRunning(c()) && ticks < 100000) {
        TestAccess::TimerFolderListing_Timer(c());
        ++ticks;
        const qsizetype made = records.LinkCount;
        if (made > 0 && made < Entries) ++partly;
    }
    EXPECT_GT(partly, 1);
    EXPECT_FALSE(c().TimerFolderListing.Enabled());
    EXPECT_EQ(shownIn(k).size(), Entries);
    EXPECT_EQ(s().SelectedLinks.Count(), Entries);
}

// A save while a listing runs answers at once: it writes what the container shows, where it
// shows it, and leaves out the shortcuts still waiting to be placed (none is written piled where
// the listing makes them); the listing goes on, and its own save at the end writes them all
// where it puts them. It meets the listing while the shortcuts are made or being placed.
TEST_F(FolderLinks, ASaveDuringAListingWritesWhatIsListedSoFarAndTheListingGoesOn)
{
    constexpr int Entries = 1500;
    for (int i = 0; i < Entries; ++i)
        file(QStringLiteral("f%1.txt").arg(QString(i % 7 + 1, QChar('w')) + QString::number(i)));
    const int k = linked(folder.path());
    const auto expectWritten = [&](const QList<int> &listed) {
        const QList<storage::ContainerFileData> &written = countingStore.lastContainers;
        ASSERT_EQ(written.size(), 1);
        ASSERT_EQ(written[0].links.size(), listed.size());
        int onTheFirstsPlace = 0;
        for (qsizetype n = 0; n < listed.size(); ++n) {
            const storage::LinkRecord &r = written[0].links[n];
            const int j = listed[n];
            ASSERT_EQ(r.path, ws.records().links[j].LinkPath) << n;
            EXPECT_EQ(r.left, s().Link[j].Left()) << n;
            EXPECT_EQ(r.top, s().Link[j].Top()) << n;
            onTheFirstsPlace += r.left == 600 && r.top == 400;
        }
        EXPECT_LE(onTheFirstsPlace, 1) << "none piled where the listing makes them";
    };
    enum Phase { Making, Placing };
    for (const Phase phase : {Making, Placing}) {
        SCOPED_TRACE(phase);
        TestAccess::RefreshFolderLink(c(), k);
        const int before = records.LinkCount;
        auto reached = [&] {
            const qsizetype shown = shownIn(k).size();
            return phase == Making ? records.LinkCount > before : shown > 1 && shown < Entries;
        };
        int ticks = 0;
        while (TestAccess::folderListingRunning(c()) && !reached() && ticks++ < 100000)
            TestAccess::TimerFolderListing_Timer(c());
        ASSERT_TRUE(TestAccess::folderListingRunning(c()));
        const QList<int> shown = shownIn(k);
        ASSERT_LT(shown.size(), Entries);

        const int saves = tempSaves;
        main->SaveDesktop(true, false);
        EXPECT_EQ(tempSaves, saves + 1);
        EXPECT_TRUE(TestAccess::folderListingRunning(c())) << "the listing goes on";
        EXPECT_EQ(shownIn(k), shown);
        expectWritten(shown);

        TestAccess::completeFolderListings(c());
        EXPECT_EQ(tempSaves, saves + 2) << "the listing's own save at its end";
        ASSERT_EQ(shownIn(k).size(), Entries);
        expectWritten(shownIn(k));
    }
}

// Ctrl+F2 unfolds a folded container that lists its folder on unfolding, and saves: the key is
// done at once, the listing still under way a batch per tick.
TEST_F(FolderLinks, CtrlF2StartsAListingAndSavesWithoutWaitingForIt)
{
    for (int i = 0; i < 1500; ++i)
        file(QStringLiteral("f%1.txt").arg(i));
    const int k = linked(folder.path());
    ws.records().containers.edit(k)->RefreshOnExpand = true;
    c().chkFold_MouseDown(k, 1, 0, 1, 1);
    main->Show();
    const int saves = tempSaves;
    QKeyEvent ctrlF2(QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier);
    QCoreApplication::sendEvent(main->widget(), &ctrlF2);
    EXPECT_FALSE(TestAccess::isFolded(c(), k));
    EXPECT_EQ(tempSaves, saves + 1);
    EXPECT_TRUE(TestAccess::folderListingRunning(c()));
    EXPECT_EQ(shownIn(k).size(), 0);
    TestAccess::completeFolderListings(c());
    EXPECT_EQ(shownIn(k).size(), 1500);
}

// Holds each save meant for the other thread until told to write it, as a slow disk would.
class HeldStore : public app::WorkspaceStore {
public:
    storage::SaveResult saveDesktop(storage::SaveMode, const storage::SettingsData &settings,
                                    const QList<storage::ContainerFileData> &containers) override
    {
        surface = settings.links;
        written = containers;
        return {};
    }
    void saveDesktopInBackground(storage::SaveMode mode, app::DesktopSave save,
                                 std::function<void(const storage::SaveResult &)> done) override
    {
        held.push_back(std::move(save));
        heldMode = mode;
        heldDone = std::move(done);
    }
    void writeHeld()
    {
        for (app::DesktopSave &save : held) {
            save.completeLinks();
            heldDone(saveDesktop(heldMode, save.settings, save.containers));
        }
        held.clear();
    }
    std::vector<app::DesktopSave> held;
    storage::SaveMode heldMode = storage::SaveMode::Temporary;
    std::function<void(const storage::SaveResult &)> heldDone;
    QList<storage::LinkRecord> surface;
    QList<storage::ContainerFileData> written;
};

// A save written on the other thread writes the workspace as it was when the save was asked
// for: what changes meanwhile (a shortcut moved, renamed, retargeted, a new one) is the next
// save's.
TEST_F(FolderLinks, ASaveWrittenLaterWritesTheShortcutsAsTheyWereWhenItWasAsked)
{
    HeldStore held;
    ws.setStore(held);
    const int k = add(600, 200);
    const int inside = ContainerTest::addShortcut(k, file("a.txt"), 100, 100);
    QString onSurface = file("b.txt");
    s().AddLink(onSurface, main->picBack);
    const int outside = records.LinkCount - 1;
    s().placeLink(outside, 3000, 3000);

    main->SaveDesktopInBackground();
    ASSERT_EQ(held.held.size(), 1u);
    s().placeLink(inside, 900, 700);
    s().setLinkCaption(inside, "renamed");
    s().setLinkPath(inside, file("c.txt"));
    s().placeLink(outside, 4000, 4000);
    ContainerTest::addShortcut(k, file("d.txt"), 200, 200);

    held.writeHeld();
    ASSERT_EQ(held.written.size(), 1);
    ASSERT_EQ(held.written[0].links.size(), 1);
    const storage::LinkRecord &first = held.written[0].links[0];
    EXPECT_EQ(first.left, 100);
    EXPECT_EQ(first.top, 100);
    EXPECT_EQ(first.label, "a.txt");
    EXPECT_EQ(first.path, QDir(folder.path()).filePath("a.txt"));
    ASSERT_EQ(held.surface.size(), 1);
    EXPECT_EQ(held.surface[0].left, 3000);

    main->SaveDesktop(true, false);
    ASSERT_EQ(held.written[0].links.size(), 2);
    const storage::LinkRecord &second = held.written[0].links[0];
    EXPECT_EQ(second.left, 900);
    EXPECT_EQ(second.top, 700);
    EXPECT_EQ(second.label, "renamed");
    EXPECT_EQ(second.path, QDir(folder.path()).filePath("c.txt"));
    EXPECT_EQ(held.surface[0].left, 4000);
}

// Unlinking the container midway ends its listing with what was added so far; deleting it or
// clearing the workspace leaves nothing.
TEST_F(FolderLinks, AListingStopsWhenItsContainerLosesItsLink)
{
    for (int i = 0; i < 1500; ++i)
        file(QStringLiteral("f%1.txt").arg(i));
    enum Ending { Unlink, Delete, Clear };
    for (const Ending ending : {Unlink, Delete, Clear}) {
        SCOPED_TRACE(ending);
        const int k = linked(folder.path());
        const int before = records.LinkCount;
        TestAccess::RefreshFolderLink(c(), k);
        while (records.LinkCount == before && TestAccess::folderListingRunning(c()))
            TestAccess::TimerFolderListing_Timer(c());
        const int added = records.LinkCount - before;
        ASSERT_GT(added, 0);
        ASSERT_LT(added, 1500);
        if (ending == Unlink) TestAccess::picCopy2_Click(c(), k);
        if (ending == Delete) c().DeleteContainer(k);
        if (ending == Clear) TestAccess::ClearWorkspace(c());
        TestAccess::completeFolderListings(c());
        EXPECT_EQ(records.LinkCount - before, added);
        EXPECT_EQ(shownIn(k).size(), ending == Unlink ? added : 0);
        EXPECT_EQ(s().SelectedLinks.Count(), 0); // never stacked
    }
}

// After a drag out, shortcuts whose files were moved away go; copied files, web addresses and
// other containers' shortcuts stay.
TEST_F(FolderLinks, RemoveMovedFolderLinksEmptiesOnlyShortcutsWhoseFilesAreGone)
{
    const int k = linked(folder.path());
    const int other = add(5000, 200);
    const int moved = addShortcut(file("moved.txt"), k);
    const int copied = addShortcut(file("copied.txt"), k);
    const int movedFolder = addShortcut(subfolder("Old"), k);
    const int dangling = addShortcut(file("target.txt"), k);
    QFile::link(QDir(folder.path()).filePath("nowhere"), QDir(folder.path()).filePath("link"));
    ws.records().links.edit(dangling)->LinkPath = QDir(folder.path()).filePath("link");
    QString address = "https://example.org";
    s().AddURL(address, "Example", c().grpBorder[k]);
    const int web = records.LinkCount - 1;
    const int elsewhere = addShortcut(file("elsewhere.txt"), other);
    // "@" paths lie on the program's drive.
    const int relativeKept = addShortcut(file("rel.txt"), k);
    const int relativeGone = addShortcut(file("relgone.txt"), k);
    for (int j : {relativeKept, relativeGone})
        ws.records().links.edit(j)->LinkPath =
            "@" + ws.records().links[j].LinkPath.mid(TestAccess::GetAppDrive(s()).size());

    for (const char *gone : {"moved.txt", "elsewhere.txt", "relgone.txt"})
        QFile::remove(QDir(folder.path()).filePath(gone));
    QDir(folder.path()).rmdir("Old");
    const int saves = tempSaves + finalSaves;
    c().RemoveMovedFolderLinks(k);

    EXPECT_EQ(shownIn(k), QList<int>({copied, dangling, web, relativeKept}));
    EXPECT_TRUE(ws.records().links[moved].LinkPath.isEmpty());
    EXPECT_TRUE(ws.records().links[movedFolder].LinkPath.isEmpty());
    EXPECT_TRUE(s().Link[elsewhere].Visible());
    EXPECT_EQ(tempSaves + finalSaves, saves);
}

// The link button asks for a folder; the container takes its name, shows the linked button and
// stays empty until the first refresh. A cancelled choice changes nothing.
TEST_F(FolderLinks, LinkingAFolderRenamesTheContainerAndListsNothingYet)
{
    file("a.txt");
    const QString docs = subfolder("Docs");
    file("Docs/readme.txt");
    const struct {
        QString answer;
        bool links;
    } cases[] = {{docs, true}, {"", false}, {"   ", false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(qPrintable(k.answer));
        const int n = add(600, 200);
        fakes.dialogs.folder = k.answer;
        TestAccess::picCopy1_MouseDown(c(), n, 1, 0, 1, 1);
        ASSERT_FALSE(fakes.dialogs.asked.isEmpty());
        EXPECT_EQ(fakes.dialogs.asked.last(), "folder:Set Container's Folder Link:");
        EXPECT_EQ(c().records()[n].CopyPath, k.links ? docs : QString());
        EXPECT_EQ(c().lblName[n].Caption(), k.links ? "Docs" : "Container");
        EXPECT_EQ(c().folderLinkOffButtons()[n].Visible(), k.links);
        EXPECT_EQ(c().folderLinkOnButtons()[n].Visible(), !k.links);
        if (k.links) {
            EXPECT_EQ(c().folderLinkOffButtons()[n].ToolTipText(), "Folder Link: " + docs);
        }
        EXPECT_TRUE(shownIn(n).isEmpty());
        EXPECT_FALSE(TestAccess::folderListingRunning(c()));
    }
    // Only the left button acts.
    const int n = add(600, 200);
    const qsizetype asked = fakes.dialogs.asked.size();
    TestAccess::picCopy1_MouseDown(c(), n, 2, 0, 1, 1);
    EXPECT_EQ(fakes.dialogs.asked.size(), asked);
}

// Unlinking keeps the shortcuts and the title; with the buttons hidden it asks first.
TEST_F(FolderLinks, UnlinkingKeepsTheShortcutsAndAsksOnlyWhenTheButtonsAreHidden)
{
    file("a.txt");
    const struct {
        bool hidden;
        int answer;
        bool unlinked;
    } cases[] = {{false, 0, true}, {true, sys::vbNo, false}, {true, sys::vbYes, true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << k.hidden << " " << k.answer);
        ws.options().set(workspace::Option::HideFolderLink, k.hidden);
        const int n = linked(folder.path());
        c().setName(n, "Mine");
        refresh(n);
        fakes.msgBox.clear();
        if (k.answer) fakes.msgBox.answer(k.answer);
        TestAccess::picCopy2_Click(c(), n);
        ASSERT_EQ(fakes.msgBox.calls().size(), k.hidden ? 1u : 0u);
        if (k.hidden) {
            EXPECT_EQ(fakes.msgBox.calls()[0].style, 4148);
            EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern");
        }
        EXPECT_EQ(c().records()[n].CopyPath.isEmpty(), k.unlinked);
        EXPECT_EQ(c().folderLinkOffButtons()[n].Visible(), !k.unlinked);
        EXPECT_EQ(c().folderLinkOnButtons()[n].Visible(), k.unlinked && !k.hidden);
        EXPECT_EQ(captionsIn(n), QStringList({"a.txt"}));
        EXPECT_EQ(c().lblName[n].Caption(), "Mine");
    }
}

// Hiding the buttons hides only the link buttons: linked containers still show theirs.
TEST_F(FolderLinks, HidingTheButtonsLeavesTheLinkedButtonsShown)
{
    const int plain = add(600, 200);
    const int linkedOne = linked(folder.path());
    const int saves = tempSaves;
    c().mnuHideFolderLink_Click();
    EXPECT_TRUE(main->mnuHideFolderLink.Checked);
    EXPECT_FALSE(c().folderLinkOnButtons()[plain].Visible());
    EXPECT_FALSE(c().folderLinkOffButtons()[plain].Visible());
    EXPECT_TRUE(c().folderLinkOffButtons()[linkedOne].Visible());
    EXPECT_FALSE(c().folderLinkOnButtons()[linkedOne].Visible());
    EXPECT_EQ(tempSaves, saves + 1);

    c().mnuHideFolderLink_Click();
    EXPECT_TRUE(c().folderLinkOnButtons()[plain].Visible());
    EXPECT_TRUE(c().folderLinkOffButtons()[linkedOne].Visible());
    EXPECT_FALSE(c().folderLinkOnButtons()[linkedOne].Visible());
}

// "Refresh on Expand & Unfold": the check mark is the container's; unfolding and expanding
// then list the folder.
TEST_F(FolderLinks, RefreshOnExpandListsTheFolderOnUnfoldAndExpand)
{
    file("a.txt");
    const int k = linked(folder.path());
    state.CurrentContainer = k;
    ws.options().set(workspace::Option::RefreshOnExpand, false);
    const int saves = tempSaves;
    c().mnuRefreshOnExpand_Click();
    EXPECT_TRUE(c().records()[k].RefreshOnExpand);
    EXPECT_EQ(tempSaves, saves + 1);

    c().chkFold_MouseDown(k, 1, 0, 1, 1);
    c().chkUnfold_MouseDown(k, 1, 0, 1, 1);
    TestAccess::completeFolderListings(c());
    EXPECT_EQ(captionsIn(k), QStringList({"a.txt"}));

    file("b.txt");
    c().picShrink_MouseDown(k, 1, 0, 1, 1);
    c().picShrink_MouseDown(k, 1, 0, 1, 1);
    TestAccess::completeFolderListings(c());
    EXPECT_EQ(captionsIn(k), QStringList({"a.txt", "b.txt"}));

    // Switched off, the listing stays as it is.
    c().mnuRefreshOnExpand_Click();
    EXPECT_FALSE(c().records()[k].RefreshOnExpand);
    file("c.txt");
    c().chkFold_MouseDown(k, 1, 0, 1, 1);
    c().chkUnfold_MouseDown(k, 1, 0, 1, 1);
    TestAccess::completeFolderListings(c());
    EXPECT_EQ(captionsIn(k), QStringList({"a.txt", "b.txt"}));
}

TEST_F(FolderLinks, ExploreAndRefreshActOnTheContainerWhoseMenuWasOpened)
{
    file("a.txt");
    const int k = linked(folder.path());
    state.CurrentContainer = k;
    c().mnuOpenFolder_Click();
    EXPECT_EQ(fakes.launcher.opened, QStringList({folder.path()}));
    c().mnuRefreshFolder_Click();
    TestAccess::completeFolderListings(c());
    EXPECT_EQ(captionsIn(k), QStringList({"a.txt"}));
}

} // namespace

namespace {

// A workspace loaded from the data folder as the program starts.
struct Started {
    explicit Started(const QString &dataPath)
    {
        ws.state().DataPath = dataPath;
        main.Load();
        main.LoadSettings();
    }
    ~Started()
    {
        main.NoSave = true;
        main.Unload();
    }
    containers::Containers &c() { return ws.containers(); }
    app::Workspace ws;
    app::frmMain &main = ws.main();
};

class FolderLinkFiles : public testing_support::WorkspaceFixture {};

// A saved link comes back with its linked button, also while its folder is away (a drive not
// mounted yet): that container keeps its link and its shortcuts, and lists the folder once it
// is back. The next save keeps the link.
TEST_F(FolderLinkFiles, ALinkComesBackAlsoWhileItsFolderIsAway)
{
    QTemporaryDir folders;
    const QString kept = QDir(folders.path()).filePath("kept");
    const QString away = QDir(folders.path()).filePath("away");
    QDir().mkpath(kept);
    QDir().mkpath(away);
    {
        Started first(dataPath());
        for (const QString &path : {kept, away}) {
            first.c().mnuNew_Click();
            const int k = first.ws.records().ContainerCount - 1;
            first.ws.records().containers.edit(k)->CopyPath = path;
            QString target = "/etc/hosts";
            first.ws.shortcuts().AddLink(target, first.c().grpBorder[k]);
        }
        ASSERT_TRUE(first.main.SaveDesktop(false, false));
    }
    QDir(away).removeRecursively();

    {
        Started again(dataPath());
        containers::Containers &c = again.c();
        shortcuts::Shortcuts &s = again.ws.shortcuts();
        ASSERT_EQ(again.ws.records().ContainerCount, 2);
        for (int k : {0, 1}) {
            SCOPED_TRACE(k);
            const QString folder = k == 0 ? kept : away;
            EXPECT_EQ(c.records()[k].CopyPath, folder);
            EXPECT_TRUE(c.folderLinkOffButtons()[k].Visible());
            EXPECT_FALSE(c.folderLinkOnButtons()[k].Visible());
            EXPECT_EQ(c.folderLinkOffButtons()[k].ToolTipText(), "Folder Link: " + folder);
            EXPECT_EQ(s.containerOf(k), k);
            EXPECT_EQ(again.ws.records().links[k].LinkPath, "/etc/hosts");
        }
        // Still away: a refresh leaves the container as it is.
        TestAccess::RefreshFolderLink(c, 1);
        TestAccess::completeFolderListings(c);
        EXPECT_EQ(again.ws.records().links[1].LinkPath, "/etc/hosts");
        ASSERT_TRUE(again.main.SaveDesktop(false, false));
        again.main.NoSave = true;

        // Back again: the refresh lists it.
        QDir().mkpath(away);
        QFile f(QDir(away).filePath("back.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        TestAccess::RefreshFolderLink(c, 1);
        TestAccess::completeFolderListings(c);
        EXPECT_TRUE(again.ws.records().links[1].LinkPath.isEmpty());
        const int listed = again.ws.records().LinkCount - 1;
        EXPECT_EQ(s.containerOf(listed), 1);
        EXPECT_EQ(again.ws.records().links[listed].LinkPath, QDir(away).filePath("back.txt"));
    }
    QDir(away).removeRecursively();
    Started third(dataPath());
    EXPECT_EQ(third.c().records()[1].CopyPath, away);
    EXPECT_EQ(third.ws.records().links[1].LinkPath, "/etc/hosts");
}

// Names that differ only in blanks are different files: each keeps its own shortcut, which
// launches and trashes its own file and comes back after a restart.
TEST_F(FolderLinkFiles, NamesDifferingOnlyInBlanksStayApartFromListingToTrash)
{
    QTemporaryDir folder;
    const QStringList names = {" dup.txt", "dup.txt", "dup.txt ", "dup.txt  "};
    for (const QString &name : names) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(name);
    }
    auto pathsIn = [](shortcuts::Shortcuts &s, int k) {
        QStringList paths;
        for (int j = 0; j <= s.Link.UBound(); ++j)
            if (s.exists(j) && s.containerOf(j) == k && !s.links()[j].LinkPath.isEmpty())
                paths << s.links()[j].LinkPath;
        return paths;
    };
    QStringList expected;
    for (const QString &name : names)
        expected << QDir(folder.path()).filePath(name);
    {
        Started first(dataPath());
        containers::Containers &c = first.c();
        shortcuts::Shortcuts &s = first.ws.shortcuts();
        c.mnuNew_Click();
        const int k = first.ws.records().ContainerCount - 1;
        first.ws.records().containers.edit(k)->CopyPath = folder.path();
        TestAccess::RefreshFolderLink(c, k);
        TestAccess::completeFolderListings(c);
        ASSERT_EQ(pathsIn(s, k), expected);

        for (int j = 0; j < names.size(); ++j) {
            SCOPED_TRACE(qPrintable(names[j]));
            EXPECT_EQ(s.Link[j].Caption(), names[j]);
            s.LinkClick(j, first.main);
            ASSERT_FALSE(fakes.launcher.opened.isEmpty());
            EXPECT_EQ(fakes.launcher.opened.last(), expected[j]);
        }

        // Deleting "dup.txt " trashes that file, not "dup.txt".
        first.ws.state().ConfirmDelete = false;
        s.UnselectAllLinks(true);
        s.SetSelection(s.Link[2], true);
        fakes.msgBox.answer(sys::vbYes);
        s.mnuDeleteSelected_Click();
        const QString canonicalFolder = QFileInfo(folder.path()).canonicalFilePath();
        EXPECT_EQ(fakes.fileOperations.trashed, QStringList({canonicalFolder + "/dup.txt "}));
        expected.removeAt(2);
        EXPECT_EQ(pathsIn(s, k), expected);
        ASSERT_TRUE(first.main.SaveDesktop(false, false));
    }
    Started again(dataPath());
    EXPECT_EQ(pathsIn(again.ws.shortcuts(), 0), expected);
}

} // namespace
