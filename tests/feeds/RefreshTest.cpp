/*
 * Drives feed downloads end to end through the main window against a local test server. The paths
 * covered are adding feed containers, the refresh button, Refresh all, Refresh selected, F5, and
 * deleting a container mid-download. Each test serves a document under a path, adds a container
 * for it, and waits with settle() until downloads end. It then reads the visible list lines, the
 * age label and the busy state. The fakes for message boxes, popup menus and the clock take their
 * answers before the action that asks for them. Timers sample state during downloads to show the
 * event loop keeps turning.
 */
#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "app/frmMain.h"
#include "core/feeds/LastUpdateText.h"
#include "feeds/Glyphs.h"
#include "feeds/frmRSSSearch.h"
#include "support/ControlInput.h"
#include "support/WhenShown.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

using feeds::UserControl1;

class Refresh : public ServedFeedTest {
protected:
    // Only lines marked visible are collected, in list order.
    QStringList lines(int container)
    {
        QStringList texts;
        for (int i = 0; i < list(container).lineCount(); ++i)
            if (list(container).line(i).visible) texts << list(container).lineText(i);
        return texts;
    }
    int slotAge(int container) { return slotOf(container); }
    QString age(int container)
    {
        // The age label is looked up by the container's feed slot, not by the container index.
        return TestAccess::lblRSSLastUpdate(f(), slotOf(container)).Caption();
    }
    // The refresh button pressed on the container, as a real click.
    void pressRefresh(int container)
    {
        // Focusing the container makes the refresh button act on this feed. The click then goes
        // through the label's real mouse handling.
        f().setFocusedRSSGroup(container);
        f().ShowRSSRefresh();
        f().ShowRSSRefresh();
        controlinput::click(f().lblRSSRefresh, 30, 30);
    }
};

TEST_F(Refresh, ANewFeedContainerDownloadsItsFeedWithoutHoldingTheWindow)
{
    serve("/news", numbered(50));
    const int n = addServed("/news");
    ASSERT_GE(n, 0);
    // Adding the container starts its download and returns before it ends, so the feed is still
    // busy and its name bold.
    EXPECT_TRUE(f().RSSBusy());
    EXPECT_TRUE(c().lblName[n].FontBold()) << "selected while it loads";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(c().lblName[n].FontBold());
    // 50 headlines are served, and the list shows only the first 31.
    ASSERT_EQ(lines(n).size(), 31) << "a list shows at most 31 headlines";
    EXPECT_EQ(lines(n).first(), "Headline 1");
    EXPECT_EQ(c().lblName[n].Caption(), "Harbour") << "an untitled container takes the channel's";
    // The age label and the reader's LastUpdate both hold the text for the fake clock's current
    // time.
    EXPECT_EQ(age(n), feeds::lastUpdateText(fakes.clock.current));
    EXPECT_EQ(reader(n).LastUpdate(), age(n));
    EXPECT_EQ(list(n).FeedReaderIndex(), slotOf(n));

    // A title the user gave stays.
    c().setName(n, "My harbour");
    pressRefresh(n);
    ASSERT_TRUE(settle());
    EXPECT_EQ(c().lblName[n].Caption(), "My harbour");
    // There are two requests: one from adding the container and one from the press.
    EXPECT_EQ(requestsFor("/news"), 2);
}

