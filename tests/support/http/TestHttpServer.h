#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace testhttp {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// What the server answers on one path.
struct Response {
    int status = 200;
    HeaderList headers; // besides Content-Length and Connection
    QByteArray body;
    int delayMs = 0;           // before the answer starts
    bool silent = false;       // read the request, never answer
    int trickleIntervalMs = 0; // when set, the body goes out in small pieces with pauses
    int trickleBytes = 16;
    bool gzip = false;         // send the body gzip-encoded
    bool contentLength = true; // false: the body ends when the connection closes
};

struct RecordedRequest {
    QByteArray requestLine; // as received, e.g. "GET http://host/x HTTP/1.1" through a proxy
    QByteArray method;
    QByteArray target;
    HeaderList headers;
    QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent
};

// HTTP/1.1 on 127.0.0.1 with a free port, served from the thread that creates it. Requests
// in absolute form (as a proxy receives them) are answered by the path of their address.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    TestHttpServer();
    ~TestHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port><path>"
    QString url(const QString &path) const;
    // "127.0.0.1:<port>"
    QString hostAndPort() const;

    void route(const QString &path, const Response &response);
    // The file's bytes as the body; false when it cannot be read.
    bool routeFile(const QString &path, const QString &filePath,
                   const QByteArray &contentType = "application/xml");
    void routeRedirect(const QString &path, const QString &location, int status = 301);

    QList<RecordedRequest> requests() const { return m_requests; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Response &response);
    void sendBody(QTcpSocket *socket, const QByteArray &body, const Response &response);

    QTcpServer *m_server;
    QHash<QString, Response> m_routes;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<RecordedRequest> m_requests;
};

QByteArray gzipEncode(const QByteArray &data);

} // namespace testhttp
