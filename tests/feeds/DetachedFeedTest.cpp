/*
 * Tests the feed part of a container detached into a window of its own, driving it through keys,
 * clicks, wheel events and direct timer ticks against headlines served over HTTP. Each test adds a
 * served feed, calls detach to get the window's DetachedRSS, then checks the list's visible lines,
 * the age and refresh labels, and the request count seen by the server. The window keeps its own
 * reader, separate from the workspace's reader for the same address. Most tests add the feed with
 * state.Loading set so that only the window's F5, click or timer causes a fetch.
 */
#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "containers/frmContainer.h"
#include "core/feeds/LastUpdateText.h"
#include "feeds/DetachedRSS.h"
#include "feeds/Glyphs.h"
#include "support/ControlInput.h"
#include "support/WaitFor.h"
#include "ui/MdlHook.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

using feeds::DetachedRSS;
using feeds::UserControl1;

// The single line a freshly detached list shows before anything has been fetched.
const QString Placeholder = QStringLiteral("Click to download headlines [F5]");

class DetachedFeed : public ServedFeedTest {
protected:
    // Leaves Loading off by default; tests that need the workspace's reader to stay empty turn it
    // on only around addServed.
    DetachedFeed() { state.Loading = false; }

    // Feed container n in a window of its own; its feed part.
    DetachedRSS &detach(int n)
    {
        // Detaches at a position of 3000, 3000; the window is then looked up and kept in window
        // for tests that move the pointer over its border.
        c().DetachContainer(n, 3000, 3000);
        containers::frmContainer *w = c().detachedWindow(n);
        EXPECT_NE(w, nullptr);
        window = w;
        // The cast relies on feedPart of a detached feed container being a DetachedRSS.
        return *static_cast<DetachedRSS *>(w->feedPart());
    }
    QStringList lines(const UserControl1 &l)
    {
        // Only visible lines are collected, so lines the list keeps hidden never reach a
        // comparison.
        QStringList texts;
        for (int i = 0; i < l.lineCount(); ++i)
            if (l.line(i).visible) texts << l.lineText(i);
        return texts;
    }
    bool idle(DetachedRSS &d, int ms = 8000)
    {
        // Polls until the window's refresh has finished; false after ms milliseconds, which
        // callers turn into a failed assertion.
        return testing_support::waitFor([&] { return !d.refreshing(); }, ms);
    }
    // Where line i of a list lies, in twips of the list.
    QPointF lineCentre(const UserControl1 &l, int i)
    {
        // 60 twips in from the line's left edge and halfway down its height, so the point lies
        // inside the line's text.
        return {l.line(i).left + 60, l.line(i).top + l.line(i).height / 2};
    }
    // Keys go to the list's viewport, where the window receives its F5.
    void key(DetachedRSS &d, Qt::Key k) { QTest::keyClick(d.LstRSS.viewport(), k); }

    // Set by detach, or directly by a test that detaches at its own position.
    containers::frmContainer *window = nullptr;
};

