#include "FeedFixtures.h"
#include "rss/FeedDownload.h"
#include "rss/clsReader.h"
#include "support/http/TestHttpServer.h"

#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;
using rss::clsReader;
using testhttp::Response;
using testhttp::TestHttpServer;

// A fetch test never waits long: every reader gets a short deadline.
constexpr auto TestDeadline = 5s;

// Counts the warnings Qt's network code gives when a reply is told of its end twice.
struct DoubleEndWarnings {
    DoubleEndWarnings() : previous(qInstallMessageHandler(&DoubleEndWarnings::handle))
    {
        count = 0;
    }
    ~DoubleEndWarnings() { qInstallMessageHandler(previous); }
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (message.contains(QLatin1String("must only be called once"))) ++count;
    }
    static inline int count = 0;
    QtMessageHandler previous;
};

void prepare(clsReader &r, const QString &url)
{
    r.setOnlineCheck([] { return true; });
    r.setDeadline(TestDeadline);
    r.setFeedURL(url);
}

Response feedResponse(const QByteArray &body, int status = 200)
{
    Response response;
    response.status = status;
    response.body = body;
    response.headers.append({QByteArray("Content-Type"), QByteArray("application/rss+xml")});
    return response;
}

// A valid one-item feed padded past the body cap: kept whole, it would give one headline.
QByteArray paddedFeed(qsizetype padding)
{
    QByteArray xml = "<rss><channel><title>Padded</title><item><title>t</title>"
                     "<link>http://a.example/p</link></item>";
    xml += QByteArray(padding, ' ');
    return xml + "</channel></rss>";
}

struct FetchCase {
    const char *name;
    std::function<void(TestHttpServer &)> setup;
    const char *path;
    std::chrono::milliseconds deadline;
    int count;
    bool keepsBody; // FeedXML holds the response
};

void PrintTo(const FetchCase &c, std::ostream *os)
{
    *os << c.name;
}

class FetchTest : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FetchTest, FetchesAndParsesOnlyCompleteAnswersWithStatus200)
{
    const FetchCase &c = GetParam();
    TestHttpServer server;
    ASSERT_TRUE(server.isListening());
    const QByteArray rss2 = rsstest::readFixture("rss2.xml");
    server.route("/feed.xml", feedResponse(rss2));
    c.setup(server);

    clsReader r;
    prepare(r, server.url(QString::fromLatin1(c.path)));
    r.setDeadline(c.deadline);
    // Started before the reader's deadline and far longer: it fires during the fetch only when
    // the deadline does not end it.
    QTimer pastDeadline;
    pastDeadline.setSingleShot(true);
    bool outlasted = false;
    QObject::connect(&pastDeadline, &QTimer::timeout, [&] { outlasted = true; });
    pastDeadline.start(2 * c.deadline + 5s);
    DoubleEndWarnings warnings;
    r.GetFeed();
    EXPECT_EQ(DoubleEndWarnings::count, 0) << "a failed reply was aborted after its error";

    EXPECT_EQ(r.Count(), c.count);
    EXPECT_EQ(!r.FeedXML().isEmpty(), c.keepsBody);
    EXPECT_FALSE(r.isBusy());
    EXPECT_FALSE(outlasted) << "the fetch went on past its deadline";
}

