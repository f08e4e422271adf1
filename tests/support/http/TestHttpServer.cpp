/*
 * Serves HTTP/1.1 on an ephemeral localhost port, recording the head of every request and
 * answering from routes keyed by path. onNewConnection gives each socket a buffer in m_pending.
 * onReadyRead collects bytes until the blank line after the head or until 64 KiB, then parses and
 * records the request and answers exactly once. answer applies the silent, delay, gzip and header
 * options, and sendBody writes the body either in one piece or in timed pieces before closing.
 * Each connection carries only one request.
 */
#include "support/http/TestHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <array>

namespace testhttp {
namespace {

// Enough for any request a test sends; a longer header block is cut off and answered 400.
constexpr qsizetype MaxRequestHead = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    // An unknown status still sends its number, with a generic phrase.
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

quint32 crc32(const QByteArray &data)
{
    // The table is built once, on the first call, and reused afterwards.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts inverted and is inverted again at the end, giving the checksum gzip's
    // trailer expects.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void appendLittleEndian(QByteArray &out, quint32 v)
{
    // Lowest byte first: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // The first match wins, ignoring case; an absent header and an empty value both return an
    // empty array.
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    }
    return {};
}

QByteArray gzipEncode(const QByteArray &data)
{
    // qCompress gives a 4-byte length, then a zlib stream: a 2-byte header, the raw deflate
    // data and a 4-byte checksum. gzip wants the raw deflate data in its own frame.
    const QByteArray z = qCompress(data, 9);
    // For a 30-byte z, this takes bytes 6 through 25, the 20 bytes of raw deflate data.
    const QByteArray deflate = z.mid(4 + 2, z.size() - 4 - 2 - 4);
    // A fixed ten-byte header with no file name or time.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += deflate;
    appendLittleEndian(out, crc32(data));
    // gzip's trailer keeps the input size modulo 2^32, which this cast gives.
    appendLittleEndian(out, quint32(data.size()));
    return out;
}

TestHttpServer::TestHttpServer() : m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
    // Port 0 lets the system choose; a failure is seen through isListening().
    m_server->listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::~TestHttpServer()
{
    // Keys are copied first because abort() can emit disconnected, whose handler removes the
    // socket from m_pending.
    const auto sockets = m_pending.keys();
    for (QTcpSocket *s : sockets)
        s->abort();
}

bool TestHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QString TestHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

QString TestHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void TestHttpServer::route(const QString &path, const Response &response)
{
    m_routes.insert(path, response);
}

bool TestHttpServer::routeFile(const QString &path, const QString &filePath,
                               const QByteArray &contentType)
{
    QFile f(filePath);
    // An unreadable file adds no route.
    if (!f.open(QIODevice::ReadOnly)) return false;
    Response r;
    r.body = f.readAll();
    r.headers.append({"Content-Type", contentType});
    route(path, r);
    return true;
}

void TestHttpServer::routeRedirect(const QString &path, const QString &location, int status)
{
    Response r;
    r.status = status;
    r.headers.append({"Location", location.toUtf8()});
    route(path, r);
}

void TestHttpServer::onNewConnection()
{
    // One signal may stand for several connections, so all of them are taken.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The empty buffer marks the socket as still awaiting its request.
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end()) return;
    QByteArray &buffer = *it;
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    // Waits for the end of the head unless the buffer has reached MaxRequestHead; in that case the
    // bytes so far are parsed and answered with 400.
    if (headEnd < 0 && buffer.size() < MaxRequestHead) return;

    RecordedRequest request;
    // Splitting on LF and trimming handles both CRLF and bare-LF heads. Lines without a colon, or
    // starting with one, are skipped.
    const QList<QByteArray> lines = buffer.left(headEnd < 0 ? buffer.size() : headEnd).split('\n');
    request.requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = request.requestLine.split(' ');
    request.method = parts.value(0);
    request.target = parts.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Recorded even when the head was cut off, so tests can see the rejected request.
    m_requests.append(request);
    // Later bytes on this connection are not a new request.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // Later bytes are read and discarded so they do not pile up unread.
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });

    if (headEnd < 0) {
        Response bad;
        bad.status = 400;
        answer(socket, bad);
        return;
    }
    // A proxy receives "http://host/path"; answer it by its path like a direct request.
    QString path = QString::fromUtf8(request.target);
    if (!path.startsWith(u'/')) {
        const QUrl absolute(path);
        path = absolute.path(QUrl::FullyEncoded);
        if (absolute.hasQuery()) path += u'?' + absolute.query(QUrl::FullyEncoded);
    }
    // The match is exact, query included; any other path gets 404 with a short body.
    const auto route = m_routes.constFind(path);
    if (route == m_routes.constEnd()) {
        Response missing;
        missing.status = 404;
        missing.body = "not found";
        answer(socket, missing);
        return;
    }
    answer(socket, *route);
}

void TestHttpServer::answer(QTcpSocket *socket, const Response &response)
{
    // A silent route writes nothing and leaves the connection open until the client closes it.
    if (response.silent) return;
    if (response.delayMs > 0) {
        Response now = response;
        now.delayMs = 0;
        // The copy has its delay cleared so the deferred call answers at once; the guard skips a
        // socket deleted in the meantime.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, now] {
            if (guard) answer(guard, now);
        });
        return;
    }
    const QByteArray body = response.gzip ? gzipEncode(response.body) : response.body;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\n";
    // Without Content-Length, the end of the body is marked only by the close.
    if (response.contentLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n";
    if (response.gzip) head += "Content-Encoding: gzip\r\n";
    // Route headers come after the fixed ones and are not checked for repeats.
    for (const auto &h : response.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    sendBody(socket, body, response);
}

void TestHttpServer::sendBody(QTcpSocket *socket, const QByteArray &body, const Response &response)
{
    if (response.trickleIntervalMs <= 0) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    // One piece per tick; the timer dies with the socket, so a client that hangs up
    // ends the trickle.
    auto *timer = new QTimer(socket);
    // Shared so that every tick of the copied lambda advances the same offset.
    auto offset = std::make_shared<qsizetype>(0);
    // At least 1, so a zero trickle size still makes progress. A 10-byte body with step 4 is
    // written as 4, 4 and 2 bytes, and the fourth tick disconnects.
    const qsizetype step = qMax(1, response.trickleBytes);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, offset, step] {
        if (*offset >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(*offset, step));
        *offset += step;
    });
    timer->start(response.trickleIntervalMs);
}

} // namespace testhttp