// Start-up style adding leaves nothing to show, so the window waits with the placeholder until F5,
// then fetches into its own reader.
TEST_F(DetachedFeed, AFreshWindowWaitsForF5AndThenListsItsOwnCopyOfTheFeed)
{
    serve("/news", numbered(3));
    state.Loading = true; // made as at start-up: the workspace's reader stays empty
    const int n = addServed("/news");
    state.Loading = false;
    DetachedRSS &d = detach(n);

    UserControl1 &l = d.LstRSS;
    // Before F5 only the placeholder is visible and the server has seen no request.
    EXPECT_EQ(lines(l), QStringList{Placeholder});
    EXPECT_EQ(l.ForeColor(0), 0x8000);
    EXPECT_EQ(l.GroupIndex(), -1);
    EXPECT_EQ(l.FrmContainerInstance(), &d);
    EXPECT_EQ(d.DetachedFeed.FeedURL(), reader(n).FeedURL());
    // Same address but a different reader object: the window fetches into DetachedFeed, so
    // reader(n) stays at 0 items below.
    EXPECT_NE(&d.DetachedFeed, &reader(n));
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), "Last Update");
    EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Refresh);
    EXPECT_EQ(d.lblRSSRefresh.ToolTipText(), "Refresh");
    EXPECT_EQ(d.lblSetUpdateTime.ToolTipText(), "Auto-Refresh");
    EXPECT_FALSE(d.autoRefreshOn());
    // The minute timer runs even with automatic refresh off; it only counts then.
    EXPECT_TRUE(d.TimerRefreshRSS.Enabled());
    EXPECT_EQ(d.TimerRefreshRSS.Interval(), 60000);
    EXPECT_EQ(requestsFor("/news"), 0);
    EXPECT_EQ(l.Left(), 80);
    EXPECT_EQ(l.Top(), 360);

    // Right after F5, both the list and the age label show "Loading..." and the refresh glyph
    // turns Busy until idle.
    key(d, Qt::Key_F5);
    EXPECT_EQ(lines(l), QStringList{"Loading..."});
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), "Loading...");
    EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Busy);
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(lines(l), QStringList({"Headline 1", "Headline 2", "Headline 3"}));
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), feeds::lastUpdateText(fakes.clock.current));
    // LastUpdateText keeps the caption so it can be restored after the label shows other text.
    EXPECT_EQ(d.LastUpdateText, d.lblRSSLastUpdate.Caption());
    EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Refresh);
    EXPECT_EQ(reader(n).Count(), 0) << "the workspace's reader is left alone";
    EXPECT_EQ(requestsFor("/news"), 1);

    // The pointer on the window's body tells the age; on the label, the time again.
    fakes.clock.current = fakes.clock.current.addSecs(180);
    // The record gives the window's size; a point 500 twips left of its right edge and 100 up from
    // its bottom lands on GroupBorder.
    const containers::ContainerInfo &r = c().records()[n];
    controlinput::move(window->GroupBorder, r.OldWidth - 500, r.OldHeight - 100);
    // The clock was advanced 180 seconds, so the age reads 3 minutes.
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), "Last Update 3 minutes ago");
    controlinput::move(d.lblRSSLastUpdate, 10, 10);
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), d.LastUpdateText);
}

// Here the workspace's reader already holds 50 items, so detaching starts a fetch by itself.
TEST_F(DetachedFeed, AWindowOfAFeedWithHeadlinesFetchesAtOnceAndShowsAtMost31)
{
    serve("/news", numbered(50));
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    // settle lets the workspace's own fetch finish first; that is the first of the two requests
    // counted below.
    ASSERT_EQ(reader(n).Count(), 50);
    DetachedRSS &d = detach(n);
    EXPECT_TRUE(d.refreshing());
    EXPECT_EQ(lines(d.LstRSS), QStringList{"Loading..."});
    // An automatic fetch leaves the refresh glyph as it is; only a press turns it Busy.
    EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Refresh) << "no button was pressed";
    ASSERT_TRUE(idle(d));
    // 50 headlines fetched, 31 visible lines: the list shows at most 31 while the reader holds all
    // 50.
    EXPECT_EQ(lines(d.LstRSS).size(), 31);
    EXPECT_EQ(d.DetachedFeed.Count(), 50);
    EXPECT_EQ(requestsFor("/news"), 2);
}

