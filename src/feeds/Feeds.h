#pragma once

#include "core/feeds/FeedSettings.h"
#include "core/ui/ScreenRules.h"
#include "feeds/LabelZel.h"
#include "feeds/UserControl1.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "workspace/FeedOps.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

#include <optional>

#include <memory>
#include <vector>

struct TestAccess;
namespace app {
class Interaction;
}

namespace workspace {
class Services;
class WorkspaceWindow;
struct AppState;
} // namespace workspace

namespace rss {
class clsReader;
class clsHeadLine;
class FeedDownload;
struct FeedResponse;
} // namespace rss

namespace storage {
struct SettingsData;
}

namespace forms {
class Form;
}

namespace feeds {

// A feed's "Last Update" label as it starts, on the workspace and in a detached window: small,
// transparent, sized to its text and hidden.
void styleAgeLabel(forms::Label &label);
// Its text before the feed's first fill.
void startAgeText(forms::Label &label);
// A feed's refresh button as it starts: the bold refresh glyph, a hand pointer, hidden.
void styleRefreshLabel(forms::Label &label);

class frmRSSView;
class DetachedRSS;

// The rows of the workspace window's menus the feeds fill and pop, handed to them by the
// workspace: the RSS menu the frame's RSS button pops, and its recent search terms.
struct FeedMenus {
    forms::MenuItem &mnuRSSNewsFeeds, &mnuRSSRefreshAll;
    forms::MenuArray &mnuRSSSearchItem;
};

// The RSS reader's windows and state: one feed slot per RSS container (its reader, its
// headline list LstRSS(k) and its age label lblRSSLastUpdate(k), never given back), the one
// refresh button that wanders to the feed under the pointer, the workspace's headline preview,
// the wheel and keys across feeds. The lists draw their headlines themselves.
// Its peers call it through workspace::FeedOps; the composition root reaches the whole class.
class Feeds final : public workspace::FeedOps {
public:
    Feeds(workspace::Services &ws, const FeedMenus &menus);
    ~Feeds();
    Feeds(const Feeds &) = delete;
    Feeds &operator=(const Feeds &) = delete;

    // --- feed slots: RSSReaders(k), LstRSS(k) and lblRSSLastUpdate(k) share k
    // The number of headline lists loaded (a slot whose add failed still has its list).
    int listCount() const;
    const rss::clsReader *reader(int k) const override;
    // The reader itself, for the feed's own windows.
    UserControl1 &LstRSS(int k);
    const UserControl1 &LstRSS(int k) const;
    bool hasList(int k) const;
    bool AddRSS(QString &sURL, int groupContainer) override;

    // --- refreshing: a download never holds the window; the list is filled when it ends
    void RefreshRSS(int Index, int ConIndex);
    bool downloading(int k) const;
    // A list's lines from a reader, at most 31, with their read marks and highlights.
    void fillLines(UserControl1 &list, const rss::clsReader &reader);
    // The four red lines of a failed download.
    void addErrorLines(UserControl1 &list);
    // The green line that asks for the first download.
    void addPlaceholderLine(UserControl1 &list);
    void lblRSSRefresh_MouseUp(int Button, int Shift, double X, double Y);
    // F5: the feed in focus, when it is shown.
    void refreshFocusedFeed();
    void mnuRSSRefreshAll_Click();
    void mnuRSSRefreshSelected_Click();
    // How long a download may take (a feed's or a site icon's); tests shorten it.
    std::chrono::milliseconds feedDeadline() const { return m_deadline; }
    // Replaces the system's connection state for the readers made from here on, for tests.
    const std::function<bool()> &onlineCheck() const { return m_onlineCheck; }

    // --- the feed container's face: the site's icon with the feed badge
    void AddRSSShrinkIcon(QString &sPath, int Index) override;
    void DrawRSSIconOnTopofShrinkIcon(int Index) override;

    // --- the age labels, the frame's RSS button and the menus' commands
    void PicRSSRefreshALL_MouseDown(int Button, int Shift, double X, double Y);
    void PicRSSRefreshALL_MouseUp(int Button, int Shift, double X, double Y);
    void mnuRSSCopyURL_Click();
    void mnuRSSOpenWebsite_Click();
    void mnuRSSSetProxy_Click();
    void mnuRSSResetIcon_Click();
    void mnuAddRSS_Click();
    void mnuRSSSettingsAddNew_Click();

