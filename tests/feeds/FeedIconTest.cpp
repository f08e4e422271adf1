/*
 * Checks how a feed container gets its face, and which pictures the viewer shows. The face can be
 * the site's /favicon.ico, fetched from the local test server and drawn under a badge. It falls
 * back to the program's rss.ico when the site offers nothing usable. A face picked by hand stays
 * until the reset menu item is used. The FeedIcon fixture copies the program's two icons into the
 * program folder and serves a two-item feed at /news. serveIcon replaces the /favicon.ico route,
 * so each call decides what the next icon download receives. Each test adds a container, waits in
 * settle() for downloads to end, then reads the record's Icon path or pixels of the shrunk face.
 */
#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "feeds/frmRSSView.h"
#include "platform/forms/Globals.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

class FeedIcon : public ServedFeedTest {
protected:
    FeedIcon()
    {
        // The program's own icons beside the program.
        for (const char *name : {"rss.ico", "rss-small.ico"}) {
            QFile from(QDir(qEnvironmentVariable("QUILLFERN_BIN_DIR")).filePath(name));
            // EXPECT rather than ASSERT, so a missing icon is reported by name and the loop still
            // copies the other one.
            EXPECT_TRUE(from.open(QIODevice::ReadOnly)) << name;
            writeProgramFile(QString::fromLatin1(name), from.readAll());
        }
        serve("/news", numbered(2));
    }
    void serveIcon(const QByteArray &body, int status = 200)
    {
        testhttp::Response r;
        r.status = status;
        r.body = body;
        server.route("/favicon.ico", r);
    }
    // face(n) is the Icon path kept in record n. facePixel decodes the shrunk face of container n
    // so colours can be checked at given points.
    QString face(int n) { return c().records()[n].Icon; }
    QColor facePixel(int n, int x, int y)
    {
        return c().shrunkFaces()[n].Image().toImage().pixelColor(x, y);
    }
};

TEST_F(FeedIcon, TheFaceIsTheSitesIconWithTheBadge)
{
    serveIcon(pngOf({32, 32}, QColor(0, 200, 0)));
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    EXPECT_EQ(face(n), QDir(dataPath()).filePath("favicon.ico"));
    EXPECT_EQ(facePixel(n, 4, 4), QColor(0, 200, 0));
    // (4, 4) lies outside the badge drawn from (16, 16) and (24, 24) lies inside it. Green at the
    // first point and not green at the second show that both the site's icon and the badge were
    // drawn.
    EXPECT_NE(facePixel(n, 24, 24), QColor(0, 200, 0)) << "the badge lies over it at (16, 16)";
    EXPECT_EQ(requestsFor("/favicon.ico"), 1);
}

// A site without an icon, or whose icon is too big, too large or no image at all, shows the
// program's feed icon, and the next fill tries the site again.
TEST_F(FeedIcon, WithoutAUsableSiteIconTheProgramsFeedIconStandsIn)
{
    struct Case {
        const char *what;
        QByteArray body;
        int status;
    };
    // Each row fails the site icon a different way: a 404, an HTML body, a 4000×10 PNG, and 9 <<
    // 20 = 9,437,184 bytes of 'x'.
    const Case cases[] = {
        {"no icon", QByteArray(), 404},
        {"a page instead of an icon", "<html><body>home</body></html>", 200},
        {"an image too large to be an icon", pngOf({4000, 10}, Qt::red), 200},
        {"past the download's byte cap", QByteArray(9 << 20, 'x'), 200},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        serveIcon(k.body, k.status);
        const int n = addServed("/news");
        ASSERT_TRUE(settle());
        EXPECT_EQ(face(n), QDir(programPath()).filePath("rss.ico"));
        // A rejected download must leave no favicon.ico in the data folder. Deleting the container
        // afterwards lets the next case start fresh against its own /favicon.ico route.
        EXPECT_FALSE(QFileInfo::exists(QDir(dataPath()).filePath("favicon.ico")));
        c().DeleteContainer(n);
    }
}