// Every way a download can fail leaves the error lines, "Loading Failed" on a refresh, nothing
// busy, and a feed that can be refreshed again.
TEST_F(Refresh, EveryFailureLeavesTheFeedReadyForTheNextRefresh)
{
    struct Case {
        const char *what;
        std::function<QString()> address;
        std::function<void()> before;
    };
    // Each case makes the first download fail differently. A missing path, a page that is not a
    // feed, a server silent past a 300 ms deadline, an offline check, a non-web scheme and an
    // unusable proxy are covered.
    const Case cases[] = {
        {"not found", [&] { return server.url("/missing"); }, {}},
        {"an HTML page",
         [&] {
             testhttp::Response r;
             r.body = "<html><body><p>Not a feed</p></body></html>";
             server.route("/page", r);
             return server.url("/page");
         },
         {}},
        {"no answer in time",
         [&] {
             testhttp::Response r;
             r.silent = true;
             server.route("/silent", r);
             TestAccess::setFeedDeadline(f(), std::chrono::milliseconds(300));
             return server.url("/silent");
         },
         {}},
        {"no connection", [&] { return server.url("/news"); },
         [&] { TestAccess::setOnlineCheck(f(), [] { return false; }); }},
        {"not a web address", [] { return QStringLiteral("ftp://files.example/f"); }, {}},
        {"an unusable proxy", [&] { return server.url("/news"); },
         [&] { f().setProxyServer("socks5://proxy.example:1080"); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Settings a case may change are reset first, so no case inherits another's offline check,
        // deadline or proxy.
        TestAccess::setOnlineCheck(f(), [] { return true; });
        TestAccess::setFeedDeadline(f(), std::chrono::milliseconds(3000));
        f().setProxyServer(QString());
        serve("/news", numbered(3));
        if (k.before) k.before();
        // The address is built after the before hook, so the case's route and settings are in
        // place when the container is added.
        const int n = addFeed(k.address(), 600, 200, true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(lines(n), ErrorLines) << "the first download";
        // A failed first download must not leave the loading text. Only a refresh writes Loading
        // Failed.
        EXPECT_NE(age(n), "Loading...");

        pressRefresh(n);
        ASSERT_TRUE(settle());
        EXPECT_EQ(age(n), "Loading Failed");
        EXPECT_EQ(lines(n), ErrorLines);
        // Each of the first four error lines takes colour 255.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list(n).ForeColor(i), 255);
        EXPECT_FALSE(f().RSSBusy());
        EXPECT_FALSE(c().lblName[n].FontBold());
        EXPECT_EQ(f().lblRSSRefresh.Caption(), feeds::glyph::Refresh);
        // Nothing blocks the next attempt.
        f().RefreshRSS(slotOf(n), n);
        // Right after the new refresh, the feed may be loading, still downloading or already
        // failed, depending on how fast the case fails. Any of these shows that nothing blocked
        // it.
        EXPECT_TRUE(age(n) == "Loading..." || f().downloading(slotOf(n)) ||
                    age(n) == "Loading Failed");
        ASSERT_TRUE(settle());
        // Deleting the container makes the next case start without it.
        c().DeleteContainer(n);
    }
}

TEST_F(Refresh, ASecondPressWhileLoadingStartsNoSecondDownload)
{
    // The delayed answer keeps the first press's download running when the second click lands.
    serve("/slow", numbered(2), 400);
    const int n = addServed("/slow");
    ASSERT_TRUE(settle());
    pressRefresh(n);
    EXPECT_EQ(f().lblRSSRefresh.Caption(), feeds::glyph::Busy);
    EXPECT_EQ(age(n), "Loading...");
    controlinput::click(f().lblRSSRefresh, 30, 30);
    ASSERT_TRUE(settle());
    // There are two requests: the add and the first press. The second click adds none.
    EXPECT_EQ(requestsFor("/slow"), 2);
    EXPECT_EQ(f().lblRSSRefresh.Caption(), feeds::glyph::Refresh);
}

// The refresh of all feeds goes one feed after the other; a slow one holds neither the window
// nor the feeds after it.
TEST_F(Refresh, RefreshAllKeepsTheWindowResponsiveAndFinishesEveryFeed)
{
    serve("/a", numbered(2));
    serve("/slow", numbered(3), 1200);
    serve("/c", numbered(4));
    state.Loading = true; // made as at start-up: nothing downloaded yet
    const int a = addServed("/a", 600, 200);
    const int slow = addServed("/slow", 6000, 200);
    const int cc = addServed("/c", 12000, 200);
    state.Loading = false;
    ASSERT_EQ(lines(a), QStringList({"Click to download headlines [F5]"}));

    // The ticker counts event-loop turns every 10 ms. The watch samples the title bar while the
    // slow feed downloads.
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(10);
    QString captionWhileSlow;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f().downloading(slotOf(slow))) captionWhileSlow = main->lblCaption.Caption();
    });
    watch.start(50);
    QElapsedTimer clock;
    clock.start();
    main->mnuRSSRefreshAll.Click();
    // The hide timer stays off while the chain runs and is back on at its end.
    EXPECT_FALSE(main->TimerHide.Enabled()) << "the workspace stays while feeds load";
    ASSERT_TRUE(settle(10000));
    const qint64 ms = clock.elapsed();

    EXPECT_EQ(lines(a).size(), 2);
    EXPECT_EQ(lines(slow).size(), 3);
    EXPECT_EQ(lines(cc).size(), 4);
    // Sampled while the slow second feed downloads, the title shows its place among the three
    // feeds.
    EXPECT_EQ(captionWhileSlow, "Container [2/3]") << "a feed takes its title when it is filled";
    EXPECT_EQ(main->lblCaption.Caption(), "Quillfern v2.4.09b");
    EXPECT_TRUE(main->TimerHide.Enabled());
    // The event loop kept turning while the slow feed was awaited.
    EXPECT_GT(turns, int(ms / 10 / 3));
}

