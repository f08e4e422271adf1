// A feed container's face: its site's icon with the feed badge over it, or the program's own
// feed icon where the site has none. The site's icon is downloaded with the feeds' limits and
// taken only when it reads as an image.
#include "feeds/Feeds.h"

#include "core/feeds/FeedAddress.h"
#include "feeds/DownloadedImage.h"
#include "platform/forms/Guard.h"
#include "platform/system/ProgramLayout.h"
#include "platform/system/Services.h"
#include "rss/FeedDownload.h"
#include "rss/clsReader.h"
#include "workspace/Services.h"

#include <QDir>
#include <QIcon>
#include <QSaveFile>

namespace feeds {

namespace {
// One name serves as both the file asked from the site root and the shared copy in DataPath;
// mnuRSSResetIcon_Click also sets it as a face.
const QString Favicon = QStringLiteral("favicon.ico");
// An icon whose header or decoded image has a side over 1024 is refused by downloadedImage.
constexpr int LargestIconSide = 1024;

QString programFile(const QString &name)
{
    return QDir(sys::programFilesFolder()).filePath(name);
}

// A face that is empty, or contains rss.ico or favicon.ico anywhere in its text, is replaced on
// each arrival; any other face file is kept as it is.
bool followsSite(const QString &icon)
{
    return icon.isEmpty() || icon.contains(QStringLiteral("rss.ico")) ||
           icon.contains(QStringLiteral("favicon.ico"));
}
} // namespace

void Feeds::AddRSSShrinkIcon(QString &sPath, int Index)
{
    const std::optional<QString> host = GetHostFromURL(sPath);
    // A new download for the same container replaces the earlier one in the map, destroying it.
    auto &slot = m_iconDownloads[Index];
    slot = std::make_unique<rss::FeedDownload>();
    rss::FeedDownload *download = slot.get();
    QObject::connect(download, &rss::FeedDownload::finished, download,
                     [this, Index](const rss::FeedResponse &response) {
                         forms::runGuarded("site icon", [&] { siteIconArrived(Index, response); });
                     });
    rss::FeedRequestOptions options;
    options.deadline = m_deadline;
    const std::optional<QNetworkProxy> proxy = rss::proxyForSetting(settings().ProxyServer);
    if (proxy) options.proxy = *proxy;
    // The site's root, always over http, whatever the feed's own scheme.
    const QUrl url(QStringLiteral("http://") + host.value_or(QString()) + QLatin1Char('/') +
                   Favicon);
    // With no host, no proxy value, or a start that fails, siteIconArrived runs at once with a
    // default response instead of a download.
    if (!host || !proxy || !download->start(url, options)) siteIconArrived(Index, {});
}

void Feeds::siteIconArrived(int Index, const rss::FeedResponse &response)
{
    workspace::ContainerOps &c = m_ws.containers();
    // A container deleted before the answer arrives is left alone.
    if (!c.exists(Index)) return;
    bool downloaded = false;
    const QString shared = QDir(m_state.DataPath).filePath(Favicon);
    // The body is saved only when the answer completed with status 200, decodes as an image within
    // the side limit, and DataPath is set.
    if (response.completed && response.status == 200 &&
        !downloadedImage(response.body, LargestIconSide).isNull() && !m_state.DataPath.isEmpty()) {
        QSaveFile file(shared);
        downloaded = file.open(QIODevice::WriteOnly) &&
                     file.write(response.body) == response.body.size() && file.commit();
    }
    QString face = c.records()[Index].Icon;
    // A face that follows the site becomes the shared copy only if this arrival saved it;
    // otherwise it becomes the program's rss.ico, even if an earlier download had saved one.
    if (followsSite(face)) face = downloaded ? shared : programFile(QStringLiteral("rss.ico"));
    c.AddShrinkIcon(face, Index);
}

void Feeds::DrawRSSIconOnTopofShrinkIcon(int Index)
{
    // The badge is the program's rss-small.ico at 16 by 16, handed to paintOverFace with 16, 16.
    const QPixmap badge = QIcon(programFile(QStringLiteral("rss-small.ico"))).pixmap(16, 16);
    m_ws.containers().paintOverFace(Index, badge, 16, 16);
}

void Feeds::mnuRSSResetIcon_Click()
{
    const int i = m_state.CurrentContainer;
    const rss::clsReader *r = reader(feedSlot(i));
    if (!r) return;
    // Setting the face to favicon.ico makes followsSite true, so the new download's result decides
    // the face. With no reader, the face is left unchanged.
    m_ws.containers().setFaceFile(i, Favicon);
    QString address = r->FeedURL();
    AddRSSShrinkIcon(address, i);
}

bool Feeds::siteIconDownloading() const
{
    // Finished downloads stay in the map, so this checks isRunning rather than mere presence.
    for (const auto &[index, download] : m_iconDownloads)
        if (download && download->isRunning()) return true;
    return false;
}

} // namespace feeds
