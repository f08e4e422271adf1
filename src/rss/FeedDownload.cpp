#include "rss/FeedDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace rss {

std::optional<QNetworkProxy> proxyForSetting(const QString &proxyServer)
{
    QString text = proxyServer.trimmed();
    if (text.isEmpty()) return QNetworkProxy(QNetworkProxy::NoProxy);
    if (!text.contains(u"://")) text.prepend(u"http://");
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"http" || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || (url.path() != u"" && url.path() != u"/") || url.hasQuery() ||
        url.hasFragment())
        return std::nullopt;
    return QNetworkProxy(QNetworkProxy::HttpProxy, url.host(), quint16(url.port(80)));
}

bool isFeedAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

FeedDownload::FeedDownload(QObject *parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { settle(true); });
}

FeedDownload::~FeedDownload()
{
    cancel();
}

bool FeedDownload::start(const QUrl &url, const FeedRequestOptions &options)
{
    if (isRunning() || !isFeedAddress(url)) return false;
    m_options = options;
    m_response = {};
    m_settled = false;

    m_manager = std::make_unique<QNetworkAccessManager>();
    m_manager->setProxy(options.proxy);
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest request(url);
    request.setRawHeader("Content-type", "text/html");
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    // Lets the decompressor refuse a bomb by its ratio once past the size we would keep.
    request.setDecompressedSafetyCheckThreshold(options.maxBodyBytes);

    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(256 * 1024);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FeedDownload::reply_MetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedDownload::reply_ReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &FeedDownload::reply_Redirected);
    // Any error ends the download: some (a refused decompression bomb) never reach finished.
    connect(m_reply, &QNetworkReply::errorOccurred, this, [this] { settle(true); });
    connect(m_reply, &QNetworkReply::finished, this, [this] { settle(false); });
    m_deadline.start(options.deadline);
    if (m_reply->isFinished()) settle(false);
    return true;
}

void FeedDownload::cancel()
{
    if (!m_reply) return;
    ++m_generation;
    m_deadline.stop();
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply = nullptr;
    m_manager.reset();
}

void FeedDownload::reply_MetaDataChanged()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_options.maxBodyBytes) settle(true);
}

void FeedDownload::reply_ReadyRead()
{
    readBody();
}

// False when the body has gone past the cap; the download is settled as failed then.
bool FeedDownload::readBody()
{
    const QByteArray piece = m_reply->read(m_options.maxBodyBytes + 1 - m_response.body.size());
    if (piece.isEmpty()) return true;
    if (m_response.body.size() + piece.size() > m_options.maxBodyBytes) {
        settle(true);
        return false;
    }
    m_response.body += piece;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    emit bodyReceived(status.toInt(), piece);
    return true;
}

void FeedDownload::reply_Redirected(const QUrl &target)
{
    if (!isFeedAddress(target)) settle(true);
    if (!m_response.body.isEmpty()) emit bodyDropped();
    m_response.body.clear();
}

void FeedDownload::settle(bool failed)
{
    if (!m_reply || m_settled) return;
    m_settled = true;
    m_deadline.stop();
    QNetworkReply *reply = m_reply;
    reply->disconnect(this);
    // What is left of the body is read, and passed on, before the answer is settled.
    if (!failed && reply->isFinished() && reply->bytesAvailable() > 0) failed = !readBody();
    if (!failed && reply->isFinished()) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        m_response.status = status.isValid() ? status.toInt() : 0;
        m_response.completed = status.isValid() && reply->error() == QNetworkReply::NoError &&
                               m_response.body.size() <= m_options.maxBodyBytes;
    }
    if (!m_response.completed) {
        m_response.status = 0;
        m_response.body.clear();
    }
    // A reply that reported an error has ended already; aborting it would report a second.
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError) reply->abort();
    // This may run inside one of the reply's own signals: the reply and its manager go, and
    // the answer is told, once control is back in the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation] {
            if (generation == m_generation) deliver();
        },
        Qt::QueuedConnection);
}

void FeedDownload::deliver()
{
    m_reply = nullptr;
    m_manager.reset();
    const FeedResponse response = std::exchange(m_response, {});
    emit finished(response);
}

} // namespace rss