// Deleting a feed container while its feed loads drops the download: the answer never fills
// the deleted feed, so the search does not find it, and Refresh all goes on with the next.
TEST_F(Refresh, DeletingAFeedContainerWhileItsFeedLoadsDropsTheDownload)
{
    serve("/slow", document({{"Ferry timetable", "boats", "http://a.example/1"}}), 600);
    serve("/c", numbered(2));
    state.Loading = true;
    const int slow = addServed("/slow", 600, 200);
    const int cc = addServed("/c", 6000, 200);
    state.Loading = false;
    main->mnuRSSRefreshAll.Click();
    ASSERT_TRUE(f().downloading(slotOf(slow)));

    // Deletion goes through the right-click menu. The popup hook clicks Delete while the menu is
    // shown, and the message box answers yes.
    fakes.msgBox.answer(sys::vbYes);
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { main->mnuLinkDelete.Click(); };
    controlinput::click(c().lblName[slow], 300, 100, Qt::RightButton);
    fakes.popupMenus.whileShown = nullptr;
    ASSERT_EQ(fakes.msgBox.lastText(), "Delete Selected Containers?");
    ASSERT_FALSE(c().Group[slow].Visible());
    EXPECT_FALSE(f().downloading(slotOf(slow)));

    ASSERT_TRUE(settle(10000));
    // The wait outlasts the slow answer's 600 delay, so a late answer would have had time to fill
    // the deleted reader.
    QTest::qWait(800); // past the time the deleted feed's answer comes
    EXPECT_EQ(reader(slow).Count(), 0);
    EXPECT_EQ(lines(cc).size(), 2) << "Refresh all went on";
    EXPECT_FALSE(f().RSSBusy());
    QString results;
    // The handler runs when Ctrl+S shows the search form. It types the term, reads the result
    // count from the caption and closes with Escape.
    const testing_support::WhenShown<feeds::frmRSSSearch> search([&](feeds::frmRSSSearch &s) {
        QTest::keyClicks(s.txtSearch.widget(), "ferry");
        results = s.Caption();
        QTest::keyClick(s.txtSearch.widget(), Qt::Key_Escape);
    });
    QTest::keyClick(main->widget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(results, "Results: 0");
}

// After a feed container is deleted while its feed refreshes, each new feed container's age
// label reads as on a fresh workspace while its first download runs: not the deleted one's.
TEST_F(Refresh, AFeedContainerDeletedWhileItRefreshesLeavesNewOnesTheirOwnAge)
{
    serve("/first", numbered(2));
    const int first = addServed("/first");
    ASSERT_TRUE(settle());
    // The feed is served again with a 2000 delay, so the refresh is still loading when the
    // container is deleted.
    serve("/first", numbered(2), 2000);
    pressRefresh(first);
    ASSERT_EQ(age(first), "Loading...");
    fakes.msgBox.answer(sys::vbYes);
    fakes.popupMenus.whileShown = [&](forms::MenuItem &) { main->mnuLinkDelete.Click(); };
    controlinput::click(c().lblName[first], 300, 100, Qt::RightButton);
    fakes.popupMenus.whileShown = nullptr;
    ASSERT_FALSE(c().Group[first].Visible());

    serve("/next", numbered(2), 2000);
    const int one = addServed("/next", 6000, 200);
    const int two = addServed("/next", 12000, 200);
    ASSERT_TRUE(f().downloading(slotOf(one)));
    ASSERT_TRUE(f().downloading(slotOf(two)));
    // While their first downloads run, the new containers show the plain label of a fresh
    // workspace, not the deleted container's loading text.
    EXPECT_EQ(age(one), "Last Update");
    EXPECT_EQ(age(two), "Last Update");
    ASSERT_TRUE(settle(30000));
    EXPECT_EQ(age(one), feeds::lastUpdateText(fakes.clock.current));
    EXPECT_EQ(age(two), feeds::lastUpdateText(fakes.clock.current));
}

TEST_F(Refresh, RefreshOfTheSelectionTakesOnlyItsFeeds)
{
    serve("/a", numbered(2));
    // A plain, non-feed container is made the selection while the feed is the current container.
    const int plain = add(9000, 9000);
    TestAccess::groupName_LostFocus(c(), plain);
    state.Loading = true;
    const int a = addServed("/a", 600, 200);
    state.Loading = false;
    c().SelectGroup(plain);
    state.CurrentContainer = a;
    QString caption;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f().RSSBusy()) caption = main->lblCaption.Caption();
    });
    watch.start(5);
    // The delay keeps the feed busy long enough for the 5 ms watch to see the caption.
    serve("/a", numbered(2), 300);
    main->mnuRSSRefreshSelected.Click();
    EXPECT_FALSE(c().lblName[plain].FontBold());
    ASSERT_TRUE(settle());
    // The count reads 1 of 1, so only the current feed was refreshed and the plain container added
    // nothing.
    EXPECT_EQ(caption, "Container [1/1]");
    EXPECT_EQ(lines(a).size(), 2);
}

