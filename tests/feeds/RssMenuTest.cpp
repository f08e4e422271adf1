/*
 * Checks the feed menu commands and feed container behaviour through the main window against a
 * local test server. It covers setting and clearing the proxy, copying or opening the feed
 * address, and the frame's feed button. It also covers the age label acting as the container body,
 * and containers surviving a save and a restart. The fixture serves two headlines, adds one feed
 * container, waits for its download and makes it current, so menu commands act on it. Fake input
 * boxes, clipboard, launcher and popup menus record what each command did.
 */
#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "support/ControlInput.h"
#include "support/WaitFor.h"
#include "ui/MdlHook.h"

namespace {

class RssMenu : public ServedFeedTest {
protected:
    RssMenu()
    {
        serve("/news", numbered(2));
        feed = addServed("/news");
        settle();
        state.CurrentContainer = feed;
    }
    int feed;
};

TEST_F(RssMenu, ABlankProxyRemovesItCancelKeepsIt)
{
    struct Step {
        const char *what;
        std::optional<QString> answer;
        QString proxy;
        bool checked;
        bool written;
    };
    // A typed proxy is kept as typed, leading space included. Cancel changes and writes nothing,
    // and an all-space answer removes the proxy and unchecks the item.
    const Step steps[] = {
        {"typed", QStringLiteral(" proxy.example:3128"), " proxy.example:3128", true, true},
        {"cancelled", std::nullopt, " proxy.example:3128", true, false},
        {"blank", QStringLiteral("   "), "", false, true},
        {"typed again", QStringLiteral("proxy.example:8080"), "proxy.example:8080", true, true},
    };
    // tempSaves counts settings writes, and the expected count grows only on the steps marked as
    // written.
    int saves = tempSaves;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.answer)
            fakes.inputBox.answer(*s.answer);
        else
            fakes.inputBox.cancel();
        main->mnuRSSSetProxy.Click();
        EXPECT_EQ(f().settings().ProxyServer, s.proxy);
        EXPECT_EQ(main->mnuRSSSetProxy.Checked, s.checked);
        if (s.written) ++saves;
        EXPECT_EQ(tempSaves, saves);
        EXPECT_TRUE(main->TimerHide.Enabled());
    }
    ASSERT_FALSE(fakes.inputBox.prompts.isEmpty());
    EXPECT_EQ(fakes.inputBox.prompts.first(), "Proxy Server:");
}