TEST_F(FeedIcon, AnHttpsFeedAsksTheSameHostOverHttp)
{
    serveIcon(pngOf({16, 16}, Qt::blue));
    // A 500 ms deadline makes the https download, which has no TLS server behind it, give up
    // quickly so settle() does not wait long.
    TestAccess::setFeedDeadline(f(), std::chrono::milliseconds(500));
    QString host = server.hostAndPort();
    QString icon = "https://" + host + "/feed";
    const int n = addFeed(icon, 600, 200, true); // the download fails (no TLS here): no fill
    ASSERT_TRUE(settle());
    // With no fill, the icon fetch is started by hand with the https address. A single
    // /favicon.ico request reaching this plain-HTTP server, as the last request, shows that the
    // host and port were kept and the scheme became http.
    f().AddRSSShrinkIcon(icon, n);
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsFor("/favicon.ico"), 1);
    EXPECT_EQ(server.requests().last().target, "/favicon.ico");
}

TEST_F(FeedIcon, APickedFaceStaysUntilReset)
{
    serveIcon(pngOf({32, 32}, QColor(0, 200, 0)));
    const int n = addServed("/news");
    ASSERT_TRUE(settle());
    const QString picked = QDir(programPath()).filePath("rss-small.ico");
    QString path = picked;
    c().AddShrinkIcon(path, n);
    // The refresh after picking must leave the picked face in place rather than fetch the site's
    // icon over it.
    f().RefreshRSS(slotOf(n), n);
    ASSERT_TRUE(settle());
    EXPECT_EQ(face(n), picked);

    // The reset menu item acts on state.CurrentContainer, so it is pointed at n first. The reset
    // brings back the site's favicon.ico with its green pixels.
    state.CurrentContainer = n;
    main->mnuRSSResetIcon.Click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(face(n), QDir(dataPath()).filePath("favicon.ico"));
    EXPECT_EQ(facePixel(n, 4, 4), QColor(0, 200, 0));
}

// --- the viewer's pictures: fetched through the same bounded downloader, shown only when they
// decode as pictures of a sensible size; nothing local is read.

class ViewerPictures : public ServedFeedTest {};

TEST_F(ViewerPictures, OnlyWebPicturesThatDecodeAreShown)
{
    testhttp::Response png;
    png.body = pngOf({20, 10}, Qt::blue);
    server.route("/pic.png", png);
    testhttp::Response huge;
    huge.body = pngOf({5000, 4}, Qt::blue);
    server.route("/huge.png", huge);
    testhttp::Response text;
    text.body = "not a picture";
    server.route("/text.png", text);
    const QString page =
        QStringLiteral("<p>Look</p><img src='%1'><img src='%2'><img src='%3'>"
                       "<img src='file:///etc/hostname'>")
            .arg(server.url("/pic.png"), server.url("/huge.png"), server.url("/text.png"));
    const int feed = addFeed();
    fill(feed, document({{"One", page, "http://a.example/1"}, {"Two", "", "http://a.example/2"}}));
    main->mnuRSSViewer.Click();
    feeds::frmRSSView *v = TestAccess::viewer(f());
    ASSERT_NE(v, nullptr);
    // Waits up to 8000 ms for the viewer's image downloads to end; only then are the document's
    // image resources final.
    ASSERT_TRUE(testing_support::waitFor([&] { return !v->Web.imagesDownloading(); }, 8000));
    QTextDocument *document = v->Web.browser()->document();
    const QVariant shown =
        document->resource(QTextDocument::ImageResource, QUrl(server.url("/pic.png")));
    EXPECT_EQ(shown.value<QImage>().size(), QSize(20, 10));
    for (const char *path : {"/huge.png", "/text.png"})
        EXPECT_FALSE(
            document->resource(QTextDocument::ImageResource, QUrl(server.url(path))).isValid())
            << path;
    EXPECT_FALSE(
        document->resource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isValid());
    EXPECT_EQ(requestsFor("/pic.png"), 1);
}

} // namespace