// Whatever comes back, the window shows the four red lines and "Loading Failed", keeps its
// earlier update time, and can be refreshed again.
TEST_F(DetachedFeed, HostileOrMissingFeedsLeaveTheErrorLinesAndAWindowReadyToRefresh)
{
    // Entity a holds 10 characters and each of b to k holds ten references to the one before, so
    // &k; would expand to 10 to the eleventh power characters.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">";
    for (char e = 'b'; e <= 'k'; ++e)
        laughs += QByteArray("<!ENTITY ") + e + " \"" +
                  (QByteArray("&") + char(e - 1) + ";").repeated(10) + "\">";
    laughs += "]><rss version=\"2.0\"><channel><title>&k;</title><item><title>&k;</title>"
              "</item></channel></rss>";
    QByteArray deep = "<?xml version=\"1.0\"?><rss><channel><item><title>";
    // Every x becomes an opening <b>, giving 20000 unclosed nested elements inside the title.
    deep += QByteArray(20000, 'x').replace("x", "<b>") + "</title></item></channel></rss>";
    struct Case {
        const char *what;
        int status;
        QByteArray body;
    };
    // Each case replaces the route's answer; the list must end with ErrorLines whatever the status
    // or body.
    const Case cases[] = {
        {"not found", 404, "gone"},
        {"an HTML page", 200, "<html><body><p>Not a feed</p></body></html>"},
        {"entity amplification", 200, laughs},
        {"cut off", 200, "<?xml version=\"1.0\"?><rss><channel><item><title>Half"},
        {"nesting without end", 200, deep},
        {"binary noise", 200, QByteArray(5000, '\xff')},
    };
    serve("/good", numbered(2));
    state.Loading = true;
    const int n = addServed("/good");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    // The time of the one good fetch; failed refreshes must not overwrite it.
    const QString earlier = d.LastUpdateText;
    ASSERT_FALSE(earlier.isEmpty());

    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        testhttp::Response r;
        r.status = k.status;
        r.body = k.body;
        server.route("/good", r);
        // Advancing the clock a minute per case makes a changed LastUpdateText visible if a
        // failure wrote one.
        fakes.clock.current = fakes.clock.current.addSecs(60);
        key(d, Qt::Key_F5);
        ASSERT_TRUE(idle(d));
        EXPECT_EQ(lines(d.LstRSS), ErrorLines);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.LstRSS.ForeColor(i), 255);
        EXPECT_EQ(d.lblRSSLastUpdate.Caption(), "Loading Failed");
        EXPECT_EQ(d.LastUpdateText, earlier);
        EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Refresh);
    }

    // Refreshing over the error lines: line 0 keeps its text, only the label says "Loading...".
    serve("/good", numbered(2), 300);
    key(d, Qt::Key_F5);
    EXPECT_EQ(lines(d.LstRSS), ErrorLines);
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), "Loading...");
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(lines(d.LstRSS), QStringList({"Headline 1", "Headline 2"}));
}

// A 400 ms delay keeps the first refresh running while the second click and F5 arrive.
TEST_F(DetachedFeed, TheRefreshButtonRefusesASecondPressWhileItsRefreshRuns)
{
    serve("/slow", numbered(2), 400);
    state.Loading = true;
    const int n = addServed("/slow");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    // A right click must start nothing: no request and no refresh running.
    controlinput::click(d.lblRSSRefresh, 30, 30, Qt::RightButton);
    EXPECT_EQ(requestsFor("/slow"), 0) << "only the left button refreshes";
    EXPECT_FALSE(d.refreshing());

    controlinput::click(d.lblRSSRefresh, 30, 30);
    EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Busy);
    // Both this click and the F5 below come during the running refresh, so the server sees only
    // one request in all.
    controlinput::click(d.lblRSSRefresh, 30, 30);
    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(d.lblRSSRefresh.Caption(), feeds::glyph::Refresh);
    EXPECT_EQ(requestsFor("/slow"), 1);
    EXPECT_EQ(lines(d.LstRSS), QStringList({"Headline 1", "Headline 2"}));
}

