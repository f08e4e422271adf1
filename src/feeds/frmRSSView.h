#pragma once

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "rss/FeedDownload.h"

#include <QUrl>

#include <map>
#include <memory>

class QTextBrowser;

namespace feeds {

class Feeds;

// The viewer's page: rich text of the feed shown without scripts. It reads no local file; a
// web image is fetched through the bounded downloader and shown when it decodes as a picture
// of a sensible size. A followed link goes to linkClicked.
class ViewerPage : public forms::Control {
    Q_OBJECT
public:
    ViewerPage(forms::Holder &holder, const QString &name);
    // A new page: the images of the one before are dropped, fetched or not.
    void setHtml(const QString &html);
    QString toPlainText() const;
    QTextBrowser *browser();
    const QTextBrowser *browser() const;
    // How images are fetched (proxy, deadline); without a proxy setting that can be used,
    // none are.
    void setImageDownloads(std::optional<rss::FeedRequestOptions> options);
    // Called by the page for an image it shows.
    void requestImage(const QUrl &url);
    bool imagesDownloading() const;
    std::function<void(const QUrl &)> linkClicked;

private:
    void imageArrived(const QUrl &url, const rss::FeedResponse &response);
    std::optional<rss::FeedRequestOptions> m_imageOptions;
    std::map<QUrl, std::unique_ptr<rss::FeedDownload>> m_images;
};

// "RSS Viewer": one headline of one feed at a time, its number and title as a heading and its
// description as the feed delivered it; back and forth through the feed, another feed from the
// box, the article in the browser, a refresh and a pin.
class frmRSSView : public forms::Form {
    Q_OBJECT
public:
    explicit frmRSSView(Feeds &feeds);

    ViewerPage Web;
    forms::CommandButton cmdRefresh;
    forms::ComboBox cboFeeds;
    forms::CommandButton cmdBack;
    forms::CommandButton cmdNext;
    forms::CommandButton cmdOpen;
    forms::CommandButton cmdClose;
    forms::CommandButton cmdOnTop;
    forms::Label lblOnTop;

    // Headline CurIndex (from 1) of feed slot FeedIndex.
    int CurIndex = 0;
    int FeedIndex = 0;
    // The feed whose refresh the viewer waits for; -1 none.
    int refreshing = -1;

    void DisplayRSS();
    // The page of the headline shown: the heading, then the description or "No Description".
    QString pageHtml() const;
    bool pinned() const { return !cmdOnTop.Visible(); }

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int &KeyCode, int Shift);
    void Form_Unload(int &Cancel);
    void cmdBack_Click();
    void cmdNext_Click();
    void cboFeeds_Click();
    void cmdRefresh_Click();
    void cmdOpen_Click();
    void cmdOnTop_Click();
    void lblOnTop_Click();
    void Web_LinkClicked(const QUrl &url);
    // The refresh of the feed shown has ended.
    void refreshEnded(int k);

private:
    int headlineCount() const;
    Feeds &m_feeds;
};

} // namespace feeds
