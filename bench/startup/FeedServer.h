#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace startup {

// Serves fixed bodies over HTTP/1.1 on 127.0.0.1, one request per connection; any other
// path is answered 404. Runs on the event loop of the thread that made it.
class FeedServer : public QObject {
public:
    FeedServer();
    bool listening() const;
    QString url(const QString &path) const;
    void route(const QString &path, const QByteArray &body);
    // Requests answered with a body since the last call.
    int takeServed();

private:
    void answer(QTcpSocket *socket);

    QTcpServer *m_server;
    QHash<QString, QByteArray> m_bodies;
    QHash<QTcpSocket *, QByteArray> m_pending; // requests read in part
    int m_served = 0;
};

// An RSS 2.0 feed of `items` headlines with links and short descriptions.
QByteArray generatedFeed(int feed, int items);

} // namespace startup