// Refresh all at start-up tells its progress on the splash while the splash is up, and in the
// title bar otherwise.
TEST_F(Refresh, RefreshAllTellsItsProgressOnTheSplashWhileItIsUp)
{
    serve("/a", numbered(2));
    state.Loading = true;
    const int a = addServed("/a", 600, 200);
    state.Loading = false;
    struct Case {
        const char *name;
        bool splashUp;
    };
    for (const Case &t : {Case{"splash up", true}, Case{"no splash", false}}) {
        SCOPED_TRACE(t.name);
        if (t.splashUp) ws.splash().showSplash();
        // The load label is cleared so the no-splash case can see that nothing was written to it.
        ws.splash().lblLoad.setCaption(QString());
        const QString title = main->lblCaption.Caption();
        const QString progress = c().records()[a].Name + " [1/1]";
        main->mnuRSSRefreshAll.Click();
        // With the splash up, progress goes to its load label and the title keeps its text.
        // Without it, the title shows the progress.
        EXPECT_EQ(ws.splash().lblLoad.Caption(), t.splashUp ? progress : "");
        EXPECT_EQ(main->lblCaption.Caption(), t.splashUp ? title : progress);
        ASSERT_TRUE(settle());
        EXPECT_EQ(lines(a).size(), 2);
        // The splash is unloaded so the next case runs without one.
        if (t.splashUp) ws.splash().Unload();
    }
}

