#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "containers/frmContainer.h"
#include "feeds/DetachedRSS.h"
#include "feeds/frmAddRSS.h"
#include "feeds/frmRSSSearch.h"
#include "feeds/frmRSSView.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"
#include "support/WaitFor.h"
#include "support/WhenShown.h"
#include "ui/FormInputBox.h"
#include "ui/MdlHook.h"
#include "ui/frmInput.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

// The user paths of feeds, each driven as its user drives it: the workspace's keys and menus,
// the RSS button of the frame, a right click on a feed container's title, the add-feed dialog
// and the proxy prompt filled by typing. The feeds come from a local HTTP server.

namespace {

using feeds::frmAddRSS;
using testing_support::WhenShown;

class FeedPaths : public ServedFeedTest {
public:
    FeedPaths() { serve("/news", numbered(2)); }
    using ServedFeedTest::c;
    using ServedFeedTest::document;
    using ServedFeedTest::f;
    using ServedFeedTest::list;
    using ServedFeedTest::pngOf;
    using ServedFeedTest::requestsFor;
    using ServedFeedTest::serve;
    using ServedFeedTest::server;
    using ServedFeedTest::settle;
    using testing_support::WorkspaceFixture::dataPath;
    using testing_support::WorkspaceFixture::fakes;
    using WorkspaceTest::main;
    using WorkspaceTest::records;
    using WorkspaceTest::state;

    // A click on the frame's RSS button and, in the menu it opens, on the item at path.
    void rssButtonCommand(const char *path)
    {
        menuinput::Chooser menus({QString::fromUtf8(path)});
        controlinput::click(main->PicRSSRefreshALL, 60, 60);
        ASSERT_EQ(menus.shown.size(), 1);
        EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown[0].toStdString();
    }
    // A point 5 pixels into headline i of container n, in twips of its list.
    QPointF headline(int n, int i)
    {
        const feeds::UserControl1 &lst = list(n);
        const feeds::TwipsBox canvas = lst.PicFeed();
        const feeds::HeadlineLine &line = lst.line(i);
        return {canvas.left + line.left + 75, canvas.top + line.top + 45};
    }
    void clickHeadline(int n, int i)
    {
        const QPointF p = headline(n, i);
        controlinput::move(list(n), p.x(), p.y());
        controlinput::click(list(n), p.x(), p.y());
    }
};

// A new feed container as its user makes it: the command by key or menu, then the address typed
// into the dialog after the "http://" it offers, and "Process" clicked.
class NewFeed : public FeedPaths,
                public ::testing::WithParamInterface<std::pair<const char *, const char *>> {};

TEST_P(NewFeed, TheTypedAddressBecomesAFeedContainer)
{
    const auto [what, menuPath] = GetParam();
    const QString address = server.url("/news");
    WhenShown<frmAddRSS> shown([&](frmAddRSS &d) {
        QWidget *box = d.txtRSS.widget();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, address.mid(int(qstrlen("http://"))));
        QTest::mouseClick(d.OKButton.widget(), Qt::LeftButton);
    });
    if (QLatin1String(what) == QLatin1String("RssButton"))
        ASSERT_NO_FATAL_FAILURE(rssButtonCommand(menuPath));
    else
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(
            *main, menuPath, Qt::ControlModifier | Qt::Key_E, 15000, 12000));
    ASSERT_TRUE(shown.finish());
    ASSERT_EQ(records.ContainerCount, 1);
    EXPECT_TRUE(c().records()[0].IsRSS);
    EXPECT_EQ(c().records()[0].CopyPath, address);
    ASSERT_TRUE(settle());
    EXPECT_EQ(list(0).lineText(0), "Headline 1");
}

INSTANTIATE_TEST_SUITE_P(
    Feed, NewFeed,
    ::testing::Values(std::pair<const char *, const char *>{"CtrlE", nullptr},
                      std::pair<const char *, const char *>{"NewMenu", "New > RSS News Feed"},
                      std::pair<const char *, const char *>{"SettingsMenu",
                                                            "Settings > RSS News Feeds > New..."},
                      std::pair<const char *, const char *>{"RssButton", "New..."}),
    [](const auto &info) { return std::string(info.param.first); });

