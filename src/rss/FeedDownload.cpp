#include "rss/FeedDownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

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

FeedResponse FeedDownload::run(const QUrl &url, const FeedRequestOptions &options)
{
    FeedResponse response;
    if (m_loop || !isFeedAddress(url)) return response;

    QNetworkAccessManager manager;
    manager.setProxy(options.proxy);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest request(url);
    request.setRawHeader("Content-type", "text/html");
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    // Lets the decompressor refuse a bomb by its ratio once past the size we would keep.
    request.setDecompressedSafetyCheckThreshold(options.maxBodyBytes);

    QEventLoop loop;
    QNetworkReply *reply = manager.get(request);
    reply->setReadBufferSize(256 * 1024);
    m_loop = &loop;
    m_reply = reply;
    m_cancelled = false;

    bool failed = false;
    auto fail = [&] {
        failed = true;
        reply->abort();
        loop.quit();
    };

    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options.maxBodyBytes) fail();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        response.body += reply->read(options.maxBodyBytes + 1 - response.body.size());
        if (response.body.size() > options.maxBodyBytes) fail();
    });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl &target) {
        if (!isFeedAddress(target)) fail();
        response.body.clear();
    });
    // Any error ends the wait: some (a refused decompression bomb) never reach finished.
    QObject::connect(reply, &QNetworkReply::errorOccurred, &loop, fail);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, fail);
    deadline.start(options.deadline);

    if (!reply->isFinished()) loop.exec();

    m_loop = nullptr;
    m_reply = nullptr;
    if (!failed && !m_cancelled && reply->isFinished()) {
        if (reply->bytesAvailable() > 0)
            response.body += reply->read(options.maxBodyBytes + 1 - response.body.size());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        response.status = status.isValid() ? status.toInt() : 0;
        response.completed = status.isValid() && reply->error() == QNetworkReply::NoError &&
                             response.body.size() <= options.maxBodyBytes;
    }
    if (!response.completed) response.body.clear();
    // The manager goes with this frame, so the reply must not outlive it.
    reply->disconnect(&loop);
    reply->abort();
    delete reply;
    return response;
}

void FeedDownload::cancel()
{
    m_cancelled = true;
    if (m_reply) m_reply->abort();
    if (m_loop) m_loop->quit();
}

} // namespace rss
