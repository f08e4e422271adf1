/*
 * Runs a local HTTP server on the loopback address that answers each connection with one stored
 * body or a 404, then closes it, and builds RSS feeds to serve. The constructor wires every
 * accepted socket to answer, which gathers bytes per socket in m_pending until the headers end,
 * looks up the request path in the bodies set by route, counts each hit and writes the reply.
 * takeServed hands out the hit count and resets it. A path must be routed before it is requested,
 * or it gets 404.
 */
#include "FeedServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <utility>

namespace startup {

FeedServer::FeedServer() : m_server(new QTcpServer(this))
{
    // With no port given, the system picks a free one; url reads it back, and listening reports
    // false if this failed.
    m_server->listen(QHostAddress::LocalHost);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several queued connections, so the loop drains
        // them all.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            // The partial request buffer is dropped with its socket; deleteLater is used because
            // the signal comes from that socket.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

bool FeedServer::listening() const
{
    return m_server->isListening();
}

QString FeedServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void FeedServer::route(const QString &path, const QByteArray &body)
{
    // Routing the same path again replaces its body.
    m_bodies.insert(path, body);
}

int FeedServer::takeServed()
{
    return std::exchange(m_served, 0);
}

void FeedServer::answer(QTcpSocket *socket)
{
    // The first readyRead creates an empty buffer for the socket, and later reads append to it.
    QByteArray &request = m_pending[socket];
    request += socket->readAll();
    // Only the headers up to the blank line are needed; any request body is ignored.
    if (!request.contains("\r\n\r\n")) return;
    // The request line "GET /feed/3.xml HTTP/1.1" splits into three words, and word 1 is the
    // target; if it is missing, value gives an empty target.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    m_pending.remove(socket);
    // Only the URL path is matched, so a query string does not change which body is chosen.
    const QUrl target(QString::fromLatin1(words.value(1)));
    const auto body = m_bodies.constFind(target.path());
    if (body == m_bodies.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
        ++m_served;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: " +
                      QByteArray::number(body->size()) + "\r\nConnection: close\r\n\r\n" + *body);
    }
    socket->disconnectFromHost();
}

QByteArray generatedFeed(int feed, int items)
{
    // The channel is titled "Feed N", and item i of feed N is numbered "N.i" (feed 3, item 7 gives
    // "3.7"); the descriptions carry entity-escaped HTML. An items count of zero or less gives a
    // channel with no items.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
                     "<title>Feed " +
                     QByteArray::number(feed) +
                     "</title><link>http://127.0.0.1/</link><description>News</description>\n";
    for (int i = 0; i < items; ++i) {
        const QByteArray n = QByteArray::number(feed) + '.' + QByteArray::number(i);
        xml += "<item><title>Headline " + n +
               " about the quarterly figures</title><link>"
               "http://127.0.0.1/story/" +
               n + "</link><description>&lt;p&gt;Story " + n +
               " in a few words, with &lt;b&gt;markup&lt;/b&gt; as sites send it.&lt;/p&gt;"
               "</description><pubDate>Tue, 15 Dec 2026 10:00:00 GMT</pubDate></item>\n";
    }
    return xml + "</channel></rss>\n";
}

} // namespace startup