// Several addresses collected in the dialog's list by typing and "Add", one taken out again by a
// click on it and "Remove", then "Process": the list becomes feed containers from its last entry.
TEST_F(FeedPaths, AddressesCollectedInTheListBecomeFeedContainers)
{
    serve("/two", numbered(1));
    serve("/three", numbered(1));
    QStringList listed;
    WhenShown<frmAddRSS> shown([&](frmAddRSS &d) {
        QWidget *box = d.txtRSS.widget();
        for (const char *path : {"/news", "/two", "/three"}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, server.url(QString::fromLatin1(path)));
            QTest::mouseClick(d.cmdAdd.widget(), Qt::LeftButton);
        }
        auto *list = static_cast<QListWidget *>(d.lstFeeds.widget());
        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseClick(d.cmdRemove.widget(), Qt::LeftButton);
        for (int i = 0; i < d.lstFeeds.ListCount(); ++i)
            listed << d.lstFeeds.List(i);
        QTest::mouseClick(d.OKButton.widget(), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(
        menuinput::workspaceCommand(*main, nullptr, Qt::ControlModifier | Qt::Key_E, 0, 0));
    ASSERT_TRUE(shown.finish());
    EXPECT_EQ(listed, QStringList({server.url("/two"), server.url("/three")}));
    ASSERT_EQ(records.ContainerCount, 2);
    EXPECT_EQ(c().records()[0].CopyPath, server.url("/three"));
    EXPECT_EQ(c().records()[1].CopyPath, server.url("/two"));
    EXPECT_TRUE(fakes.msgBox.calls().empty());
    ASSERT_TRUE(settle());
}

// One command of a feed container's menu: what comes before, the item clicked after a right
// click on the container's title, and what the user sees.
class FeedMenu;
struct FeedMenuRow {
    const char *what;
    const char *item;
    std::function<void(FeedMenu &)> before;
    std::function<void(FeedMenu &)> after;
};

class FeedMenu : public FeedPaths, public ::testing::WithParamInterface<FeedMenuRow> {
public:
    FeedMenu()
    {
        feed = addServed("/news");
        EXPECT_TRUE(settle());
    }
    int feed = -1;
};

const FeedMenuRow feedMenuRows[] = {
    {"Refresh", "Refresh...",
     [](auto &t) {
         t.serve("/news", t.document({{"Fresh news", "d", "http://a.ex/1"}}));
     },
     [](auto &t) {
         ASSERT_TRUE(t.settle());
         EXPECT_EQ(t.requestsFor("/news"), 2);
         EXPECT_EQ(t.list(t.feed).lineText(0), "Fresh news");
     }},
    {"GoToUrl", "Go to URL", nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.launcher.opened, QStringList{t.server.url("/news")}); }},
    {"CopyUrl", "Copy URL", nullptr,
     [](auto &t) { EXPECT_EQ(t.fakes.clipboard.text(), t.server.url("/news")); }},
    {"ResetIcon", "Reset icon",
     [](auto &t) {
         testhttp::Response icon;
         icon.body = t.pngOf({16, 16}, QColor(0, 160, 0));
         t.server.route("/favicon.ico", icon);
         t.c().setFaceFile(t.feed, QDir(t.dataPath()).filePath("picked.png"));
     },
     [](auto &t) {
         ASSERT_TRUE(t.settle());
         EXPECT_EQ(t.c().records()[t.feed].Icon, QDir(t.dataPath()).filePath("favicon.ico"));
     }},
    {"Detach", "Detach...", nullptr,
     [](auto &t) {
         EXPECT_FALSE(t.c().Group[t.feed].Visible());
         containers::frmContainer *window = t.c().detachedWindow(t.feed);
         ASSERT_NE(window, nullptr);
         auto &d = *static_cast<feeds::DetachedRSS *>(window->feedPart());
         ASSERT_TRUE(testing_support::waitFor([&] { return !d.refreshing(); }, 8000));
         EXPECT_EQ(d.LstRSS.lineText(0), "Headline 1");
     }},
};

std::string rowName(const ::testing::TestParamInfo<FeedMenuRow> &info)
{
    return info.param.what;
}

TEST_P(FeedMenu, ARightClickOnTheTitleAndAClickOnTheItem)
{
    const FeedMenuRow &row = GetParam();
    if (row.before) row.before(*this);
    menuinput::Chooser menus({row.item});
    menuinput::rightClick(c().lblName[feed], 300, 100);
    ASSERT_EQ(menus.shown.size(), 1);
    EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown[0].toStdString();
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Feed, FeedMenu, ::testing::ValuesIn(feedMenuRows), rowName);

// One command of the menu of the frame's RSS button, or its key: what comes before, and what
// the user sees after. The feed lists "Headline 1" and "Headline 2"; "Headline 2" is a recent
// search term, so that line is highlighted.
class RssButtonMenu;
struct RssButtonRow {
    const char *what;
    const char *item; // nullptr: the key on the workspace
    QKeyCombination key;
    std::function<void(RssButtonMenu &)> before;
    std::function<void(RssButtonMenu &)> after;
};