    // --- the search and the recent search terms (kept here; mnuRSSSearchItem shows them)
    void mnuRSSSearch_Click();
    void mnuRSSSearchItem_Click(int Index);
    void mnuClearRecentSearchTerms_Click();
    // A term searched joins the recent list when it is new there.
    void rememberSearch(const QString &term);

    // --- the viewer: one window, made when it opens
    void ShowRSSViewer();
    void mnuRSSViewer_Click();
    // After the screens changed, an open viewer out of reach comes onto the nearest screen,
    // and so does the place a closed one keeps for its next opening.
    void KeepViewerOnScreen(const ui::ScreenList &now);
    // The place kept for the viewer, on the screens `now`.
    ui::WindowBounds viewerPlace(const ui::ScreenList &now) const;

    // --- the feed in focus
    void setFocusedRSSGroup(int Index) override { m_focusedRSSGroup = Index; }
    void setHoveredHeadline(int Index) override { m_hoveredHeadline = Index; }
    // A feed download is running: a right press on the background only beeps meanwhile.
    bool RSSBusy() const { return m_downloads > 0; }

    // --- the refresh button: one label that lies in the container of the focused feed
    forms::Label lblRSSRefresh;
    void ShowRSSRefresh() override;
    bool refreshBusy() const;

    // --- the headline preview on the workspace surface, one for all lists
    forms::PictureBox PicFeedTip;
    LabelZel txtHeadline;
    LabelZel txtDescription;
    void ShowHeadlinePreview(const UserControl1 &list, int Index, double Xpos);
    void HideFeedTip() override;

    // --- what the containers ask of a feed container
    void layoutFeedContainer(int Index) override;
    void placeLastUpdate(int Index, bool titleAtTop) override;
    void feedContainerFolded(int Index) override;
    void feedContainerUnfolded(int Index) override;
    void feedContainerExpanded(int Index) override;
    void feedContainerDeleted(int Index) override;
    void setFeedContainerColors(int Index, std::optional<qint32> back,
                                std::optional<qint32> fore) override;
    void ApplyDisplayProperties(bool recolourContainers) override;
    void showFeedAge(int Index) override;
    // "Last Update n minutes ago" for a LastUpdate text.
    QString FormatLastUpdate(const QString &LastUpdate) const;
    QStringList headlineTitles(int Index) const override;

    // --- detached feed containers: each window has a reader and a list of its own
    std::unique_ptr<workspace::DetachedFeedPart>
    DetachFeed(forms::Form &window, forms::PictureBox &border, int Index) override;
    void detachedWindowShown(workspace::DetachedFeedPart &part, int Index) override;

    // --- wheel and keys across feeds
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void MousetoRSSFeed() override;
    // Space (Backwards false) and Shift+Space move the jump position and jump.
    void jumpFromKey(bool Backwards);
    // Up and Down on the focused feed's list; true when a list took the key.
    bool moveKeySelection(bool Down);
    // Enter on the hovered headline of the focused feed; true when a headline was opened.
    bool openHoveredHeadline();

    // --- the settings file
    void collectSettings(storage::SettingsData &s) const;
    void applySettings(const storage::SettingsData &s);
    void resetToStartValues();

    // Values the program keeps for the viewer, the search and the proxy between runs; each
    // change through the operations below is announced by settingsModel().
    const FeedSettings &settings() const { return m_settings.values(); }
    const FeedSettingsModel &settingsModel() const { return m_settings; }
    // The viewer's place for its next opening, in twips, rounded to whole ones.
    void setViewerPlace(const ui::WindowBounds &place);
    void setViewerOnTop(bool onTop);
    // The search window's boxes for its next opening.
    void setSearchBoxes(int full, int headline);
    void setProxyServer(const QString &server);

    // The reader a list shows: its feed slot's, or a detached window's own.
    const rss::clsReader *readerFor(const UserControl1 &list) const;
    // The workspace container that holds feed slot k's list; -1 none.
    int containerOfList(int k) const;
    // The text colour of a headline that is neither read nor marked: the notes' text colour.
    qint32 noteTextColor() const;
    // Hands a feed's link to the browser: only an http or https address is opened.
    void openArticle(const QString &link);
    // The context menu's note: a new note container holding line Index's description, its
    // text as title and its link. False (after a message) when the description is empty.
    bool CreateNoteFromHeadline(const UserControl1 &list, int Index);