INSTANTIATE_TEST_SUITE_P(
    Server, FetchTest,
    ::testing::Values(
        FetchCase{"ok", [](TestHttpServer &) {}, "/feed.xml", TestDeadline, 3, true},
        FetchCase{"not_found",
                  [](TestHttpServer &s) {
                      s.route("/gone.xml", feedResponse(rsstest::readFixture("rss2.xml"), 404));
                  },
                  "/gone.xml", TestDeadline, 0, false},
        FetchCase{"server_error",
                  [](TestHttpServer &s) {
                      s.route("/err.xml", feedResponse(rsstest::readFixture("rss2.xml"), 500));
                  },
                  "/err.xml", TestDeadline, 0, false},
        FetchCase{"html_page_with_200",
                  [](TestHttpServer &s) {
                      s.route("/page", feedResponse(rsstest::readFixture("html_page.html")));
                  },
                  "/page", TestDeadline, 0, true},
        FetchCase{"moved_permanently",
                  [](TestHttpServer &s) { s.routeRedirect("/old.xml", "/feed.xml", 301); },
                  "/old.xml", TestDeadline, 3, true},
        FetchCase{"redirect_loop",
                  [](TestHttpServer &s) { s.routeRedirect("/loop", "/loop", 302); }, "/loop",
                  TestDeadline, 0, false},
        FetchCase{"redirect_to_a_local_file",
                  [](TestHttpServer &s) {
                      s.routeRedirect("/local",
                                      QStringLiteral("file://") + rsstest::dataPath("rss2.xml"));
                  },
                  "/local", TestDeadline, 0, false},
        FetchCase{"silent_server",
                  [](TestHttpServer &s) {
                      Response silent;
                      silent.silent = true;
                      s.route("/silent", silent);
                  },
                  "/silent", 400ms, 0, false},
        // Parsed piece by piece as it comes.
        FetchCase{"arriving_in_small_pieces",
                  [](TestHttpServer &s) {
                      Response pieces = feedResponse(rsstest::readFixture("rss2.xml"));
                      pieces.trickleIntervalMs = 1;
                      pieces.trickleBytes = 37;
                      s.route("/pieces.xml", pieces);
                  },
                  "/pieces.xml", TestDeadline, 3, true},
        // Bytes keep coming, so only a deadline on the whole download ends this one.
        FetchCase{"slow_trickle",
                  [](TestHttpServer &s) {
                      Response slow = feedResponse(rsstest::readFixture("rss2.xml"));
                      slow.trickleIntervalMs = 50;
                      slow.trickleBytes = 8;
                      s.route("/slow", slow);
                  },
                  "/slow", 600ms, 0, false},
        FetchCase{"oversized_body",
                  [](TestHttpServer &s) {
                      s.route("/big.xml", feedResponse(paddedFeed(qsizetype(9) << 20)));
                  },
                  "/big.xml", TestDeadline, 0, false},
        FetchCase{"oversized_body_without_length",
                  [](TestHttpServer &s) {
                      Response big = feedResponse(paddedFeed(qsizetype(9) << 20));
                      big.contentLength = false;
                      s.route("/big.xml", big);
                  },
                  "/big.xml", TestDeadline, 0, false},
        FetchCase{"body_without_length",
                  [](TestHttpServer &s) {
                      Response small = feedResponse(rsstest::readFixture("rss2.xml"));
                      small.contentLength = false;
                      s.route("/small.xml", small);
                  },
                  "/small.xml", TestDeadline, 3, true},
        FetchCase{"gzip_feed",
                  [](TestHttpServer &s) {
                      Response zipped = feedResponse(rsstest::readFixture("rss2.xml"));
                      zipped.gzip = true;
                      s.route("/zipped.xml", zipped);
                  },
                  "/zipped.xml", TestDeadline, 3, true},
        FetchCase{"gzip_bomb",
                  [](TestHttpServer &s) {
                      Response bomb = feedResponse(paddedFeed(qsizetype(64) << 20));
                      bomb.gzip = true;
                      s.route("/bomb.xml", bomb);
                  },
                  "/bomb.xml", TestDeadline, 0, false}),
    [](const ::testing::TestParamInfo<FetchCase> &info) { return info.param.name; });

TEST(FeedFetch, SendsAGetWithTheContentTypeHeader)
{
    TestHttpServer server;
    server.route("/feed.xml", feedResponse(rsstest::readFixture("rss2.xml")));
    clsReader r;
    prepare(r, server.url("/feed.xml"));
    r.GetFeed();

    ASSERT_EQ(server.requests().size(), 1);
    const testhttp::RecordedRequest req = server.requests().first();
    EXPECT_EQ(req.requestLine, "GET /feed.xml HTTP/1.1");
    EXPECT_EQ(req.header("Content-type"), "text/html");
}

TEST(FeedFetch, DecodesTheResponseByTheFeedsOwnEncoding)
{
    TestHttpServer server;
    // The server's charset is wrong on purpose: the document's declaration decides.
    Response response = feedResponse(rsstest::readFixture("windows1252.xml"));
    response.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    server.route("/w.xml", response);
    clsReader r;
    prepare(r, server.url("/w.xml"));
    r.GetFeed();

    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.ChannelTitle(), QString::fromUtf8("Café “quoted”"));
    EXPECT_TRUE(r.FeedXML().contains(QString::fromUtf8("Café")));
}

TEST(FeedFetch, GoesThroughTheProxyWithTheAbsoluteAddress)
{
    TestHttpServer proxy;
    proxy.route("/news.xml", feedResponse(rsstest::readFixture("rss2.xml")));
    for (const QString &setting : {proxy.hostAndPort(), "http://" + proxy.hostAndPort(),
                                   "  " + proxy.hostAndPort() + "  "}) {
        clsReader r;
        prepare(r, "http://feeds.invalid/news.xml");
        r.setProxyServer(setting);
        r.GetFeed();
        EXPECT_EQ(r.Count(), 3) << setting.toStdString();
    }
    ASSERT_EQ(proxy.requests().size(), 3);
    for (const auto &req : proxy.requests())
        EXPECT_EQ(req.requestLine, "GET http://feeds.invalid/news.xml HTTP/1.1");
}

