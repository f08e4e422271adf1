/*
 * Builds the fixture the feed tests share: a shown, offline workspace in which feed containers are
 * made through the program's own AddRSS and then filled from RSS text made here. addFeed comes
 * first. slotOf, list and reader all turn a container index into its FeedIndex slot, and through
 * that slot they reach the container's headline list and reader. fill loads a document into the
 * reader and rebuilds the list from it. document, numbered and pngOf make the bytes that tests
 * feed in.
 */
#include "feeds/FeedTest.h"
#include "support/TestAccess.h"

#include "rss/HtmlText.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

FeedTest::FeedTest()
{
    // Nothing goes to the network: a download asked for fails at once.
    TestAccess::setOnlineCheck(f(), [] { return false; });
    // Tests near the surface's edges reckon with the 20000 x 15000 twips given to picBack here.
    main->Move(0, 0, 20100, 15100);
    main->picBack.Move(0, 0, 20000, 15000);
    main->Show();
}

int FeedTest::addFeed(const QString &address, double x, double y, bool download)
{
    // The last click is set to (x, y) before AddRSS, and the body is placed at (x, y) again once
    // the container exists.
    state.LastClickX = float(x);
    state.LastClickY = float(y);
    QString url = address;
    const int before = records.ContainerCount;
    // Loading is raised only for the call, so that AddRSS makes the container as at start-up and
    // fetches nothing. The earlier value is put back whether or not AddRSS succeeded.
    const bool loading = state.Loading;
    if (!download) state.Loading = true;
    const bool added = f().AddRSS(url, -1);
    state.Loading = loading;
    if (!added) return -1;
    // The new container is the last one, so its index equals the count before the call. For
    // example, with 2 containers already there it gets index 2.
    const int n = records.ContainerCount - 1;
    EXPECT_EQ(n, before);
    // Large enough for a dozen lines in view.
    c().setBodyGeometry(n, x, y, 5000, 6000);
    TestAccess::SetObjectRelativeSize(c(), n);
    return n;
}

int FeedTest::slotOf(int container)
{
    // A container's index and its slot in the feed arrays can differ, so every lookup goes through
    // FeedIndex.
    return ws.containers().records()[container].FeedIndex;
}

feeds::UserControl1 &FeedTest::list(int container)
{
    return f().LstRSS(slotOf(container));
}

rss::clsReader &FeedTest::reader(int container)
{
    return *TestAccess::RSSReaders(f(), slotOf(container));
}

void FeedTest::fill(int container, const QByteArray &rss)
{
    rss::clsReader &r = reader(container);
    r.Clear();
    r.LoadFromCache(QString::fromUtf8(rss));
    feeds::UserControl1 &l = list(container);
    l.Clear();
    l.setFeedReaderIndex(slotOf(container));
    // Indices 0 to 30 at most, so a 40-item feed shows 31 headlines.
    for (int i = 0; i < r.Count() && i <= 30; ++i) {
        QString title = r.NewsFeed().at(i).HeadLine();
        l.AddHeadLine(rss::StripHTMLTags(title), i);
    }
    // The canvas is sized first, because SetScrolls takes the bars' ranges from the canvas.
    l.RSS_Resize();
    l.SetScrolls();
}

QByteArray FeedTest::document(const std::vector<Item> &items)
{
    // Every field is escaped, so markup in a description reaches the reader as the element's text
    // and comes back out as markup.
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>"
                                 "<title>Harbour</title>");
    for (const Item &i : items)
        xml += QStringLiteral("<item><title>%1</title><link>%2</link><description>%3"
                              "</description></item>")
                   .arg(i.title.toHtmlEscaped(), i.link.toHtmlEscaped(),
                        i.description.toHtmlEscaped());
    return (xml + QStringLiteral("</channel></rss>")).toUtf8();
}

QByteArray FeedTest::numbered(int n)
{
    std::vector<Item> items;
    for (int i = 1; i <= n; ++i)
        items.push_back({QStringLiteral("Headline %1").arg(i),
                         QStringLiteral("<p>Story %1 from the harbour</p>").arg(i),
                         QStringLiteral("http://harbour.example/%1").arg(i)});
    return document(items);
}

QByteArray FeedTest::pngOf(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes into bytes, which then hold the whole PNG file.
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}