class RssButtonMenu : public FeedPaths, public ::testing::WithParamInterface<RssButtonRow> {
public:
    RssButtonMenu()
    {
        f().rememberSearch("Headline 2");
        feed = addServed("/news");
        EXPECT_TRUE(settle());
    }
    void unloadViewer()
    {
        if (TestAccess::viewer(f())) TestAccess::viewer(f())->Unload();
    }
    QString viewerHeading()
    {
        return TestAccess::viewer(f())->Web.toPlainText().section('\n', 0, 0);
    }
    int feed = -1;
    std::unique_ptr<testing_support::DialogWatch> dialog;
    QString seen, caption;
};

const RssButtonRow rssButtonRows[] = {
    {"RefreshAll",
     "Refresh all",
     {},
     [](auto &t) {
         t.serve("/news", t.document({{"Fresh news", "d", "http://a.ex/1"}}));
     },
     [](auto &t) {
         ASSERT_TRUE(t.settle());
         EXPECT_EQ(t.list(t.feed).lineText(0), "Fresh news");
     }},
    {"Search",
     "Search..",
     {},
     [](auto &t) {
         t.dialog = std::make_unique<WhenShown<feeds::frmRSSSearch>>([&t](auto &s) {
             QTest::keyClicks(s.txtSearch.widget(), "headline 1");
             t.caption = s.Caption();
             QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape);
         });
     },
     [](auto &t) {
         ASSERT_TRUE(t.dialog->finish());
         EXPECT_EQ(t.caption, "Results: 1");
         EXPECT_EQ(TestAccess::recentSearches(t.f()), (QStringList{"Headline 2", "headline 1"}));
     }},
    {"RecentTerm",
     "Recent search terms > Headline 2",
     {},
     [](auto &t) {
         t.dialog = std::make_unique<WhenShown<feeds::frmRSSSearch>>([&t](auto &s) {
             t.seen = s.txtSearch.Text();
             t.caption = s.Caption();
             s.Unload();
         });
     },
     [](auto &t) {
         ASSERT_TRUE(t.dialog->finish());
         EXPECT_EQ(t.seen, "Headline 2");
         EXPECT_EQ(t.caption, "Results: 1");
     }},
    {"ClearRecentList",
     "Recent search terms > Clear recent list",
     {},
     [](auto &t) { t.fakes.msgBox.answer(sys::vbYes); },
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Clear the Recent Search Terms list?");
         EXPECT_EQ(TestAccess::recentSearches(t.f()), QStringList{"[No recent search]"});
     }},
    {"HighlightOff",
     "Recent search terms > Highlight search terms",
     {},
     [](auto &t) { ASSERT_EQ(t.list(t.feed).lineText(1), "[Headline 2] Headline 2"); },
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuHighlightRSS.Checked);
         // The next refresh shows the line as it is.
         menuinput::workspaceCommand(*t.main, nullptr, QKeyCombination(Qt::Key_F11), 15000, 12000);
         ASSERT_TRUE(t.settle());
         EXPECT_EQ(t.list(t.feed).lineText(1), "Headline 2");
     }},
    {"Viewer",
     "Viewer",
     {},
     nullptr,
     [](auto &t) {
         ASSERT_NE(TestAccess::viewer(t.f()), nullptr);
         EXPECT_EQ(t.viewerHeading(), "1/2 Headline 1");
         t.unloadViewer();
     }},
    {"KeyF12", nullptr, QKeyCombination(Qt::Key_F12), nullptr,
     [](auto &t) {
         ASSERT_NE(TestAccess::viewer(t.f()), nullptr);
         EXPECT_EQ(t.viewerHeading(), "1/2 Headline 1");
         t.unloadViewer();
     }},
};

std::string rssButtonRowName(const ::testing::TestParamInfo<RssButtonRow> &info)
{
    return info.param.what;
}

TEST_P(RssButtonMenu, AClickOnTheButtonAndOnTheItemOrTheKey)
{
    const RssButtonRow &row = GetParam();
    if (row.before) {
        ASSERT_NO_FATAL_FAILURE(row.before(*this));
    }
    if (row.item) {
        ASSERT_NO_FATAL_FAILURE(rssButtonCommand(row.item));
    } else {
        ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, nullptr, row.key, 15000, 12000));
    }
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Feed, RssButtonMenu, ::testing::ValuesIn(rssButtonRows), rssButtonRowName);