// The clock glyph: a left click offers the menu when the automatic refresh is off and turns
// it off without a menu when it is on; the count restarts with each choice.
TEST_F(DetachedFeed, TheAutomaticRefreshComesEveryChosenNumberOfMinutes)
{
    serve("/news", numbered(2));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    // Installs a hook that runs while the popup is shown: it checks the three captions and clicks
    // item, then clears the hook so later clicks see no menu handler.
    auto choose = [&](forms::MenuItem &item) {
        fakes.popupMenus.whileShown = [&](forms::MenuItem &menu) {
            QStringList captions;
            for (forms::MenuItem *child : menu.children())
                captions << child->Caption;
            EXPECT_EQ(captions, QStringList({"30 Minutes", "10 Minutes", "5 Minutes"}));
            item.Click();
        };
        controlinput::click(d.lblSetUpdateTime, 30, 30);
        fakes.popupMenus.whileShown = nullptr;
    };
    // Ticks of the minute timer; the requests the window made meanwhile.
    auto ticks = [&](int count) {
        const int before = requestsFor("/news");
        for (int i = 0; i < count; ++i) {
            // Calls the minute handler directly instead of waiting a real minute; idle lets any
            // fetch it started finish before the next tick.
            d.TimerRefreshRSS_Timer();
            EXPECT_TRUE(idle(d));
        }
        return requestsFor("/news") - before;
    };

    // With automatic refresh off, twelve ticks bring no request.
    EXPECT_EQ(ticks(12), 0) << "off at first: the timer only counts";
    // A right click on the clock glyph shows no menu.
    controlinput::click(d.lblSetUpdateTime, 30, 30, Qt::RightButton);
    EXPECT_TRUE(fakes.popupMenus.popups.empty());

    choose(d.mnu5);
    ASSERT_EQ(fakes.popupMenus.popups.size(), 1u);
    EXPECT_EQ(fakes.popupMenus.popups[0].menu, "mnuRefreshRSS");
    EXPECT_TRUE(d.autoRefreshOn());
    EXPECT_EQ(d.RefreshInterval, 5);
    // With 5 chosen, ticks one to four fetch nothing and the fifth does; five more give exactly
    // one more.
    EXPECT_EQ(ticks(4), 0);
    EXPECT_EQ(ticks(1), 1) << "five full minutes after the choice";
    EXPECT_EQ(ticks(5), 1);
    EXPECT_EQ(lines(d.LstRSS), QStringList({"Headline 1", "Headline 2"}));

    // Three minutes into the next five, 10 is chosen: its count starts again.
    EXPECT_EQ(ticks(3), 0);
    controlinput::click(d.lblSetUpdateTime, 30, 30);
    EXPECT_FALSE(d.autoRefreshOn());
    // Turning it off also stops the minute timer; choosing an interval enables it again.
    EXPECT_FALSE(d.TimerRefreshRSS.Enabled());
    EXPECT_EQ(fakes.popupMenus.popups.size(), 1u) << "turning it off shows no menu";
    choose(d.mnu10);
    EXPECT_TRUE(d.TimerRefreshRSS.Enabled());
    EXPECT_EQ(ticks(9), 0);
    EXPECT_EQ(ticks(1), 1);
    controlinput::click(d.lblSetUpdateTime, 30, 30);
    choose(d.mnu30);
    // Three menus in all: the choices of 5, 10 and 30; the two clicks that turned it off showed
    // none.
    EXPECT_EQ(fakes.popupMenus.popups.size(), 3u);
    EXPECT_EQ(d.RefreshInterval, 30);
    EXPECT_EQ(ticks(29), 0);
    EXPECT_EQ(ticks(1), 1);
}

// A 500 ms delay keeps the pressed refresh busy while five ticks arrive.
TEST_F(DetachedFeed, TheAutomaticRefreshSkipsATurnWhileTheButtonIsBusy)
{
    serve("/slow", numbered(2), 500);
    state.Loading = true;
    const int n = addServed("/slow");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    d.SetRefreshInterval(5);
    controlinput::click(d.lblRSSRefresh, 30, 30);
    for (int i = 0; i < 5; ++i)
        d.TimerRefreshRSS_Timer();
    // The fifth tick reaches the interval while the button is busy; the count goes back to 0 and
    // no second request is made.
    EXPECT_EQ(d.RefreshMinuteCount, 0);
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(requestsFor("/slow"), 1);
}

TEST_F(DetachedFeed, ThePlaceholderLineAsksForTheHeadlines)
{
    serve("/news", numbered(3));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    // Clicking the placeholder line, after moving onto it, starts the same fetch as F5.
    const QPointF p = lineCentre(d.LstRSS, 0);
    controlinput::move(d.LstRSS, p.x(), p.y());
    controlinput::click(d.LstRSS, p.x(), p.y());
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(lines(d.LstRSS), QStringList({"Headline 1", "Headline 2", "Headline 3"}));
}

