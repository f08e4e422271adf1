#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "feeds/FeedTest.h"
#include "feeds/Feeds.h"
#include "feeds/frmRSSView.h"
#include "rss/clsReader.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Session.h"
#include "support/X11Windows.h"
#include "support/http/TestHttpServer.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// The feed viewer on a real X server under openbox, opened by F12 on a fresh data folder and
// used by clicks where its buttons show.

namespace {

// The feed documents the feed tests serve.
struct FeedDocuments : FeedTest {
    using FeedTest::numbered;
};

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;
using testing_support::X11Session;

QString heading(const feeds::frmRSSView &viewer)
{
    return viewer.Web.toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

// At its first opening every button of the bottom row lies where the layout puts it, so a
// click on "<", ">" and Close at their places on the screen reaches them.
TEST(ViewerX11, ItsButtonsTakeClicksWhereTheyShowAtTheFirstOpening)
{
    X11Session session;
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(session.ready()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(session.start());
    app::Workspace &ws = session.ws();
    ws.options().set(workspace::Option::AddNewToolbar, false);

    testhttp::TestHttpServer server;
    testhttp::Response response;
    response.body = FeedDocuments::numbered(3);
    server.route(QStringLiteral("/harbour.rss"), response);
    ws.state().LastClickX = 600;
    ws.state().LastClickY = 600;
    QString url = server.url(QStringLiteral("/harbour.rss"));
    ASSERT_TRUE(ws.feeds().AddRSS(url, -1));
    ASSERT_TRUE(waitFor(
        [&] {
            const rss::clsReader *r = ws.feeds().reader(0);
            return r && r->Count() == 3 && !ws.feeds().downloading(0);
        },
        kLoadedMachineMs));

    ASSERT_TRUE(session.clickBackground(600, 4500));
    ASSERT_TRUE(testing_support::key(QStringLiteral("F12")));
    ASSERT_TRUE(waitFor(
        [&] { return TestAccess::viewer(ws.feeds()) && TestAccess::viewer(ws.feeds())->Visible(); },
        kLoadedMachineMs));
    feeds::frmRSSView &viewer = *TestAccess::viewer(ws.feeds());
    ASSERT_TRUE(waitFor([&] { return testing_support::x11::stackPosition(viewer.widget()) >= 0; },
                        kLoadedMachineMs));
    EXPECT_EQ(heading(viewer), "1/3 Headline 1");

    auto clickOn = [&](const forms::CommandButton &button) {
        return testing_support::clickAt(
            X11Session::screenAt(button, button.Width() / 2, button.Height() / 2));
    };
    ASSERT_TRUE(clickOn(viewer.cmdNext));
    EXPECT_TRUE(waitFor([&] { return heading(viewer) == "2/3 Headline 2"; }, kLoadedMachineMs))
        << heading(viewer).toStdString();
    ASSERT_TRUE(clickOn(viewer.cmdBack));
    ASSERT_TRUE(clickOn(viewer.cmdBack));
    EXPECT_TRUE(waitFor([&] { return heading(viewer) == "3/3 Headline 3"; }, kLoadedMachineMs))
        << heading(viewer).toStdString();
    ASSERT_TRUE(clickOn(viewer.cmdClose));
    EXPECT_TRUE(
        waitFor([&] { return TestAccess::viewer(ws.feeds()) == nullptr; }, kLoadedMachineMs));
}
