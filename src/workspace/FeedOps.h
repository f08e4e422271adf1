#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace forms {
class Form;
class PictureBox;
} // namespace forms

namespace rss {
class clsReader;
}

namespace workspace {

// The feed side of a detached RSS container's window, as the window sees it: what it hands on
// to its headline list, reader and refresh controls. The window owns it; the feeds make it.
class DetachedFeedPart {
public:
    virtual ~DetachedFeedPart() = default;

    // The window's keys (F5), the wheel, the pointer on its body, closing.
    virtual void Form_KeyDown(int &KeyCode, int Shift) = 0;
    virtual void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) = 0;
    virtual void MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) = 0;
    virtual void Form_MouseMove() = 0;
    virtual void Form_Unload() = 0;

protected:
    DetachedFeedPart() = default;
    DetachedFeedPart(const DetachedFeedPart &) = delete;
    DetachedFeedPart &operator=(const DetachedFeedPart &) = delete;
};

// What the workspace's other subsystems ask of the feeds: the life of a feed container, the
// feed under the pointer or in focus, the refresh button and the headline preview.
class FeedOps {
public:
    // --- feed slots
    // The reader of feed slot k; nullptr for none.
    virtual const rss::clsReader *reader(int k) const = 0;
    // Makes the RSS container of a feed: a container with the next feed slot, its reader,
    // list and age label. False, after "Invalid URL: ", for an address that is no URL.
    virtual bool AddRSS(QString &sURL, int groupContainer) = 0;

    // --- the feed container's face: the site's icon with the feed badge
    virtual void AddRSSShrinkIcon(QString &sPath, int Index) = 0;
    virtual void DrawRSSIconOnTopofShrinkIcon(int Index) = 0;

    // --- the feed in focus
    virtual void setFocusedRSSGroup(int Index) = 0;
    // The line hovered or key-selected in the focused list; -1 none.
    virtual void setHoveredHeadline(int Index) = 0;
    // The refresh button, one label, comes into the container of the focused feed.
    virtual void ShowRSSRefresh() = 0;
    // The pointer goes near the right end of the focused feed's title row.
    virtual void MousetoRSSFeed() = 0;
    // The headline preview on the workspace surface, one for all lists, goes away.
    virtual void HideFeedTip() = 0;

    // --- what the containers ask of a feed container
    // Lays out container Index's list and age label from its inner area.
    virtual void layoutFeedContainer(int Index) = 0;
    // The age label at the bottom of the list (title row at the top) or at its top.
    virtual void placeLastUpdate(int Index, bool titleAtTop) = 0;
    // Folding hides the age label; unfolding shows it again and hides the refresh button.
    virtual void feedContainerFolded(int Index) = 0;
    virtual void feedContainerUnfolded(int Index) = 0;
    // Expanding a shrunk feed container shows its age and makes it the feed in focus.
    virtual void feedContainerExpanded(int Index) = 0;
    // Deleting drops the feed's running download and site icon, and empties the reader's
    // headlines and the list's opened headlines.
    virtual void feedContainerDeleted(int Index) = 0;
    // The container's colours: the age label's text and the list's own background.
    virtual void setFeedContainerColors(int Index, std::optional<qint32> back,
                                        std::optional<qint32> fore) = 0;
    // The display properties reach every headline list: the containers' colour behind it
    // (only when the containers are recoloured), the note colours and the shortcut font; and
    // the refresh button takes its holder's text colour.
    virtual void ApplyDisplayProperties(bool recolourContainers) = 0;
    // The age label of container Index's feed tells anew how long ago the feed was read.
    virtual void showFeedAge(int Index) = 0;
    // The first headlines of the feed in container Index, for its title's tooltip.
    virtual QStringList headlineTitles(int Index) const = 0;

    // --- detached feed containers: each window has a reader and a list of its own
    // Sets up the window of feed container Index, before it is shown: its list with the
    // placeholder line, its reader for the container's feed, its buttons and age label, on the
    // window and its body border. The window keeps the feed part it is given.
    virtual std::unique_ptr<DetachedFeedPart> DetachFeed(forms::Form &window,
                                                         forms::PictureBox &border, int Index) = 0;
    // Once the window is shown: its feed part fetches its headlines when the workspace's reader
    // of the feed holds some.
    virtual void detachedWindowShown(DetachedFeedPart &part, int Index) = 0;

protected:
    FeedOps() = default;
    ~FeedOps() = default;
};

} // namespace workspace