TEST_F(RssMenu, EachDownloadGoesThroughTheProxyOfTheMoment)
{
    // The feed's request line, from the requests made after `from`.
    const auto feedRequest = [&](qsizetype from) {
        const QList<testhttp::RecordedRequest> all = server.requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (all[i].requestLine.contains("/news")) return all[i].requestLine;
        return QByteArray();
    };
    // With the test server as the proxy, the request line carries the absolute address, as HTTP
    // sends to a proxy. Without a proxy, it carries only the path.
    f().setProxyServer(server.hostAndPort());
    qsizetype before = server.requests().size();
    f().RefreshRSS(slotOf(feed), feed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(feedRequest(before), "GET " + server.url("/news").toUtf8() + " HTTP/1.1");

    f().setProxyServer(QString());
    before = server.requests().size();
    f().RefreshRSS(slotOf(feed), feed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(feedRequest(before), "GET /news HTTP/1.1");
}

TEST_F(RssMenu, TheAddressGoesToTheClipboardOrTheBrowser)
{
    main->mnuRSSCopyURL.Click();
    EXPECT_EQ(fakes.clipboard.text(), server.url("/news"));
    main->mnuRSSOpenWebsite.Click();
    EXPECT_EQ(fakes.launcher.opened, QStringList({server.url("/news")}));

    // A feed whose address is no web address is not handed on.
    const int other = addFeed("ftp://files.example/feed.xml", 8000, 200, true);
    ASSERT_TRUE(settle());
    state.CurrentContainer = other;
    main->mnuRSSOpenWebsite.Click();
    // The launcher still holds only the first address.
    EXPECT_EQ(fakes.launcher.opened.size(), 1);
}

TEST_F(RssMenu, TheFramesRssButtonOffersTheMenuWithRefreshAllFirst)
{
    // Clicking the frame's feed button pops up the feed menu with Refresh all as its default item.
    controlinput::click(main->PicRSSRefreshALL, 60, 60);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuRSSNewsFeeds");
    EXPECT_EQ(fakes.popupMenus.popups[0].defaultItem, "mnuRSSRefreshAll");
}

TEST_F(RssMenu, TheAgeLabelActsAsTheContainersBody)
{
    forms::Label &age = TestAccess::lblRSSLastUpdate(f(), slotOf(feed));
    // Pressing the age label suspends the shrink-back, as a press on the body does.
    controlinput::press(age, 30, 30);
    EXPECT_TRUE(ws.containers().shrinkBackSuspended());
    c().picShrink_MouseDown(feed, 1, 0, 1, 1); // shrunk
    c().picShrink_MouseDown(feed, 1, 0, 1, 1); // and opened again, as by hovering
    state.ExpandedContainer = feed;
    // The double-click goes straight to the label's surface, 3 pixels inside its rect.
    controlinput::sendMouse(age.surface(), QEvent::MouseButtonDblClick,
                            age.pixelRect().topLeft() + QPoint(3, 3), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(TestAccess::isShrunk(c(), feed)) << "a double-click shrinks it back";
}

// A data folder with feed containers comes back with its feeds; with "Load on startup" each
// feed downloads at the end of the start, one after the other.
TEST_F(RssMenu, FeedContainersSurviveASaveAndARestart)
{
    serve("/second", numbered(3));
    const int second = addServed("/second", 8000, 200);
    ASSERT_TRUE(settle());
    c().setName(feed, "Harbour news");
    c().setColors(second, 0x336699, 0x00FFFF);
    ws.options().set(workspace::Option::RSSLoadOnStartup, true);
    // Setting the store sends the save to the data folder that the second workspace reads.
    ws.setStore(store); // written to the data folder
    ASSERT_TRUE(main->SaveDesktop(false, false));

    const int requestsBefore = int(server.requests().size());
    app::Workspace again;
    again.state().DataPath = dataPath();
    // The restarted workspace is forced online so its start-up downloads can run.
    TestAccess::setOnlineCheck(again.feeds(), [] { return true; });
    again.main().Load();
    again.main().LoadSettings();
    feeds::Feeds &f2 = again.feeds();
    containers::Containers &c2 = again.containers();
    ASSERT_EQ(again.records().ContainerCount, 2);
    // Each container keeps its feed flag and maps to the feed of the same index, and that list
    // points back to it.
    for (int i : {0, 1}) {
        EXPECT_TRUE(c2.records()[i].IsRSS);
        EXPECT_EQ(c2.records()[i].FeedIndex, i);
        EXPECT_EQ(f2.LstRSS(i).GroupIndex(), i);
    }
    EXPECT_EQ(c2.records()[0].CopyPath, server.url("/news"));
    EXPECT_EQ(c2.lblName[0].Caption(), "Harbour news");
    // The saved back colour returns as the list's back colour, and the fore colour as the age
    // label's.
    EXPECT_EQ(f2.LstRSS(1).UCBackBackColor(), 0x336699);
    EXPECT_EQ(TestAccess::lblRSSLastUpdate(f2, 1).ForeColor(), 0x00FFFF);
    // This waits up to 8000 for the start-up refresh chain and the site icon download to end. At
    // least two new requests must have been made.
    EXPECT_TRUE(testing_support::waitFor(
        [&] {
            return !TestAccess::refreshChainRunning(f2) && !TestAccess::siteIconDownloading(f2);
        },
        8000));
    EXPECT_EQ(int(server.requests().size()) - requestsBefore >= 2, true);
    EXPECT_EQ(f2.LstRSS(1).lineText(0), "Headline 1");
    // The second workspace's main window is unhooked and NoSave is set before it unloads.
    ui::MdlHook::UnsubclassMainWindow();
    again.main().NoSave = true;
    again.main().Unload();
}

} // namespace
