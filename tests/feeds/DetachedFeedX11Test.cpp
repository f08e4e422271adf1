#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "feeds/DetachedRSS.h"
#include "feeds/Feeds.h"
#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"
#include "support/http/TestHttpServer.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

QByteArray threeHeadlines()
{
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Harbour</title>";
    for (int i = 1; i <= 3; ++i)
        xml += "<item><title>Headline " + QByteArray::number(i) +
               "</title><link>http://harbour.example/</link></item>";
    return xml + "</channel></rss>";
}

// The middle of a control's widget on the screen, in pixels.
QPoint onScreen(const QWidget *w, QPoint offset = {})
{
    return w->mapToGlobal(w->rect().center() + offset);
}

// The middle of a control on the screen (a label has no widget of its own).
QPoint middleOf(const forms::Control &c)
{
    const QRect r = c.pixelRect();
    return c.mapToGlobal(QPoint(r.width() / 2, r.height() / 2));
}

} // namespace

// Under a window manager, with the keys and the pointer of the X server: a click in the
// window's list gives it the focus and F5 fetches the headlines; the refresh button fetches
// them again; the clock glyph's menu, worked with the keys, turns the automatic refresh on.
TEST(DetachedFeedX11, F5TheRefreshButtonAndTheClockMenuWorkWithRealInput)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({10, 1010}));

    testhttp::TestHttpServer server;
    testhttp::Response feed;
    feed.body = threeHeadlines();
    server.route("/news", feed);
    auto requests = [&] { return server.requests().size(); };

    app::Workspace ws;
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    feeds::Feeds &f = ws.feeds();
    f.setOnlineCheck([] { return true; });
    f.setFeedDeadline(std::chrono::milliseconds(3000));
    // Made as at start-up: the workspace's reader stays empty.
    ws.state().Loading = true;
    QString url = server.url("/news");
    ASSERT_TRUE(f.AddRSS(url, -1));
    ws.state().Loading = false;
    const int n = ws.state().ContainerCount - 1;

    containers::Containers &c = ws.containers();
    c.DetachContainer(n, 9000, 4500);
    containers::frmContainer *w = c.detachedWindow(n);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->widget()));
    w->TimerHide.setEnabled(false);
    feeds::DetachedRSS &d = *w->feedPart();
    auto lines = [&] {
        QStringList texts;
        for (int i = 0; i < d.LstRSS.lineCount(); ++i)
            if (d.LstRSS.line(i).visible) texts << d.LstRSS.lineText(i);
        return texts;
    };
    const QStringList headlines{"Headline 1", "Headline 2", "Headline 3"};

    // The empty part of the list, below its placeholder line.
    ASSERT_TRUE(pointerTo(onScreen(d.LstRSS.viewport(), {0, 40})));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor([&] { return w->widget()->isActiveWindow(); }, 3000));
    ASSERT_TRUE(xdotool({"key", "F5"}));
    EXPECT_TRUE(waitFor([&] { return lines() == headlines && !d.refreshing(); }, 5000))
        << lines().join('|').toStdString();
    EXPECT_EQ(requests(), 1);

    ASSERT_TRUE(pointerTo(middleOf(d.lblRSSRefresh)));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(waitFor([&] { return requests() == 2 && !d.refreshing(); }, 5000));
    EXPECT_EQ(lines(), headlines);

    // The menu is up while the click is handled: its third item is chosen with the keys.
    QTimer::singleShot(400, [] { xdotool({"key", "Down", "Down", "Down", "Return"}); });
    ASSERT_TRUE(pointerTo(middleOf(d.lblSetUpdateTime)));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(waitFor([&] { return d.autoRefreshOn(); }, 5000));
    EXPECT_EQ(d.RefreshInterval, 5);

    ws.main().Unload();
}