    workspace::Services &workspace() { return m_ws; }

private:
    struct SlotDownload {
        bool running = false;
        bool adding = false; // the first download, right after AddRSS
        int container = -1;
    };
    // Feeds refreshed one after the other (Refresh all, Refresh of the selection).
    struct RefreshChain {
        bool active = false;
        bool all = false;
        std::vector<int> containers;
        int next = 0;
        int done = 0;
        int total = 0;
        int waitingFor = -1;
    };
    void buildPreview();
    void wireEvents();
    void wireCommands();
    void openSearch(const QString &term);
    rss::clsReader &makeReader(int k, const QString &url);
    void startDownload(int k, int container, bool adding);
    void downloadFinished(int k);
    void finishDownload(int k);
    // What every end of slot k's refresh releases: the container's selection, the refresh
    // button, the viewer waiting for it, the next step of Refresh all.
    void refreshEnded(int k, int selected);
    // Drops slot k's running download: its answer never fills the list.
    void dropDownload(int k);
    void refreshChainStep();
    void refreshChainStepDone(int k);
    int containerOfRefreshButton() const;
    const rss::clsReader *currentReader() const;
    void siteIconArrived(int Index, const rss::FeedResponse &response);
    int feedSlot(int Index) const;
    bool isFeedContainer(int Index) const;

    workspace::Services &m_ws;
    workspace::WorkspaceWindow &m_window;
    FeedMenus m_menus;
    workspace::AppState &m_state;
    std::vector<std::unique_ptr<rss::clsReader>> m_readers;
    forms::ControlArray<UserControl1> m_lists;
    forms::ControlArray<forms::Label> m_ages;
    int m_focusedRSSGroup = -1;
    int m_hoveredHeadline = -1;
    int m_rssJumpIndex = 0;
    FeedSettingsModel m_settings;
    int m_downloads = 0;
    // The context of queued steps.
    QObject m_context;
    std::vector<SlotDownload> m_downloadsOf;
    RefreshChain m_chain;
    // The slot whose refresh the refresh button started; -1 none.
    int m_buttonRefresh = -1;
    std::chrono::milliseconds m_deadline{150000};
    std::function<bool()> m_onlineCheck;
    std::map<int, std::unique_ptr<rss::FeedDownload>> m_iconDownloads;
    std::unique_ptr<frmRSSView> m_viewer;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The owner of pointer interaction wires the items' controls to their handlers.
    friend class app::Interaction;
    void FillRSSHeadlines(int groupIndex);
    void ShowRSSError(int Index);
    // Whether the headline holds a recent search term; str receives the term's tag.
    bool NeedToHighlight(const rss::clsHeadLine &NewsFeed, QString &str) const;
    // --- the age labels, the frame's RSS button and the menus' commands
    void lblRSSLastUpdate_MouseDown(int k, int Button, int Shift, double X, double Y);
    void lblRSSLastUpdate_MouseMove(int k, int Button, int Shift, double X, double Y);
    void downloadEnded() { m_downloads = std::max(0, m_downloads - 1); }
    void hideRefreshButton();
    void JumpToNextRSSFeed();
    int GetRSSContainerIndex(int FeedIndex) const;
    // --- feed slots
    int RSSCount() const;
    rss::clsReader *RSSReaders(int k);
    forms::Label &lblRSSLastUpdate(int k);
    const forms::Label &lblRSSLastUpdate(int k) const;
    // --- refreshing
    bool refreshChainRunning() const;
    void setFeedDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    void setOnlineCheck(std::function<bool()> check) { m_onlineCheck = std::move(check); }
    // --- the feed container's face
    bool siteIconDownloading() const;
    // --- the search and the recent search terms
    QStringList recentSearches() const;
    // The menu's items show the terms: one item a term, in order.
    void showRecentSearches();
    // --- the viewer
    // The viewer while it is open; nullptr otherwise.
    frmRSSView *viewer();
    // --- the feed in focus
    int FocusedRSSGroup() const { return m_focusedRSSGroup; }
    int HoveredHeadline() const { return m_hoveredHeadline; }
    void downloadStarted() { ++m_downloads; }
    // The slot where the next jump (Space, Shift+Space) starts searching.
    int RSSJumpIndex() const { return m_rssJumpIndex; }
    // --- the settings file
    // The list of a workspace container; nullptr for one that is no feed container.
    UserControl1 *listOfContainer(int Index);
};

} // namespace feeds