// F11 refreshes every feed on the workspace; the caption is the workspace's own again after.
TEST_F(FeedPaths, F11RefreshesEveryFeed)
{
    serve("/other", numbered(1));
    const int a = addServed("/news");
    const int b = addServed("/other", 8000, 200);
    ASSERT_TRUE(settle());
    const QString caption = main->lblCaption.Caption();
    serve("/news", document({{"News again", "d", "http://a.ex/1"}}));
    serve("/other", document({{"Other again", "d", "http://a.ex/2"}}));
    menuinput::workspaceCommand(*main, nullptr, QKeyCombination(Qt::Key_F11), 15000, 12000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(list(a).lineText(0), "News again");
    EXPECT_EQ(list(b).lineText(0), "Other again");
    EXPECT_EQ(main->lblCaption.Caption(), caption);
}

// "Open directly on the site", chosen from the RSS button's menu: a click on a headline opens
// the article in the browser instead of the viewer; chosen again, the viewer is back.
TEST_F(FeedPaths, OpenDirectlyChosenFromTheMenuSendsAClickedHeadlineToTheBrowser)
{
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    const int saves = tempSaves;
    ASSERT_NO_FATAL_FAILURE(rssButtonCommand("Open directly on the site"));
    EXPECT_TRUE(main->mnuRSSOpenDirectly.Checked);
    EXPECT_EQ(tempSaves, saves + 1);
    clickHeadline(n, 0);
    EXPECT_EQ(fakes.launcher.opened, QStringList{"http://harbour.example/1"});
    EXPECT_EQ(TestAccess::viewer(f()), nullptr);

    ASSERT_NO_FATAL_FAILURE(rssButtonCommand("Open directly on the site"));
    EXPECT_FALSE(main->mnuRSSOpenDirectly.Checked);
    clickHeadline(n, 1);
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
    EXPECT_NE(TestAccess::viewer(f()), nullptr);
    if (TestAccess::viewer(f())) TestAccess::viewer(f())->Unload();
}

// "Proxy Server": the address typed into the prompt carries the next download; a blank answer
// removes it, and the download goes straight to the site again.
TEST_F(FeedPaths, AProxyTypedIntoThePromptCarriesTheNextRefresh)
{
    FormInputBox inputBox;
    sys::ScopedServices realBox{{.inputBox = &inputBox}};
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    const auto lastFeedRequest = [&] {
        const QList<testhttp::RecordedRequest> all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->requestLine.contains("/news")) return it->requestLine;
        return QByteArray();
    };
    const struct {
        const char *what;
        QString typed;
        bool checked;
        QByteArray requestLine;
    } steps[] = {
        {"typed", server.hostAndPort(), true, "GET " + server.url("/news").toUtf8() + " HTTP/1.1"},
        {"blank", QStringLiteral("  "), false, "GET /news HTTP/1.1"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        QString prompt;
        WhenShown<frmInput> typed([&](frmInput &in) {
            prompt = in.lblCaption.Caption();
            QWidget *box = in.txtInput.widget();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, s.typed);
            QTest::mouseClick(in.cmdOK.widget(), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(rssButtonCommand("Proxy Server"));
        ASSERT_TRUE(typed.finish());
        EXPECT_EQ(prompt, "Proxy Server:");
        EXPECT_EQ(main->mnuRSSSetProxy.Checked, s.checked);
        menuinput::Chooser menus({"Refresh..."});
        menuinput::rightClick(c().lblName[n], 300, 100);
        EXPECT_TRUE(menus.missed.isEmpty());
        ASSERT_TRUE(settle());
        EXPECT_EQ(lastFeedRequest(), s.requestLine);
        EXPECT_EQ(list(n).lineText(0), "Headline 1");
    }
}

// "Load on startup", chosen from the RSS button's menu, is kept, and the next start downloads
// the feeds.
TEST_F(FeedPaths, LoadOnStartupChosenFromTheMenuDownloadsTheFeedsAtTheNextStart)
{
    addServed("/news");
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(rssButtonCommand("Load on startup"));
    EXPECT_TRUE(main->mnuRSSLoadOnStartup.Checked);
    ws.setStore(store); // written to the data folder
    ASSERT_TRUE(main->SaveDesktop(false, false));

    const int before = requestsFor("/news");
    app::Workspace again;
    again.state().DataPath = dataPath();
    TestAccess::setOnlineCheck(again.feeds(), [] { return true; });
    again.main().Load();
    again.main().LoadSettings();
    EXPECT_TRUE(again.main().mnuRSSLoadOnStartup.Checked);
    EXPECT_TRUE(testing_support::waitFor(
        [&] {
            return !TestAccess::refreshChainRunning(again.feeds()) &&
                   !TestAccess::siteIconDownloading(again.feeds());
        },
        8000));
    EXPECT_EQ(requestsFor("/news"), before + 1);
    EXPECT_EQ(again.feeds().LstRSS(0).lineText(0), "Headline 1");
    ui::MdlHook::UnsubclassMainWindow();
    again.main().NoSave = true;
    again.main().Unload();
}

} // namespace
