/*
 * Shows one headline of one feed at a time as rich text and moves back and forth through that
 * feed. ViewerPage wraps a QTextBrowser whose document reads no local resource and hands each
 * image it wants to requestImage, which downloads it with a byte cap and at most 32 per page, then
 * adds it to the document when it decodes. frmRSSView builds its page from the reader of slot
 * FeedIndex at headline CurIndex, marks that headline read in the feed's workspace list, and asks
 * Feeds for refreshes, showing the page again in refreshEnded when a download runs on. The
 * window's place and pin are read from Feeds on load and written back on unload.
 */
#include "feeds/frmRSSView.h"

#include "feeds/DownloadedImage.h"
#include "feeds/Feeds.h"
#include "feeds/Glyphs.h"
#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Guard.h"
#include "rss/FeedLinks.h"
#include "rss/HtmlText.h"
#include "rss/clsReader.h"
#include "ui/Screens.h"
#include "ui/TopmostRegistry.h"

#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace feeds {

namespace {

// Rich text only: QTextBrowser runs no scripts, and this one opens no link itself.
class SafeBrowser : public QTextBrowser {
public:
    // The page is the control being built; the browser only keeps a pointer to it, to pass on
    // clicked links.
    explicit SafeBrowser(ViewerPage *page) : m_page(page)
    {
        // With both switched off a clicked anchor neither replaces the page nor opens anything; it
        // only raises anchorClicked, which is passed to linkClicked when that is set.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            if (m_page->linkClicked) m_page->linkClicked(url);
        });
    }
    // Any resource asked of the browser itself comes back empty, so it reads no file.
    QVariant loadResource(int, const QUrl &) override { return {}; }

private:
    ViewerPage *m_page;
};

// The page's document: a resource it does not hold yet is never read from a file, as a plain
// document would; a picture is asked of the page instead.
class SafeDocument : public QTextDocument {
public:
    SafeDocument(ViewerPage *page, QObject *parent) : QTextDocument(parent), m_page(page) {}
    QVariant loadResource(int type, const QUrl &url) override
    {
        // Only pictures are asked for; the empty return leaves the picture out until imageArrived
        // adds it as a resource, and every other resource type stays empty.
        if (type == QTextDocument::ImageResource) m_page->requestImage(url);
        return {};
    }

private:
    ViewerPage *m_page;
};

// The least width and height Form_Resize allows the window, in the form's own units.
constexpr double MinimumSize = 5000;
// Limits for the pictures of one page.
constexpr int MostImages = 32;
// 4 << 20 is 4 MiB, the body limit put on each image download by setImageDownloads.
constexpr qint64 MostImageBytes = 4 << 20;
// Passed to downloadedImage as the largest side a picture may have.
constexpr int LargestImageSide = 4096;

} // namespace

ViewerPage::ViewerPage(forms::Holder &holder, const QString &name)
    : forms::Control(holder, new SafeBrowser(this), name)
{
    // The document is parented to the browser, so it goes when the browser does.
    browser()->setDocument(new SafeDocument(this, browser()));
}

QTextBrowser *ViewerPage::browser()
{
    // The widget is always the SafeBrowser made in the constructor, which is what makes the static
    // cast hold.
    return static_cast<QTextBrowser *>(widget());
}

const QTextBrowser *ViewerPage::browser() const
{
    return static_cast<const QTextBrowser *>(widget());
}

void ViewerPage::setHtml(const QString &html)
{
    // Cleared before setHtml: the new page asks for its images through requestImage, and clearing
    // afterwards would drop those too. Destroying the old downloads also removes their
    // connections, so a late answer for the old page never reaches imageArrived.
    m_images.clear();
    browser()->setHtml(html);
}

void ViewerPage::setImageDownloads(std::optional<rss::FeedRequestOptions> options)
{
    // Whatever body limit the caller set is replaced by MostImageBytes.
    if (options) options->maxBodyBytes = MostImageBytes;
    m_imageOptions = options;
}

void ViewerPage::requestImage(const QUrl &url)
{
    // An address already in the map is never asked again, and each entry counts toward MostImages;
    // only addresses rss::isFeedAddress accepts are fetched.
    if (!m_imageOptions || !rss::isFeedAddress(url) || m_images.count(url) ||
        int(m_images.size()) >= MostImages)
        return;
    // operator[] adds the key before the start; a failed start resets the pointer but leaves the
    // key, so that address still counts and is not tried again for this page.
    auto &slot = m_images[url];
    slot = std::make_unique<rss::FeedDownload>();
    // The page is the connection's context, so the lambda stops with the page; runGuarded wraps
    // the handling of each answer.
    connect(slot.get(), &rss::FeedDownload::finished, this,
            [this, url](const rss::FeedResponse &response) {
                forms::runGuarded("viewer image", [&] { imageArrived(url, response); });
            });
    if (!slot->start(url, *m_imageOptions)) slot.reset();
}

