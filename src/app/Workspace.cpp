/*
 * Builds the workspace's objects in a fixed order and tears them down in another. The constructor
 * makes the splash and the main window first, then each subsystem, handing it the slice of the
 * window's menus it owns and recording its address among the peers as soon as it exists. It then
 * sends the screen watch's signals to the window-placing methods, marks the workspace dirty on
 * every record, count, option and setting change, and turns a due save into a desktop save. The
 * destructor first silences signals and the background store and unwires controls, then frees the
 * subsystems newest first and the window last.
 */
#include "app/Subsystems.h"

#include "app/Interaction.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "appearance/frmSplash.h"
#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "platform/forms/Form.h"
#include "shortcuts/Shortcuts.h"
#include "ui/Screens.h"

namespace app {

namespace {
// A subsystem as its peers see it from the moment it is made.
template <class Part, class Ops> std::unique_ptr<Part> wired(Ops *&peer, std::unique_ptr<Part> part)
{
    // The peer pointer is set from the fresh object before the member takes it, so subsystems
    // constructed later can already reach this one; moving the unique_ptr moves only the pointer,
    // so the address stays valid.
    peer = part.get();
    return part;
}

// Each subsystem gets the rows of the window's menus it fills, shows or pops as its own.
shortcuts::ShortcutMenus shortcutMenus(WorkspaceMenus &m)
{
    // Designated initializers must follow the declaration order of ShortcutMenus, as C++20
    // requires, so a field added there goes at the same place here.
    return {.mnuLink = m.mnuLink,
            .mnuLinkEdit = m.mnuLinkEdit,
            .mnuStartSelected = m.mnuStartSelected,
            .mnuStartAllWithTag = m.mnuStartAllWithTag,
            .mnuSepStartShortcuts = m.mnuSepStartShortcuts,
            .mnuCopy = m.mnuCopy,
            .mnuAtoZ = m.mnuAtoZ,
            .mnuZtoA = m.mnuZtoA,
            .mnuSepLink2 = m.mnuSepLink2,
            .mnuLargeIcons = m.mnuLargeIcons,
            .mnuSmallIcons = m.mnuSmallIcons,
            .mnuSizeLink = m.mnuSizeLink,
            .mnuLinkReset = m.mnuLinkReset,
            .mnuSepLink = m.mnuSepLink,
            .mnuTag = m.mnuTag,
            .mnuOpenFileLocation = m.mnuOpenFileLocation,
            .mnuRelativePath = m.mnuRelativePath,
            .mnuLinkMakeExclusive = m.mnuLinkMakeExclusive,
            .mnuSepLink3 = m.mnuSepLink3,
            .mnuOpenFolder = m.mnuOpenFolder,
            .mnuRefreshFolder = m.mnuRefreshFolder,
            .mnuRefreshOnExpand = m.mnuRefreshOnExpand,
            .mnuSepCopyPath = m.mnuSepCopyPath,
            .mnuConMenu = m.mnuConMenu,
            .mnuStartAll = m.mnuStartAll,
            .mnuConSelectAll = m.mnuConSelectAll,
            .mnuConDeleteAll = m.mnuConDeleteAll,
            .mnuConItemsSep = m.mnuConItemsSep,
            .mnuConMenuSep = m.mnuConMenuSep,
            .mnuDetachContainer = m.mnuDetachContainer,
            .mnuContainerColors = m.mnuContainerColors,
            .mnuSep87 = m.mnuSep87,
            .mnuSetContainerSize = m.mnuSetContainerSize,
            .mnuSetContainerLeft = m.mnuSetContainerLeft,
            .mnuSetContainerTop = m.mnuSetContainerTop,
            .mnuSepRSS = m.mnuSepRSS,
            .mnuRSSRefreshSelected = m.mnuRSSRefreshSelected,
            .mnuRSSOpenWebsite = m.mnuRSSOpenWebsite,
            .mnuRSSCopyURL = m.mnuRSSCopyURL,
            .mnuRSSResetIcon = m.mnuRSSResetIcon,
            .mnuConItem = m.mnuConItem,
            .mnuTags = m.mnuTags,
            .mnuSubItem = m.mnuSubItem,
            .mnuTagsItem = m.mnuTagsItem,
            .UnlockMenu = m.UnlockMenu,
            .mnuChangeColor = m.mnuChangeColor};
}

// Several rows, such as mnuLink, the folder rows, the container rows and the RSS rows, are named
// in both this slice and the shortcuts slice.
containers::ContainerMenus containerMenus(WorkspaceMenus &m)
{
    return {.mnuLink = m.mnuLink,
            .mnuLinkEdit = m.mnuLinkEdit,
            .mnuLinkSelect = m.mnuLinkSelect,
            .mnuLinkDelete = m.mnuLinkDelete,
            .mnuOpenFolder = m.mnuOpenFolder,
            .mnuRefreshFolder = m.mnuRefreshFolder,
            .mnuRefreshOnExpand = m.mnuRefreshOnExpand,
            .mnuSepCopyPath = m.mnuSepCopyPath,
            .mnuConMenu = m.mnuConMenu,
            .mnuConMenuSep = m.mnuConMenuSep,
            .mnuDetachContainer = m.mnuDetachContainer,
            .mnuContainerColors = m.mnuContainerColors,
            .mnuSep87 = m.mnuSep87,
            .mnuSetContainerSize = m.mnuSetContainerSize,
            .mnuSetContainerLeft = m.mnuSetContainerLeft,
            .mnuSetContainerTop = m.mnuSetContainerTop,
            .mnuSepRSS = m.mnuSepRSS,
            .mnuRSSOpenWebsite = m.mnuRSSOpenWebsite,
            .mnuRSSRefreshSelected = m.mnuRSSRefreshSelected,
            .mnuRSSCopyURL = m.mnuRSSCopyURL,
            .mnuRSSResetIcon = m.mnuRSSResetIcon,
            .mnuConItem = m.mnuConItem,
            .mnuProperties = m.mnuProperties};
}

// Feeds take only the news-feed menu, the refresh-all row and the array of search items.
feeds::FeedMenus feedMenus(WorkspaceMenus &m)
{
    return {.mnuRSSNewsFeeds = m.mnuRSSNewsFeeds,
            .mnuRSSRefreshAll = m.mnuRSSRefreshAll,
            .mnuRSSSearchItem = m.mnuRSSSearchItem};
}

// mnuReminderEdit belongs to the picture slice because a reminder is a picture slot.
items::PictureMenus pictureMenus(WorkspaceMenus &m)
{
    return {.mnuPicture = m.mnuPicture,
            .mnuPicLock = m.mnuPicLock,
            .mnuSepPicture = m.mnuSepPicture,
            .mnuPicReplace = m.mnuPicReplace,
            .mnuPicOriginalSize = m.mnuPicOriginalSize,
            .mnuReminderEdit = m.mnuReminderEdit};
}

// Appearance is the one subsystem built without wired(), so it has no entry among the peers.
appearance::AppearanceMenus appearanceMenus(WorkspaceMenus &m)
{
    return {.mnuNew = m.mnuNew,
            .mnuNewNote = m.mnuNewNote,
            .mnuAddReminder = m.mnuAddReminder,
            .mnuAddPicture = m.mnuAddPicture,
            .mnuAddFileLink = m.mnuAddFileLink,
            .mnuAddFolderLink = m.mnuAddFolderLink,
            .mnuAddLink = m.mnuAddLink,
            .mnuProperties = m.mnuProperties,
            .mnuSave = m.mnuSave,
            .mnuTranslucent = m.mnuTranslucent,
            .mnuAddRSS = m.mnuAddRSS,
            .mnuGlobalSettings = m.mnuGlobalSettings,
            .mnuDock = m.mnuDock,
            .mnuReminders = m.mnuReminders,
            .mnuContainers = m.mnuContainers,
            .mnuShortcuts = m.mnuShortcuts};
}
} // namespace

// The window first: every subsystem places its controls on it.
WorkspaceWindow &Workspace::window()
{
    return *m_main;
}

// Members are built in their declaration order in Workspace.h, which this list follows: the data
// folder store, then the splash and main window, which must exist before any subsystem because
// each takes its menus from *m_main, then the subsystems in peer order, then the screen watch.
Workspace::Workspace()
    : m_splash(std::make_unique<frmSplash>(*this)), m_main(std::make_unique<frmMain>(*this)),
      m_interaction(wired(m_peers.interaction, std::make_unique<Interaction>(*this))),
      m_containers(wired(m_peers.containers,
                         std::make_unique<containers::Containers>(*this, containerMenus(*m_main)))),
      m_shortcuts(wired(m_peers.shortcuts,
                        std::make_unique<shortcuts::Shortcuts>(*this, shortcutMenus(*m_main)))),
      m_dragDrop(wired(m_peers.dragDrop, std::make_unique<dragdrop::DragDrop>(*this))),
      m_pictures(
          wired(m_peers.pictures, std::make_unique<items::Pictures>(*this, pictureMenus(*m_main)))),
      m_reminders(wired(m_peers.reminders, std::make_unique<items::Reminders>(*this))),
      m_appearance(std::make_unique<appearance::Appearance>(*this, appearanceMenus(*m_main))),
      m_feeds(wired(m_peers.feeds, std::make_unique<feeds::Feeds>(*this, feedMenus(*m_main)))),
      m_screenWatch(std::make_unique<ui::ScreenWatch>())
{
    // The main window is the context of these connections, so they end when m_main is destroyed.
    QObject::connect(m_screenWatch.get(), &ui::ScreenWatch::changed, m_main.get(),
                     [this](const ui::ScreenList &before, const ui::ScreenList &now) {
                         screensChanged(before, now);
                     });
    // true is passed when a screen change begins and false once it has settled, matching
    // rememberPlacesForScreens.
    QObject::connect(m_screenWatch.get(), &ui::ScreenWatch::changing, m_main.get(),
                     [this] { rememberPlacesForScreens(true); });
    QObject::connect(m_screenWatch.get(), &ui::ScreenWatch::settled, m_main.get(),
                     [this] { rememberPlacesForScreens(false); });
    // Runs in the body, not the member list, because it connects to the feeds' settings model,
    // which exists only once every member is built.
    watchForChanges();
    // Called after all members are initialized, so every peer pointer recorded by wired() is set
    // by then.
    m_interaction->wire();
    // The changes of a pass are saved once it ends, as the recovery save that survives a crash.
    QObject::connect(&m_changes, &WorkspaceChanges::saveDue, m_main.get(),
                     [this](bool inBackground) {
                         // With the main window as context, no save runs once m_main is gone; the
                         // destructor also disconnects m_changes before that.
                         if (inBackground)
                             m_main->SaveDesktopInBackground();
                         else
                             m_main->SaveDesktop(true, false);
                     });
}

namespace {
// A record list reports a changed row, a new size and a removal through three signals; all three
// mark the workspace dirty.
template <class Record> void markDirtyOnChange(RecordList<Record> &list, WorkspaceChanges &changes)
{
    // changes is captured by reference; with it as the connections' context, they are dropped when
    // it is destroyed, so the lambda never runs on a dead object.
    const auto mark = [&changes] { changes.markDirty(); };
    QObject::connect(&list, &RecordListSignals::changed, &changes, mark);
    QObject::connect(&list, &RecordListSignals::resized, &changes, mark);
    QObject::connect(&list, &RecordListSignals::removed, &changes, mark);
}
} // namespace

// Everything the data files hold tells its changes; a save point saves only after one.
void Workspace::watchForChanges()
{
    const auto mark = [this] { m_changes.markDirty(); };
    markDirtyOnChange(m_records.containers, m_changes);
    markDirtyOnChange(m_records.links, m_changes);
    markDirtyOnChange(m_records.pictures, m_changes);
    markDirtyOnChange(m_records.feeds, m_changes);
    // A count changing alone, with no row changed, is still a change the next save point writes.
    for (SlotCount *count :
         {&m_records.ContainerCount, &m_records.LinkCount, &m_records.PictureCount})
        QObject::connect(count, &SlotCount::changed, &m_changes, mark);
    // A setting not connected here would not make a save point write until some other change marks
    // the workspace dirty.
    QObject::connect(&m_records.frame, &RecordValueSignals::changed, &m_changes, mark);
    QObject::connect(&m_options, &WorkspaceOptions::changed, &m_changes, mark);
    QObject::connect(&m_state, &AppState::settingsChanged, &m_changes, mark);
    QObject::connect(&m_feeds->settingsModel(), &feeds::FeedSettingsModel::settingsChanged,
                     &m_changes, mark);
}

void Workspace::screensChanged(const ui::ScreenList &before, const ui::ScreenList &now)
{
    // With zero screens reported there is nowhere to place a window, so each stays where it is
    // until a later report names a screen.
    if (now.empty()) return;
    // The main window and detached containers get both lists; the toolbar, alerts and viewer take
    // only the screens present now.
    m_main->KeepOnScreen(before, now);
    m_containers->KeepDetachedOnScreen(before, now);
    m_appearance->KeepToolbarOnScreen(now);
    m_reminders->KeepAlertsOnScreen(now);
    m_feeds->KeepViewerOnScreen(now);
    // Dialogs and the other windows: nothing of them is kept, they only come back into reach.
    for (forms::Form *form : forms::loadedForms())
        ui::keepOnScreen(*form, now);
}

// The places the windows had before the window manager moved them off a screen that went
// decide where they come back, docked or not.
void Workspace::rememberPlacesForScreens(bool remember)
{
    // The same two owners that screensChanged gives the previous screen list.
    m_main->rememberPlaceForScreens(remember);
    m_containers->rememberDetachedPlacesForScreens(remember);
}

// Subsystems go before the window that holds their controls; first the controls that outlive a
// subsystem stop calling into it.
Workspace::~Workspace()
{
    // Screen reports stop first, so no window is moved while its owner is being destroyed.
    m_screenWatch.reset();
    // Drops every connection from m_changes' signals, so a change told during teardown starts no
    // save.
    m_changes.disconnect();
    m_dataFolderStore.finishBackground(); // its result goes to the main window
    // The window's controls, the interaction handlers and the containers' peer links are unwired
    // while every object still exists.
    m_main->unwireSubsystems();
    m_interaction->unwire();
    m_containers->unwirePeers();
    // Subsystems are freed in the reverse of their construction order, the window after them and
    // the splash last; Interaction, already unwired, goes with the remaining members.
    m_feeds.reset();
    m_appearance.reset();
    m_reminders.reset();
    m_pictures.reset();
    m_dragDrop.reset();
    m_shortcuts.reset();
    m_containers.reset();
    m_main.reset();
    m_splash.reset();
}

} // namespace app