TEST(FeedFetch, WithoutAProxySettingTheEnvironmentsProxyIsNotUsed)
{
    TestHttpServer environmentProxy;
    environmentProxy.route("/news.xml", feedResponse(rsstest::readFixture("rss2.xml")));
    const QByteArray saved = qgetenv("http_proxy");
    qputenv("http_proxy", environmentProxy.url("").toUtf8());
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    clsReader r;
    prepare(r, "http://feeds.invalid/news.xml");
    r.GetFeed();

    QNetworkProxyFactory::setUseSystemConfiguration(false);
    if (saved.isNull())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", saved);
    EXPECT_TRUE(environmentProxy.requests().isEmpty());
    EXPECT_EQ(r.Count(), 0);
}

TEST(FeedFetch, AnUnusableProxySettingFetchesNothing)
{
    TestHttpServer server;
    server.route("/feed.xml", feedResponse(rsstest::readFixture("rss2.xml")));
    clsReader r;
    prepare(r, server.url("/feed.xml"));
    r.setProxyServer("socks5://127.0.0.1:1080");
    r.GetFeed();
    EXPECT_EQ(r.Count(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(FeedFetch, DoesNothingOfflineOrWithoutAnHttpAddress)
{
    TestHttpServer server;
    server.route("/feed.xml", feedResponse(rsstest::readFixture("rss2.xml")));

    clsReader offline;
    prepare(offline, server.url("/feed.xml"));
    offline.setOnlineCheck([] { return false; });
    offline.GetFeed();
    EXPECT_EQ(offline.Count(), 0);

    for (const QString &address :
         {QString(), "file://" + rsstest::dataPath("rss2.xml"),
          QStringLiteral("ftp://127.0.0.1/feed.xml"), QStringLiteral("feed.xml")}) {
        clsReader r;
        prepare(r, address);
        r.GetFeed();
        EXPECT_EQ(r.Count(), 0) << address.toStdString();
        EXPECT_TRUE(r.FeedXML().isEmpty());
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(FeedFetch, KeepsTheEventLoopRunningAndRefusesASecondFetchMeanwhile)
{
    TestHttpServer server;
    Response slow = feedResponse(rsstest::readFixture("rss2.xml"));
    slow.delayMs = 300;
    server.route("/feed.xml", slow);
    clsReader r;
    prepare(r, server.url("/feed.xml"));

    bool sawBusy = false;
    QTimer::singleShot(50, [&] {
        sawBusy = r.isBusy();
        r.GetFeed();
    });
    r.GetFeed();

    EXPECT_TRUE(sawBusy);
    EXPECT_FALSE(r.isBusy());
    EXPECT_EQ(r.Count(), 3);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(FeedFetch, AReaderDeletedWhileItWaitsEndsItsFetch)
{
    TestHttpServer server;
    Response silent;
    silent.silent = true;
    server.route("/silent", silent);
    auto *r = new clsReader;
    prepare(*r, server.url("/silent"));

    // Started before the reader's own deadline, with the same interval: it fires first unless
    // the fetch ends with the reader.
    QTimer deadlineReached;
    deadlineReached.setSingleShot(true);
    bool reached = false;
    QObject::connect(&deadlineReached, &QTimer::timeout, [&] { reached = true; });
    deadlineReached.start(TestDeadline);
    QTimer::singleShot(100, [&] {
        delete r;
        r = nullptr;
    });
    r->GetFeed();
    EXPECT_EQ(r, nullptr);
    EXPECT_FALSE(reached) << "the fetch waited for its deadline";
}

// The slow reader's wait runs inside the fast one's and outlasts the fast one's deadline:
// the fast download has finished by then and must stay a success.
TEST(FeedFetch, AFinishedFetchStaysFinishedWhileAnotherReaderWaits)
{
    TestHttpServer server;
    const QByteArray rss2 = rsstest::readFixture("rss2.xml");
    server.route("/fast.xml", feedResponse(rss2));
    Response slow = feedResponse(rss2);
    slow.delayMs = 2000;
    server.route("/slow.xml", slow);

    clsReader fast;
    clsReader slowReader;
    prepare(fast, server.url("/fast.xml"));
    fast.setDeadline(1s);
    prepare(slowReader, server.url("/slow.xml"));
    // Its own deadline is not what this is about: ample, for a loaded machine.
    slowReader.setDeadline(30s);

    int fastCountWhenSlowReturned = -1;
    QTimer::singleShot(0, [&] {
        slowReader.GetFeed();
        fastCountWhenSlowReturned = fast.Count();
    });
    fast.GetFeed();

    EXPECT_EQ(fast.Count(), 3);
    EXPECT_EQ(fastCountWhenSlowReturned, 3);
    EXPECT_EQ(slowReader.Count(), 3);
    EXPECT_FALSE(fast.isBusy());
    EXPECT_FALSE(slowReader.isBusy());
}

TEST(FeedFetch, TwoReadersFetchAtOnceAndEachReportsItsOwnAnswer)
{
    TestHttpServer server;
    Response slow = feedResponse(rsstest::readFixture("rss2.xml"));
    slow.delayMs = 800;
    server.route("/slow.xml", slow);
    server.route("/fast.xml", feedResponse(rsstest::generatedRss(5)));

    clsReader slowReader;
    clsReader fast;
    prepare(slowReader, server.url("/slow.xml"));
    prepare(fast, server.url("/fast.xml"));

    QStringList order;
    QList<rss::FeedFetchResult> results;
    QEventLoop bothDone;
    const auto record = [&](const char *name, const rss::FeedFetchResult &result) {
        order.append(QString::fromLatin1(name));
        results.append(result);
        if (order.size() == 2) bothDone.quit();
    };
    QObject::connect(&slowReader, &clsReader::fetchFinished,
                     [&](const rss::FeedFetchResult &r) { record("slow", r); });
    QObject::connect(&fast, &clsReader::fetchFinished,
                     [&](const rss::FeedFetchResult &r) { record("fast", r); });

    ASSERT_TRUE(slowReader.fetchFeed());
    ASSERT_TRUE(fast.fetchFeed());
    EXPECT_TRUE(slowReader.isBusy());
    EXPECT_FALSE(slowReader.fetchFeed());
    QTimer::singleShot(10000, &bothDone, &QEventLoop::quit);
    bothDone.exec();

    ASSERT_EQ(order, QStringList({"fast", "slow"}));
    for (const rss::FeedFetchResult &r : results) {
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.parsed);
    }
    EXPECT_EQ(fast.Count(), 5);
    EXPECT_EQ(slowReader.Count(), 3);
}

TEST(FeedFetch, AFailedFetchReportsNoAnswer)
{
    TestHttpServer server;
    server.route("/gone.xml", feedResponse("<rss/>", 404));
    server.route("/page", feedResponse(rsstest::readFixture("html_page.html")));
    for (const char *path : {"/gone.xml", "/page"}) {
        clsReader r;
        prepare(r, server.url(QString::fromLatin1(path)));
        std::optional<rss::FeedFetchResult> result;
        QEventLoop done;
        QObject::connect(&r, &clsReader::fetchFinished, [&](const rss::FeedFetchResult &f) {
            result = f;
            done.quit();
        });
        ASSERT_TRUE(r.fetchFeed());
        done.exec();
        ASSERT_TRUE(result.has_value()) << path;
        EXPECT_EQ(result->status, QByteArray(path) == "/page" ? 200 : 0) << path;
        EXPECT_FALSE(result->parsed) << path;
    }
}

struct ProxyCase {
    const char *setting;
    bool usable;
    QNetworkProxy::ProxyType type;
    const char *host;
    quint16 port;
};

TEST(FeedFetch, ReadsTheProxySetting)
{
    const ProxyCase cases[] = {
        {"", true, QNetworkProxy::NoProxy, "", 0},
        {"   ", true, QNetworkProxy::NoProxy, "", 0},
        {"proxy.lan:3128", true, QNetworkProxy::HttpProxy, "proxy.lan", 3128},
        {"http://proxy.lan:8080", true, QNetworkProxy::HttpProxy, "proxy.lan", 8080},
        {"HTTP://proxy.lan:8080/", true, QNetworkProxy::HttpProxy, "proxy.lan", 8080},
        {" 10.0.0.1:80 ", true, QNetworkProxy::HttpProxy, "10.0.0.1", 80},
        {"proxy.lan", true, QNetworkProxy::HttpProxy, "proxy.lan", 80},
        {"socks5://proxy.lan:1080", false, QNetworkProxy::NoProxy, "", 0},
        {"https://proxy.lan:443", false, QNetworkProxy::NoProxy, "", 0},
        {"proxy.lan:notaport", false, QNetworkProxy::NoProxy, "", 0},
        {"http://user:secret@proxy.lan:3128", false, QNetworkProxy::NoProxy, "", 0},
        {"proxy.lan:3128/path?x", false, QNetworkProxy::NoProxy, "", 0},
    };
    for (const ProxyCase &c : cases) {
        SCOPED_TRACE(c.setting);
        const auto proxy = rss::proxyForSetting(QString::fromLatin1(c.setting));
        ASSERT_EQ(proxy.has_value(), c.usable);
        if (!proxy) continue;
        EXPECT_EQ(proxy->type(), c.type);
        if (c.type == QNetworkProxy::HttpProxy) {
            EXPECT_EQ(proxy->hostName(), QString::fromLatin1(c.host));
            EXPECT_EQ(proxy->port(), c.port);
        }
    }
}

} // namespace
