#pragma once

#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "feeds/Feeds.h"
#include "feeds/UserControl1.h"
#include "rss/clsReader.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// A shown workspace with feed containers made as the program makes them; their readers are
// filled from documents. Saves are counted, not written.
class FeedTest : public ContainerTest {
protected:
    FeedTest();

    feeds::Feeds &f() { return ws.feeds(); }
    // A feed container for address on the workspace at (x, y), 5000 x 6000 twips; its
    // container index. Unless download is set it is made as at start-up: nothing fetched.
    int addFeed(const QString &address = QStringLiteral("http://news.example/rss"), double x = 600,
                double y = 200, bool download = false);
    int slotOf(int container);
    feeds::UserControl1 &list(int container);
    rss::clsReader &reader(int container);
    // The reader takes the document, and the list shows its headlines as a fill does.
    void fill(int container, const QByteArray &rss);
    // An RSS document whose items are (title, description, link) triples.
    struct Item {
        QString title, description, link;
    };
    static QByteArray document(const std::vector<Item> &items);
    // n items "Headline i" with a description and an http link.
    static QByteArray numbered(int n);
    // A PNG image of one colour, as a site serves it.
    static QByteArray pngOf(const QSize &size, const QColor &colour);
};
