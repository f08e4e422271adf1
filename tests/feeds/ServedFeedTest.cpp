/*
 * Feeds that come from the local test HTTP server. The constructor makes the connection always
 * count as up and gives each download a 3000 ms deadline. serve routes a path to an RSS body with
 * an optional delay, and addServed adds a feed container for that path's URL. settle waits until
 * no download, refresh chain or site-icon download is running, and requestsFor counts the requests
 * whose target ends with a path.
 */
#include "feeds/ServedFeedTest.h"
#include "support/TestAccess.h"

#include "support/WaitFor.h"

#include <chrono>

ServedFeedTest::ServedFeedTest()
{
    TestAccess::setOnlineCheck(f(), [] { return true; });
    TestAccess::setFeedDeadline(f(), std::chrono::milliseconds(3000));
}

void ServedFeedTest::serve(const QString &path, const QByteArray &body, int delayMs)
{
    testhttp::Response response;
    response.body = body;
    response.delayMs = delayMs;
    response.headers.append({QByteArray("Content-Type"), QByteArray("application/rss+xml")});
    server.route(path, response);
}

int ServedFeedTest::addServed(const QString &path, double x, double y)
{
    return addFeed(server.url(path), x, y, !state.Loading);
}

bool ServedFeedTest::settle(int ms)
{
    return testing_support::waitFor(
        [this] {
            return !f().RSSBusy() && !TestAccess::refreshChainRunning(f()) &&
                   !TestAccess::siteIconDownloading(f());
        },
        ms);
}

int ServedFeedTest::requestsFor(const QString &path) const
{
    int n = 0;
    for (const testhttp::RecordedRequest &r : server.requests())
        if (r.target.endsWith(path.toUtf8())) ++n;
    return n;
}
