// The window's menu commands, toolbar buttons and timers whose work belongs to a subsystem: the
// window wires them and each handler calls the subsystem's operation of the same name.
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "shortcuts/Shortcuts.h"

#include <vector>

namespace app {

namespace {

// Pairs a menu item with a no-argument handler of one subsystem type; the item belongs to the
// window and the table only points at it.
template <class Peer> struct Command {
    forms::MenuItem *item;
    void (Peer::*run)();
};

// The command tables are rebuilt from the window's member addresses on each call; wireSubsystems
// and unwireSubsystems both call the same builders, so an entry added to a table is both wired and
// cleared without a second list to keep in step.
std::vector<Command<containers::Containers>> containerCommands(frmMain &w)
{
    using C = containers::Containers;
    return {
        {&w.mnuNew, &C::mnuNew_Click},
        {&w.mnuFoldAll, &C::mnuFoldAll_Click},
        {&w.mnuAutoFold, &C::mnuAutoFold_Click},
        {&w.mnuShrinkAll, &C::mnuShrinkAll_Click},
        {&w.mnuAutoExpand, &C::mnuAutoExpand_Click},
        {&w.mnuAutoShrink, &C::mnuAutoShrink_Click},
        {&w.mnuCaptureContainers, &C::mnuCaptureContainers_Click},
        {&w.mnuLinkDelete, &C::mnuLinkDelete_Click},
        {&w.mnuSetContainerLeft, &C::mnuSetContainerLeft_Click},
        {&w.mnuSetContainerTop, &C::mnuSetContainerTop_Click},
        {&w.mnuSetContainerSize, &C::mnuSetContainerSize_Click},
        {&w.mnuClearWorkSpace, &C::mnuClearWorkSpace_Click},
        {&w.mnuDetachContainer, &C::mnuDetachContainer_Click},
        {&w.mnuAttachAll, &C::mnuAttachAll_Click},
        {&w.mnuNewNote, &C::mnuNewNote_Click},
        {&w.mnuHideNote, &C::mnuHideNote_Click},
        {&w.mnuHideFolderLink, &C::mnuHideFolderLink_Click},
        {&w.mnuOpenFolder, &C::mnuOpenFolder_Click},
        {&w.mnuRefreshFolder, &C::mnuRefreshFolder_Click},
        {&w.mnuRefreshOnExpand, &C::mnuRefreshOnExpand_Click},
        {&w.mnuContainerColors, &C::mnuContainerColors_Click},
    };
}

// Two items can share one handler: the unlocked menu's "start selected" and "start all with tag"
// items run the same operations as the main menu's.
std::vector<Command<shortcuts::Shortcuts>> shortcutCommands(frmMain &w)
{
    using S = shortcuts::Shortcuts;
    return {
        {&w.mnuAddFileLink, &S::mnuAddFileLink_Click},
        {&w.mnuAddFolderLink, &S::mnuAddFolderLink_Click},
        {&w.mnuAddLink, &S::mnuAddLink_Click},
        {&w.mnuStartSelected, &S::mnuStartSelected_Click},
        {&w.mnuUnlockMenuStarttAllSelected, &S::mnuStartSelected_Click},
        {&w.mnuStartAllWithTag, &S::mnuStartAllWithTag_Click},
        {&w.mnuUnlockMenuStartAllTag, &S::mnuStartAllWithTag_Click},
        {&w.mnuStartAll, &S::mnuStartAll_Click},
        {&w.mnuOpenFileLocation, &S::mnuOpenFileLocation_Click},
        {&w.mnuRelativePath, &S::mnuRelativePath_Click},
        {&w.mnuLinkMakeExclusive, &S::mnuLinkMakeExclusive_Click},
        {&w.mnuSelectAll, &S::mnuSelectAll_Click},
        {&w.mnuConSelectAll, &S::mnuConSelectAll_Click},
        {&w.mnuUnselectAll, &S::mnuUnselectAll_Click},
        {&w.mnuLinkSelect, &S::mnuLinkSelect_Click},
        {&w.mnuAtoZ, &S::mnuAtoZ_Click},
        {&w.mnuZtoA, &S::mnuZtoA_Click},
        {&w.mnuLargeIcons, &S::mnuLargeIcons_Click},
        {&w.mnuSmallIcons, &S::mnuSmallIcons_Click},
        {&w.mnuSizeLink, &S::mnuSizeLink_Click},
        {&w.mnuChooseColor, &S::mnuChooseColor_Click},
        {&w.mnuColorFromIcon, &S::mnuColorFromIcon_Click},
        {&w.mnuLinkEdit, &S::mnuLinkEdit_Click},
        {&w.mnuLinkReset, &S::mnuLinkReset_Click},
        {&w.mnuTag, &S::mnuTag_Click},
        {&w.mnuUnhideTags, &S::mnuUnhideTags_Click},
        {&w.mnuShowShortcutTags, &S::mnuShowShortcutTags_Click},
        {&w.mnuDeleteSelected, &S::mnuDeleteSelected_Click},
        {&w.mnuConDeleteAll, &S::mnuConDeleteAll_Click},
        {&w.mnuVerify, &S::mnuVerify_Click},
        {&w.mnuExtractURL, &S::mnuExtractURL_Click},
    };
}

// Copy and Paste go to drag and drop; ShowMainMenu sets the Paste item's caption and visibility
// before the menu opens, and this handler does the pasting.
std::vector<Command<dragdrop::DragDrop>> dragDropCommands(frmMain &w)
{
    using D = dragdrop::DragDrop;
    return {
        {&w.mnuCopy, &D::mnuCopy_Click},
        {&w.mnuPaste, &D::mnuPaste_Click},
    };
}

// The proxy item is handled by the feeds, not flipped as a plain option; collectSettings likewise
// leaves the proxy mark for the feeds to write.
std::vector<Command<feeds::Feeds>> feedCommands(frmMain &w)
{
    using F = feeds::Feeds;
    return {
        {&w.mnuRSSRefreshAll, &F::mnuRSSRefreshAll_Click},
        {&w.mnuRSSRefreshSelected, &F::mnuRSSRefreshSelected_Click},
        {&w.mnuRSSCopyURL, &F::mnuRSSCopyURL_Click},
        {&w.mnuRSSOpenWebsite, &F::mnuRSSOpenWebsite_Click},
        {&w.mnuRSSSetProxy, &F::mnuRSSSetProxy_Click},
        {&w.mnuRSSResetIcon, &F::mnuRSSResetIcon_Click},
        {&w.mnuAddRSS, &F::mnuAddRSS_Click},
        {&w.mnuRSSSettingsAddNew, &F::mnuRSSSettingsAddNew_Click},
        {&w.mnuRSSSearch, &F::mnuRSSSearch_Click},
        {&w.mnuRSSViewer, &F::mnuRSSViewer_Click},
        {&w.mnuClearRecentSearchTerms, &F::mnuClearRecentSearchTerms_Click},
    };
}

std::vector<Command<items::Pictures>> pictureCommands(frmMain &w)
{
    using P = items::Pictures;
    return {
        {&w.mnuAddPicture, &P::mnuAddPicture_Click},
        {&w.mnuPicLock, &P::mnuPicLock_Click},
        {&w.mnuPicOriginalSize, &P::mnuPicOriginalSize_Click},
        {&w.mnuPicDelete, &P::mnuPicDelete_Click},
        {&w.mnuPicReplace, &P::mnuPicReplace_Click},
        {&w.mnuPicFroward, &P::mnuPicFroward_Click},
        {&w.mnuPicSendToBack, &P::mnuPicSendToBack_Click},
    };
}

std::vector<Command<items::Reminders>> reminderCommands(frmMain &w)
{
    using R = items::Reminders;
    return {
        {&w.mnuAddReminder, &R::mnuAddReminder_Click},
        {&w.mnuReminderEdit, &R::mnuReminderEdit_Click},
        {&w.mnuRemindersDelete, &R::mnuRemindersDelete_Click},
    };
}

std::vector<Command<appearance::Appearance>> appearanceCommands(frmMain &w)
{
    using A = appearance::Appearance;
    return {
        {&w.mnuProperties, &A::mnuProperties_Click},
        {&w.mnuDropShadow, &A::mnuDropShadow_Click},
    };
}

// The subsystem is looked up at each click: the window is built before the subsystems.
template <class Peer>
void wire(Workspace &ws, Peer &(Workspace::*peer)(), const std::vector<Command<Peer>> &commands)
{
    // The workspace is held by reference and the accessor and handler as member pointers, so for
    // mnuNew a click runs ws.containers().mnuNew_Click() on whatever the accessor returns at that
    // moment; a handler is only usable while the workspace lives.
    for (const Command<Peer> &c : commands)
        c.item->onClick = [&ws, peer, run = c.run] { ((ws.*peer)().*run)(); };
}

// Clearing leaves the item with no handler rather than a handler that reaches into a workspace
// that may be going away.
template <class Peer> void unwire(const std::vector<Command<Peer>> &commands)
{
    for (const Command<Peer> &c : commands)
        c.item->onClick = nullptr;
}

} // namespace

// Each item's handler is replaced unconditionally; wireMenuCommands skips items that already have
// a handler, so in either order of the two calls an item wired here keeps its subsystem handler.
void frmMain::wireSubsystems()
{
    wire(m_ws, &Workspace::containers, containerCommands(*this));
    wire(m_ws, &Workspace::shortcuts, shortcutCommands(*this));
    wire(m_ws, &Workspace::dragDrop, dragDropCommands(*this));
    wire(m_ws, &Workspace::feeds, feedCommands(*this));
    wire(m_ws, &Workspace::pictures, pictureCommands(*this));
    wire(m_ws, &Workspace::reminders, reminderCommands(*this));
    wire(m_ws, &Workspace::appearance, appearanceCommands(*this));

    // Menu arrays pass the index of the clicked entry, which the subsystem uses to pick the tag,
    // sub-item, container or search term it stands for.
    mnuTagsItem.onClick = [this](int i) { m_ws.shortcuts().mnuTagsItem_Click(i); };
    mnuSubItem.onClick = [this](int i) { m_ws.shortcuts().mnuSubItem_Click(i); };
    mnuConItem.onClick = [this](int i) { m_ws.shortcuts().mnuConItem_Click(i); };
    mnuRSSSearchItem.onClick = [this](int k) { m_ws.feeds().mnuRSSSearchItem_Click(k); };

    // The toolbar buttons forward the mouse button, the shift state and the pointer position
    // unchanged; press and release go to separate handlers of the same subsystem.
    PicFoldUnfoldAllToolbar.events.MouseDown = [this](int b, int s, double x, double y) {
        m_ws.containers().PicFoldUnfoldAllToolbar_MouseDown(b, s, x, y);
    };
    PicFoldUnfoldAllToolbar.events.MouseUp = [this](int b, int s, double x, double y) {
        m_ws.containers().PicFoldUnfoldAllToolbar_MouseUp(b, s, x, y);
    };
    PicShrinkExpandAllToolbar.events.MouseDown = [this](int b, int s, double x, double y) {
        m_ws.containers().PicShrinkExpandAllToolbar_MouseDown(b, s, x, y);
    };
    PicShrinkExpandAllToolbar.events.MouseUp = [this](int b, int s, double x, double y) {
        m_ws.containers().PicShrinkExpandAllToolbar_MouseUp(b, s, x, y);
    };
    PicRSSRefreshALL.events.MouseDown = [this](int b, int s, double x, double y) {
        m_ws.feeds().PicRSSRefreshALL_MouseDown(b, s, x, y);
    };
    PicRSSRefreshALL.events.MouseUp = [this](int b, int s, double x, double y) {
        m_ws.feeds().PicRSSRefreshALL_MouseUp(b, s, x, y);
    };

    // Unlike the menu commands, these handlers capture the window and reach the subsystem through
    // m_ws at each tick.
    TimerShowProperties.onTimer = [this] { m_ws.appearance().TimerShowProperties_Timer(); };
    TimerResizePic.onTimer = [this] { m_ws.appearance().TimerResizePic_Timer(); };
    FadeInReminder.onTimer = [this] { m_ws.reminders().FadeInReminder_Timer(); };
}

// The reverse of wireSubsystems, built from the same tables, so that no menu item, toolbar button
// or timer calls into a subsystem after it.
void frmMain::unwireSubsystems()
{
    unwire(containerCommands(*this));
    unwire(shortcutCommands(*this));
    unwire(dragDropCommands(*this));
    unwire(feedCommands(*this));
    unwire(pictureCommands(*this));
    unwire(reminderCommands(*this));
    unwire(appearanceCommands(*this));
    // The index menus, toolbar buttons and timers are wired by hand above, so they are cleared by
    // hand here; a new one wired there needs its entry here as well.
    for (forms::MenuArray *array : {&mnuTagsItem, &mnuSubItem, &mnuConItem, &mnuRSSSearchItem})
        array->onClick = nullptr;
    for (forms::PictureBox *button :
         {&PicFoldUnfoldAllToolbar, &PicShrinkExpandAllToolbar, &PicRSSRefreshALL}) {
        button->events.MouseDown = nullptr;
        button->events.MouseUp = nullptr;
    }
    // TimerReminders is cleared too, although wireSubsystems does not set its handler; Form_Unload
    // also stops that timer before the exit save.
    for (forms::Timer *timer :
         {&TimerShowProperties, &TimerResizePic, &FadeInReminder, &TimerReminders})
        timer->onTimer = nullptr;
}

} // namespace app