// In the window a click opens the browser and marks the line read, a right click offers no
// menu, and pointing shows the start of the description in the age label.
TEST_F(DetachedFeed, PointingAndClickingInTheWindowsList)
{
    const QString longText = QString(80, QLatin1Char('w'));
    // Each item gives a title, a description and a link; the markup in the first title and
    // description is dropped in the list and the age label.
    serve("/news", document({{"Ferry <b>late</b>", "<p>" + longText + "</p>", "http://h.example/1"},
                             {"Pier closed", "", "http://h.example/2"},
                             {"Tide", "x", "javascript:alert(1)"}}));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    UserControl1 &l = d.LstRSS;
    ASSERT_EQ(lines(l), QStringList({"Ferry late", "Pier closed", "Tide"}));

    QPointF p = lineCentre(l, 0);
    controlinput::move(l, p.x(), p.y());
    // Pointing at a line shows the first 50 characters of its description followed by "...".
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), longText.left(50) + "...");
    EXPECT_FALSE(f().PicFeedTip.Visible()) << "no preview box for a detached list";
    controlinput::move(d.lblRSSLastUpdate, 10, 10);
    EXPECT_EQ(d.lblRSSLastUpdate.Caption(), d.LastUpdateText);

    controlinput::move(l, p.x(), p.y());
    // The pointer is moved onto the line again before each click, as the click is taken at the
    // pointed line.
    controlinput::click(l, p.x(), p.y(), Qt::RightButton);
    EXPECT_TRUE(fakes.popupMenus.popups.empty());
    controlinput::move(l, p.x(), p.y());
    controlinput::click(l, p.x(), p.y());
    EXPECT_EQ(fakes.launcher.opened, QStringList({"http://h.example/1"}));
    // The clicked line changes colour as read, and the workspace's viewer stays unopened.
    EXPECT_EQ(l.ForeColor(0), 0xC0C0C0);
    EXPECT_EQ(TestAccess::viewer(f()), nullptr) << "the viewer is the workspace's";

    p = lineCentre(l, 2);
    controlinput::move(l, p.x(), p.y());
    controlinput::click(l, p.x(), p.y());
    // The third item's link is not a web address, so nothing is opened and the list of opened
    // addresses keeps one entry.
    EXPECT_EQ(fakes.launcher.opened.size(), 1) << "only web addresses are opened";

    // The next refresh keeps the read mark; the workspace list knows nothing of it.
    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    // After a refresh the read line keeps its colour and the unread line has f().noteTextColor().
    EXPECT_EQ(l.ForeColor(0), 0xC0C0C0);
    EXPECT_EQ(l.ForeColor(1), f().noteTextColor());
}

// Opening a headline puts the window away at its edge, as starting a shortcut of the window
// does; a press on the list's empty area brings the docked window out again.
TEST_F(DetachedFeed, OpeningAHeadlinePutsTheWindowAwayAndAPressOnTheListBringsItOut)
{
    serve("/news", document({{"Ferry", "", "http://h.example/1"}}));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    // Detached at 1000 twips left of 19200, so its right part lies beyond the screen edge.
    c().DetachContainer(n, 19200 - 1000, 3000); // its right part beyond the screen
    window = c().detachedWindow(n);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->feedPart(), nullptr);
    DetachedRSS &d = *static_cast<DetachedRSS *>(window->feedPart());
    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    UserControl1 &l = d.LstRSS;
    ASSERT_EQ(lines(l), QStringList({"Ferry"}));

    const QPointF p = lineCentre(l, 0);
    controlinput::move(l, p.x(), p.y());
    controlinput::click(l, p.x(), p.y());
    EXPECT_EQ(fakes.launcher.opened, QStringList({"http://h.example/1"}));
    // Docking leaves 120 twips of the window left of 19200.
    EXPECT_EQ(window->Left(), 19200 - 120) << "docked at once, without sliding";
    ASSERT_TRUE(main->IsWindowDocked(*window));

    // 600 twips below the centre of the only headline lies the list's empty area.
    controlinput::press(l, p.x(), p.y() + 600); // below the one headline
    // Pressing there slides the window out until its left edge is Width minus 200 twips left of
    // 19200.
    EXPECT_EQ(window->Left(), 19200 - window->Width() + 200) << "out of the edge";
}

TEST_F(DetachedFeed, RecentSearchTermsAreHighlightedInTheWindow)
{
    serve("/news", document({{"Ferry late", "d", "http://h.example/1"},
                             {"Pier closed", "storm at the pier", "http://h.example/2"}}));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    // A remembered term plus the HighlightRSS option makes the matching line get a bracketed
    // prefix and a different colour.
    f().rememberSearch("pier");
    ws.options().set(workspace::Option::HighlightRSS, true);
    DetachedRSS &d = detach(n);
    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    EXPECT_EQ(lines(d.LstRSS), QStringList({"Ferry late", "[pier] Pier closed"}));
    EXPECT_EQ(d.LstRSS.ForeColor(1), 255);
}

