#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "feeds/Feeds.h"
#include "feeds/UserControl1.h"
#include "feeds/frmAddRSS.h"
#include "support/ProgramX11Test.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/WhenShown.h"
#include "support/X11Person.h"
#include "support/http/TestHttpServer.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// A feed container made with the keys alone, right after the start, under a window manager:
// Ctrl+E, the address typed into the dialog, Enter; then F11 refreshes it.

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pressKeys;
using testing_support::typeText;
using testing_support::waitFor;

QByteArray feed(const QByteArray &title)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Harbour</title><item>"
           "<title>" +
           title + "</title><link>http://harbour.example/1</link></item></channel></rss>";
}

class FeedPathsX11 : public ProgramX11Test {
protected:
    void serve(const QByteArray &title)
    {
        testhttp::Response r;
        r.body = feed(title);
        r.headers.append({QByteArray("Content-Type"), QByteArray("application/rss+xml")});
        server.route("/news", r);
    }
    testhttp::TestHttpServer server;
};

} // namespace

TEST_F(FeedPathsX11, CtrlETheTypedAddressAndEnterMakeAFeedThatF11Refreshes)
{
    serve("Headline 1");
    auto ws = start();
    app::frmMain &main = ws->main();
    main.TimerHide.setEnabled(false);
    TestAccess::setOnlineCheck(ws->feeds(), [] { return true; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    // The window manager has given the new window the keys.
    ASSERT_TRUE(
        waitFor([&] { return QApplication::activeWindow() == main.widget(); }, kLoadedMachineMs));

    // The dialog is modal: what is typed into it happens inside its own loop. The offered
    // "http://" is selected when the box gets the keys: the typed address takes its place.
    testing_support::WhenShown<feeds::frmAddRSS> typed(
        [&](feeds::frmAddRSS &) {
            typeText(server.url("/news"));
            pressKeys(QStringLiteral("Return"));
        },
        testing_support::kLoadedMachineMs, testing_support::Showing::Active);
    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+e")));
    ASSERT_TRUE(typed.finish()) << "the add-feed dialog did not come up with the keys";
    ASSERT_TRUE(waitFor([&] { return ws->records().ContainerCount == 1; }, kLoadedMachineMs));
    EXPECT_EQ(ws->containers().records()[0].CopyPath, server.url("/news"));
    feeds::UserControl1 &list = ws->feeds().LstRSS(0);
    EXPECT_TRUE(waitFor([&] { return list.lineText(0) == "Headline 1"; }, kLoadedMachineMs))
        << list.lineText(0).toStdString();

    serve("Headline 2");
    ASSERT_TRUE(waitFor([&] { return main.widget()->isActiveWindow(); }, kLoadedMachineMs))
        << "the workspace did not get the keys back";
    ASSERT_TRUE(pressKeys(QStringLiteral("F11")));
    EXPECT_TRUE(waitFor([&] { return list.lineText(0) == "Headline 2"; }, kLoadedMachineMs))
        << list.lineText(0).toStdString();

    main.NoSave = true;
    main.Unload();
}