bool ViewerPage::imagesDownloading() const
{
    // A slot reset after a failed start holds null and is skipped.
    for (const auto &[url, download] : m_images)
        if (download && download->isRunning()) return true;
    return false;
}

void ViewerPage::imageArrived(const QUrl &url, const rss::FeedResponse &response)
{
    // An unfinished answer or any status but 200 leaves the picture out.
    if (!response.completed || response.status != 200) return;
    const QImage image = downloadedImage(response.body, LargestImageSide);
    if (image.isNull()) return;
    QTextDocument *document = browser()->document();
    // Added under the same URL the document asked for; marking the whole document dirty makes it
    // lay out again, so the picture shows at its own size.
    document->addResource(QTextDocument::ImageResource, url, image);
    document->markContentsDirty(0, document->characterCount());
}

QString ViewerPage::toPlainText() const
{
    return browser()->toPlainText();
}

frmRSSView::frmRSSView(Feeds &feeds)
    : forms::Form(QStringLiteral("frmRSSView"), forms::FormStyle{false, true, false}),
      Web(*this, QStringLiteral("Web")), cmdRefresh(*this, QStringLiteral("cmdRefresh")),
      cboFeeds(*this, QStringLiteral("cboFeeds")), cmdBack(*this, QStringLiteral("cmdBack")),
      cmdNext(*this, QStringLiteral("cmdNext")), cmdOpen(*this, QStringLiteral("cmdOpen")),
      cmdClose(*this, QStringLiteral("cmdClose")), cmdOnTop(*this, QStringLiteral("cmdOnTop")),
      lblOnTop(*this, QStringLiteral("lblOnTop")), m_feeds(feeds)
{
    setCaption(QStringLiteral("RSS Viewer"));
    setKeyPreview(true);
    Web.Move(120, 120, 7815, 3465);
    cmdRefresh.setCaption(glyph::Refresh);
    cmdRefresh.setFontBold(true);
    cmdRefresh.setFontSize(11.25);
    cmdRefresh.setToolTipText(QStringLiteral("Refresh News Feed"));
    cmdRefresh.Move(120, 3735, 375, 375);
    cboFeeds.setFontName(QStringLiteral("Verdana"));
    cboFeeds.Move(600, 3735, 3000, 315);
    cmdBack.setCaption(QStringLiteral("<"));
    // Back, next, open, close and the pin are put at left 0 here; Form_Resize gives them their
    // places.
    cmdBack.Move(0, 3735, 495, 375);
    cmdNext.setCaption(QStringLiteral(">"));
    cmdNext.Move(0, 3735, 495, 375);
    cmdOpen.setCaption(QStringLiteral("&Open"));
    cmdOpen.setFontName(QStringLiteral("Arial"));
    cmdOpen.setFontBold(true);
    cmdOpen.Move(0, 3735, 735, 375);
    cmdClose.setCaption(QStringLiteral("&Close"));
    cmdClose.Move(0, 3735, 615, 375);
    cmdOnTop.setCaption(glyph::Pin);
    cmdOnTop.setToolTipText(QStringLiteral("Keep visible and on top of other windows"));
    cmdOnTop.Move(0, 3735, 375, 375);
    lblOnTop.setCaption(glyph::Pinned);
    lblOnTop.Move(0, 3735, 375, 375);
    lblOnTop.setVisible(false);

    events.Load = [this] { Form_Load(); };
    events.Activate = [this] { Web.SetFocus(); };
    events.Resize = [this] { Form_Resize(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    events.Unload = [this](int &cancel) { Form_Unload(cancel); };
    cmdBack.events.Click = [this] { cmdBack_Click(); };
    cmdNext.events.Click = [this] { cmdNext_Click(); };
    cboFeeds.events.Click = [this] { cboFeeds_Click(); };
    cmdRefresh.events.Click = [this] { cmdRefresh_Click(); };
    cmdOpen.events.Click = [this] { cmdOpen_Click(); };
    cmdClose.events.Click = [this] { Unload(); };
    cmdOnTop.events.Click = [this] { cmdOnTop_Click(); };
    lblOnTop.events.Click = [this] { lblOnTop_Click(); };
    Web.linkClicked = [this](const QUrl &url) { Web_LinkClicked(url); };
}

void frmRSSView::Form_Load()
{
    // The same click handler pins the window, so the button and the label agree from the start.
    if (m_feeds.settings().RSSViewerOnTop == 1) cmdOnTop_Click();
    // Kept on screens that are gone, it opens on the present ones.
    const ui::WindowBounds place = m_feeds.viewerPlace(ui::presentScreens());
    Move(place.left, place.top, place.width, place.height);
    // An empty page until DisplayRSS shows a headline.
    Web.setHtml(QString());
}

void frmRSSView::Form_Resize()
{
    // The least size first: the row is laid out for the size the window ends up with, as no
    // further resize comes for a window that is not shown yet.
    const double W = std::max(Width(), MinimumSize), H = std::max(Height(), MinimumSize);
    // A window below the least size in either direction is resized first, e.g. 4000 by 6000
    // becomes 5000 by 6000.
    if (W != Width() || H != Height()) Move(Left(), Top(), W, H);
    Web.Move(Web.Left(), Web.Top(), W - 480, H - 1200);
    // The row of controls sits 150 below the page.
    const double T = Web.Top() + Web.Height() + 150;
    cmdOnTop.Move(W - 650, T, cmdOnTop.Width(), cmdOnTop.Height());
    lblOnTop.Move(W - 630, T, lblOnTop.Width(), lblOnTop.Height());
    // With the constructor's widths (495, 495, 735, 615) and 100 between them, back starts at
    // W-3380, next at W-2785, open at W-2190 and close at W-1355, ending at W-740, left of the pin
    // at W-650.
    double left = W - 3380;
    for (forms::CommandButton *b : {&cmdBack, &cmdNext, &cmdOpen, &cmdClose}) {
        b->Move(left, T, b->Width(), b->Height());
        left += b->Width() + 100;
    }
    cmdRefresh.setTop(T);
    // The box runs up to the back button: W-3380-375-320 gives width W-4075, so from left 600 it
    // ends at W-3475, 95 short of the back button.
    cboFeeds.Move(cboFeeds.Left(), T, cmdBack.Left() - cmdRefresh.Width() - 320, cboFeeds.Height());
}

void frmRSSView::Form_KeyDown(int &KeyCode, int)
{
    if (KeyCode == forms::vk::Escape) Unload();
}

// The place and the pin are kept for the next opening; a minimized or maximized window keeps
// the place it had before.
void frmRSSView::Form_Unload(int &)
{
    m_feeds.setViewerOnTop(pinned());
    // Only the normal state writes the place; the pin was written in every state.
    if (WindowState() != forms::vbNormal) return;
    m_feeds.setViewerPlace({Left(), Top(), Width(), Height()});
}

int frmRSSView::headlineCount() const
{
    const rss::clsReader *r = m_feeds.reader(FeedIndex);
    // A slot without a reader counts as no headlines.
    return r ? r->Count() : 0;
}

// The headline shown is marked read in its workspace list, there and after refreshes.
void frmRSSView::DisplayRSS()
{
    // Images are fetched only when proxyForSetting yields a proxy for the setting; otherwise the
    // options stay empty and requestImage asks for none.
    std::optional<rss::FeedRequestOptions> images;
    if (const std::optional<QNetworkProxy> proxy =
            rss::proxyForSetting(m_feeds.settings().ProxyServer)) {
        images.emplace();
        images->proxy = *proxy;
        images->deadline = m_feeds.feedDeadline();
    }
    // Set before setHtml, so the images the new page asks for are fetched with this page's
    // options.
    Web.setImageDownloads(images);
    Web.setHtml(pageHtml());
    const int k = FeedIndex;
    if (CurIndex >= 1 && m_feeds.hasList(k)) {
        UserControl1 &list = m_feeds.LstRSS(k);
        // Only lines the list holds: a feed may have more headlines than lines.
        if (CurIndex - 1 < list.lineCount()) {
            list.SetRead(CurIndex - 1);
            list.AddToOpenedHeadlines(CurIndex - 1);
        }
    }
    if (Loaded() && Visible()) Web.SetFocus();
}

// The title is shown as the list shows it, its markup taken out; the description is shown as
// the feed delivered it.
QString frmRSSView::pageHtml() const
{
    const rss::clsReader *r = m_feeds.reader(FeedIndex);
    // No reader or a CurIndex outside 1 to Count gives an empty page.
    if (!r || CurIndex < 1 || CurIndex > r->Count()) return QString();
    const rss::clsHeadLine &h = r->NewsFeed().at(CurIndex - 1);
    QString title = h.HeadLine();
    // The heading reads e.g. "3/12 " and the escaped title, in large grey bold, then a rule.
    QString page = QStringLiteral("<b><font size='5' color='#C0C0C0'>") +
                   QString::number(CurIndex) + QLatin1Char('/') + QString::number(r->Count()) +
                   QLatin1Char(' ') + rss::StripHTMLTags(title).toHtmlEscaped() +
                   QStringLiteral("</font></b><hr><br>");
    // A description of only whitespace counts as none; any other is inserted as HTML unchanged.
    if (!h.Description().trimmed().isEmpty())
        page += h.Description();
    else
        page += QStringLiteral("<b>No Description</b>");
    return page;
}

void frmRSSView::cmdBack_Click()
{
    const int n = headlineCount();
    if (n < 1) return;
    // Wraps round: back from headline 1 (or from 0, before any is shown) goes to the last one.
    CurIndex = CurIndex <= 1 ? n : CurIndex - 1;
    DisplayRSS();
    cmdBack.SetFocus();
}

void frmRSSView::cmdNext_Click()
{
    const int n = headlineCount();
    if (n < 1) return;
    // Wraps round: with 5 headlines, next from 5 goes to 1.
    CurIndex = CurIndex >= n ? 1 : CurIndex + 1;
    DisplayRSS();
    cmdNext.SetFocus();
}

void frmRSSView::cboFeeds_Click()
{
    const int k = cboFeeds.ListIndex();
    // -1 means nothing is chosen in the box.
    if (k < 0) return;
    FeedIndex = k;
    // A feed with no headlines is refreshed instead; the refresh starts it at headline 1.
    if (headlineCount() < 1) {
        cmdRefresh_Click();
        return;
    }
    // A hidden viewer only takes the new slot.
    if (Visible()) {
        CurIndex = 1;
        DisplayRSS();
    }
}

// The feed's download runs on; the page follows when it has ended.
void frmRSSView::cmdRefresh_Click()
{
    // Reset before the container check, so even a feed that cannot refresh starts from headline 1.
    CurIndex = 1;
    const int c = m_feeds.containerOfList(FeedIndex);
    // A negative index means the feed is in no container, and nothing is refreshed.
    if (c < 0) return;
    refreshing = FeedIndex;
    m_feeds.RefreshRSS(FeedIndex, c);
    // A refresh that is not downloading by now has ended already, so the page is shown at once;
    // otherwise refreshEnded comes when the download ends.
    if (!m_feeds.downloading(FeedIndex)) refreshEnded(FeedIndex);
}

void frmRSSView::refreshEnded(int k)
{
    // The end of another feed's refresh is ignored; setting -1 makes a second end for the same
    // feed do nothing.
    if (k != refreshing) return;
    refreshing = -1;
    // If another feed was chosen meanwhile, the page is left as it is.
    if (FeedIndex == k) DisplayRSS();
}

// An unpinned viewer steps aside for the browser and closes.
void frmRSSView::cmdOpen_Click()
{
    // The pin is read before anything else is done to the window.
    const bool keep = pinned();
    if (!keep) Hide();
    const rss::clsReader *r = m_feeds.reader(FeedIndex);
    // The link is taken only for a headline in range; an unpinned viewer closes either way.
    if (r && CurIndex >= 1 && CurIndex <= r->Count())
        m_feeds.openArticle(
            rss::feedLinkToOpen(r->NewsFeed().at(CurIndex - 1).ArticleLink(), r->FeedURL()));
    if (!keep) Unload();
}

void frmRSSView::cmdOnTop_Click()
{
    // The pin is shown by which of the button and the label is visible; pinned() reads the button.
    ui::SetOnTop(this, true, false, false);
    cmdOnTop.setVisible(false);
    lblOnTop.setVisible(true);
    if (Visible()) Web.SetFocus();
}

void frmRSSView::lblOnTop_Click()
{
    ui::SetOnTop(this, false, true, false);
    lblOnTop.setVisible(false);
    cmdOnTop.setVisible(true);
}

// A link followed inside the page goes to the browser when it is a web address.
void frmRSSView::Web_LinkClicked(const QUrl &url)
{
    // The address goes on as text; openArticle decides what to do with it.
    m_feeds.openArticle(url.toString());
}

} // namespace feeds