TEST_F(DetachedFeed, TheWheelScrollsTheWindowsListWithinItsRange)
{
    // Thirty headlines and one of 300 characters: 31 lines, enough for a vertical bar at this
    // height and wide enough for a horizontal one.
    std::vector<Item> items;
    for (int i = 1; i <= 30; ++i)
        items.push_back({QStringLiteral("Headline %1").arg(i), "d", "http://h.example/"});
    items.push_back({QString(300, QLatin1Char('w')), "d", "http://h.example/"});
    serve("/news", document(items));
    state.Loading = true;
    const int n = addServed("/news");
    state.Loading = false;
    // Setting the stored height to 3000 before detaching makes the window small enough that the
    // lines overflow.
    ws.records().containers.edit(n)->OldHeight = 3000;
    DetachedRSS &d = detach(n);
    UserControl1 &l = d.LstRSS;
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *target = l.viewport();
        const QPointF local(5, 5);
        // The wheel event carries angle as its angle delta; marking it spontaneous and sending it
        // through qApp->notify delivers it as if it came from the system.
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
    };
    // The placeholder alone: the bar is off and ignores the wheel.
    ASSERT_FALSE(l.VScrollEnabled());
    const int before = l.VScrollVal();
    wheel(QPoint(0, -120));
    EXPECT_EQ(l.VScrollVal(), before);

    key(d, Qt::Key_F5);
    ASSERT_TRUE(idle(d));
    ASSERT_TRUE(l.VScrollEnabled());
    ASSERT_TRUE(l.HScrollEnabled());
    const int large = l.VScrollLargeChange();
    // A positive vertical angle is upward: at the top the value stays at VScrollMin.
    wheel(QPoint(0, 120));
    EXPECT_EQ(l.VScrollVal(), l.VScrollMin()) << "up at the top stays there";
    wheel(QPoint(0, -120));
    // One downward notch of -120 moves by exactly one large change.
    EXPECT_EQ(l.VScrollVal(), large);
    wheel(QPoint(0, -120), Qt::ControlModifier);
    EXPECT_EQ(l.VScrollVal(), 2 * large) << "Ctrl scrolls too: no zoom in a detached window";
    // Forty more notches go well past the end; the value stops at VScrollMax.
    for (int i = 0; i < 40; ++i)
        wheel(QPoint(0, -120));
    EXPECT_EQ(l.VScrollVal(), l.VScrollMax());

    // Tilting: left at the start stays there, right moves on.
    wheel(QPoint(120, 0));
    EXPECT_EQ(l.HScrollVal(), l.HScrollMin());
    wheel(QPoint(-120, 0));
    // One right tilt moves by a large change, unless the maximum comes first.
    EXPECT_EQ(l.HScrollVal(), std::min(l.HScrollMin() + l.HScrollLargeChange(), l.HScrollMax()));
}

TEST_F(DetachedFeed, ClosingTheWindowDuringADownloadDropsTheAnswer)
{
    serve("/slow", numbered(2), 300);
    state.Loading = true;
    const int n = addServed("/slow");
    state.Loading = false;
    DetachedRSS &d = detach(n);
    key(d, Qt::Key_F5);
    ASSERT_TRUE(d.refreshing());
    // Attaching during the 300 ms fetch stops the refresh, disables the timer and shows the
    // container in the workspace again.
    window->mnuAttach_Click();
    EXPECT_FALSE(d.refreshing());
    EXPECT_FALSE(d.TimerRefreshRSS.Enabled());
    EXPECT_TRUE(c().Group[n].Visible());
    // Waiting 500 ms lets the delayed answer arrive; the window's reader must still hold no items
    // and the list stays at "Loading...".
    QTest::qWait(500);
    EXPECT_EQ(d.DetachedFeed.Count(), 0);
    EXPECT_EQ(lines(d.LstRSS), QStringList{"Loading..."});
}

} // namespace
