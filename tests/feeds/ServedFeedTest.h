#pragma once

#include "feeds/FeedTest.h"
#include "support/http/TestHttpServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Feed containers whose feeds come from a local HTTP server. Downloads are given a short
// deadline and the connection always counts as up.
class ServedFeedTest : public FeedTest {
protected:
    ServedFeedTest();

    // Serves body as a feed at path.
    void serve(const QString &path, const QByteArray &body, int delayMs = 0);
    // A feed container for the served path; its container index.
    int addServed(const QString &path, double x = 600, double y = 200);
    // Runs the event loop until no download, refresh chain or site icon is left running.
    bool settle(int ms = 8000);
    int requestsFor(const QString &path) const;

    // What a list shows when its feed could not be read.
    inline static const QStringList ErrorLines = {
        "Error opening RSS news feed",
        "Check your internet connection and/or the Proxy Server address",
        "Click the Refresh button to try again",
        "* Make sure you have MSXML6 installed-See the readme.txt file for more"};

    testhttp::TestHttpServer server;
};
