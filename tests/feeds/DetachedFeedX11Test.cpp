#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "feeds/DetachedRSS.h"
#include "feeds/Feeds.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"
#include "support/http/TestHttpServer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using testing_support::kLoadedMachineMs;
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

// A feed container made as at start-up (its workspace reader empty), detached into a window of
// its own, under openbox, with the keys and the pointer of the X server.
class DetachedFeedX11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        wm = std::make_unique<testing_support::Openbox>();
        ASSERT_TRUE(wm->running()) << "openbox (Debian package) must be installed";
        ASSERT_TRUE(pointerTo({10, 1010}));

        testhttp::Response feed;
        feed.body = threeHeadlines();
        server.route("/news", feed);

        ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
        feeds::Feeds &f = ws.feeds();
        TestAccess::setOnlineCheck(f, [] { return true; });
        TestAccess::setFeedDeadline(f, std::chrono::milliseconds(3000));
        ws.state().Loading = true;
        QString url = server.url("/news");
        ASSERT_TRUE(f.AddRSS(url, -1));
        ws.state().Loading = false;
        const int n = ws.records().ContainerCount - 1;

        containers::Containers &c = ws.containers();
        c.DetachContainer(n, 9000, 4500);
        w = c.detachedWindow(n);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->widget(), kLoadedMachineMs));
        w->TimerHide.setEnabled(false);
        d = static_cast<feeds::DetachedRSS *>(w->feedPart());
    }
    void TearDown() override
    {
        if (w) ws.main().Unload();
    }
    int requests() const { return static_cast<int>(server.requests().size()); }
    QStringList lines() const
    {
        QStringList texts;
        for (int i = 0; i < d->LstRSS.lineCount(); ++i)
            if (d->LstRSS.line(i).visible) texts << d->LstRSS.lineText(i);
        return texts;
    }
    // A left click on the clock glyph; with a menu to work, its keys follow once it is up.
    void clickClock(const char *menuKeys = nullptr)
    {
        if (menuKeys) {
            QTimer::singleShot(400, [this, menuKeys] {
                keysSent.start();
                xdotool(QString::fromLatin1(menuKeys).split(' '));
            });
        }
        ASSERT_TRUE(pointerTo(middleOf(d->lblSetUpdateTime)));
        ASSERT_TRUE(xdotool({"click", "1"}));
    }
    // What the window shows around the clock glyph.
    QImage clockArea() const
    {
        QWidget *surface = d->lblSetUpdateTime.surface();
        return surface->grab(d->lblSetUpdateTime.pixelRect().adjusted(-2, -2, 4, 4)).toImage();
    }

    std::unique_ptr<testing_support::Openbox> wm;
    testhttp::TestHttpServer server;
    app::Workspace ws;
    containers::frmContainer *w = nullptr;
    feeds::DetachedRSS *d = nullptr;
    QElapsedTimer keysSent;
};

// The share of pixels that differ between two pictures of the same place.
double differingShare(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const int width = std::min(x.width(), y.width()), height = std::min(x.height(), y.height());
    int differing = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) ++differing;
    return width * height > 0 ? double(differing) / (width * height) : 0;
}

} // namespace

// A click in the window's list gives it the focus and F5 fetches the headlines; the refresh
// button fetches them again; the clock glyph's menu, worked with the keys, turns the automatic
// refresh on.
TEST_F(DetachedFeedX11, F5TheRefreshButtonAndTheClockMenuWorkWithRealInput)
{
    const QStringList headlines{"Headline 1", "Headline 2", "Headline 3"};

    // The empty part of the list, below its placeholder line.
    ASSERT_TRUE(pointerTo(onScreen(d->LstRSS.viewport(), {0, 40})));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor([&] { return w->widget()->isActiveWindow(); }, kLoadedMachineMs));
    ASSERT_TRUE(xdotool({"key", "F5"}));
    EXPECT_TRUE(waitFor([&] { return lines() == headlines && !d->refreshing(); }, kLoadedMachineMs))
        << lines().join('|').toStdString();
    EXPECT_EQ(requests(), 1);

    ASSERT_TRUE(pointerTo(middleOf(d->lblRSSRefresh)));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(waitFor([&] { return requests() == 2 && !d->refreshing(); }, kLoadedMachineMs));
    EXPECT_EQ(lines(), headlines);

    // The menu is up while the click is handled: its third item is chosen with the keys.
    clickClock("key Down Down Down Return");
    EXPECT_TRUE(waitFor([&] { return d->autoRefreshOn(); }, kLoadedMachineMs));
    EXPECT_EQ(d->RefreshInterval, 5);
}

// The clock glyph shows plainly whether the automatic refresh is on, and the minutes of the
// chosen interval count from the choice, not from the minute the timer was already in.
TEST_F(DetachedFeedX11, TheClockShowsTheAutomaticRefreshAndItsMinutesCountFromTheChoice)
{
    const QImage off = clockArea();
    // A shorter minute, well under way when the choice comes.
    constexpr int Minute = 20000;
    d->TimerRefreshRSS.setInterval(Minute);
    QTest::qWait(1500);

    clickClock("key Down Down Down Return");
    ASSERT_TRUE(waitFor([&] { return d->autoRefreshOn(); }, kLoadedMachineMs));
    EXPECT_GE(d->TimerRefreshRSS.remainingTime(), Minute - keysSent.elapsed() - 100)
        << "the first minute counts from the choice";
    EXPECT_TRUE(waitFor([&] { return differingShare(off, clockArea()) > 0.3; }, kLoadedMachineMs))
        << "on and off look plainly different";

    clickClock();
    ASSERT_TRUE(waitFor([&] { return !d->autoRefreshOn(); }, kLoadedMachineMs));
    EXPECT_TRUE(waitFor([&] { return differingShare(off, clockArea()) == 0.0; }, kLoadedMachineMs))
        << "off looks as it did before";
}