TEST_F(Refresh, ReadMarksAndHighlightsComeBackWithEveryRefresh)
{
    // The remembered search becomes the first recent item and the term that tags matching lines.
    f().rememberSearch("apple");
    ASSERT_EQ(main->mnuRSSSearchItem[0].Caption, "apple");
    serve("/news", document({{"Pineapple prices", "fruit", "http://a.example/1"},
                             {"Markets", "apple harvest", "http://a.example/2"},
                             {"<i>Quiet</i> harbour &amp; bay", "calm", "http://a.example/3"},
                             {"Plain", "plain", "http://a.example/4"}}));
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    // A match in the title or description adds the bracketed term as a prefix and colour 255. The
    // term apple also matches inside Pineapple.
    EXPECT_EQ(lines(n).at(0), "[apple] Pineapple prices");
    EXPECT_EQ(list(n).ForeColor(0), 255);
    EXPECT_EQ(lines(n).at(1), "[apple] Markets") << "a description holding the term counts";
    EXPECT_EQ(lines(n).at(2), "Quiet harbour & bay") << "feed text is shown as plain text";

    // Lines opened are read after the next refresh: the tagged one, and one with markup.
    ws.options().set(workspace::Option::RSSOpenDirectly, true);
    // With open-directly on, OpenFeed marks lines read. After the refresh, read lines turn
    // 0xC0C0C0 without a tag, and unread lines take the note colour.
    list(n).OpenFeed(0, false);
    list(n).OpenFeed(2, false);
    f().RefreshRSS(slotOf(n), n);
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(n).at(0), "Pineapple prices");
    EXPECT_EQ(list(n).ForeColor(0), 0xC0C0C0);
    EXPECT_EQ(list(n).ForeColor(2), 0xC0C0C0);
    EXPECT_EQ(list(n).ForeColor(3), c().txtNote[0].ForeColor());

    // Highlighting off: no tags, read marks still.
    ws.options().set(workspace::Option::HighlightRSS, false);
    f().RefreshRSS(slotOf(n), n);
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(n).at(1), "Markets");
    EXPECT_EQ(list(n).ForeColor(0), 0xC0C0C0);
}

TEST_F(Refresh, ThePlaceholderOfAnEmptyRecentListIsNoSearchTerm)
{
    // The placeholder for an empty recent list is not used as a term, so a line holding that text
    // is neither tagged nor coloured.
    ASSERT_EQ(main->mnuRSSSearchItem[0].Caption, "[No recent search]");
    serve("/news", document({{"Nothing for [no recent search] here", "d", "http://a.example/1"}}));
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(n).at(0), "Nothing for [no recent search] here");
    EXPECT_EQ(list(n).ForeColor(0), c().txtNote[0].ForeColor());
}

TEST_F(Refresh, F5RefreshesTheFeedInFocusAndTheAgeShowsInTheTooltip)
{
    serve("/news", numbered(2));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    forms::Label &ageLabel = TestAccess::lblRSSLastUpdate(f(), slotOf(n));
    // Hovering the age label sets its tooltip. Before any download it reads not available.
    controlinput::move(ageLabel, 30, 30);
    EXPECT_EQ(ageLabel.ToolTipText(), "Last Update: [not available]");

    f().setFocusedRSSGroup(n);
    // F1 + 4 is the F5 key code, sent through the main form's key handler with no shift state.
    int key = forms::vk::F1 + 4;
    main->Form_KeyDown(key, 0);
    EXPECT_TRUE(f().downloading(slotOf(n)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(lines(n).size(), 2);
    controlinput::move(ageLabel, 40, 30);
    EXPECT_EQ(ageLabel.ToolTipText(), "Last Update 0 minutes ago");
}

} // namespace
