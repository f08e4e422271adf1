/*
 * Lists every named menu item and item array of the workspace window once, as X-macros, and
 * expands the lists into WorkspaceMenus, one reference member per name. Each member is bound by
 * looking up its own identifier, turned into a string, in the menu tree, so a table row's name
 * must match the identifier exactly. The two functions declared here give the rows and the names
 * of the rows shown greyed out.
 */
#pragma once

#include "platform/forms/Menu.h"

#include <QStringList>

#include <vector>

namespace app {

// The rows of the workspace window's menus.
const std::vector<forms::MenuRow> &workspaceMenuRows();

// The command rows whose command is not built yet: they show greyed out.
const QStringList &workspaceMenuRowsNotBuilt();

// Every named item and item array of those menus, each once.
// clang-format off
#define QUILLFERN_WORKSPACE_MENU_ITEMS(X) \
    X(mnuTray) X(mnuHideAlterDesk) X(mnuExitApp) X(mnuMain) X(mnuNewMenu) X(mnuAddRSS) \
    X(mnuAddFileLink) X(mnuAddLink) X(mnuAddFolderLink) X(mnuAddReminder) X(mnuNew) \
    X(mnuAddPicture) X(mnuNewNote) X(mnuPaste) X(mnuTagsMain) X(mnuUnhideTags) X(mnuOrganize) \
    X(mnuLock) X(mnuUnselectAll) X(mnuSelectAll) X(mnuDeleteSelected) X(mnuAttachAll) \
    X(mnuShrinkAll) X(mnuFoldAll) X(mnuAlign) X(mnuSettings) X(mnuDock) X(mnuDockTop) \
    X(mnuDockLeft) X(mnuDockRight) X(mnuDockNow) X(mnuAnimateDock) X(mnuWideDockingBorder) \
    X(mnuWideDockingBorderDetached) X(mnuRSSNewsFeeds) X(mnuRSSRefreshAll) \
    X(mnuRSSRecentSearches) X(mnuHighlightRSS) X(mnuClearRecentSearchTerms) X(mnuRSSSearch) \
    X(mnuRSSViewer) X(mnuRSSSettingsAddNew) X(mnuRSSLoadOnStartup) X(mnuRSSOpenDirectly) \
    X(mnuRSSSetProxy) X(mnuContainers) X(mnuDragToDetach) X(mnuAutoExpand) X(mnuAutoShrink) \
    X(mnuAutoFold) X(mnuCaptureContainers) X(mnuConfirmStartAllShortcuts) X(mnuHideFolderLink) \
    X(mnuHideNote) X(mnuShortcuts) X(mnuShowShortcutTags) X(mnuDblClick) X(mnuVerify) \
    X(mnuReminders) X(mnuRemindersDelete) X(mnuGlobalSettings) X(mnuTranslucent) X(mnuDropShadow) \
    X(mnuDeleteConfirmation) X(mnuShowTime) X(mnuGlobalHotkey) X(mnuGlobalHotkeyDetached) \
    X(mnuAddNewToolbar) X(mnuExtractURL) X(mnuClearWorkSpace) X(mnuReload) X(mnuSave) \
    X(mnuQuillfernDir) X(mnuCheckForUpdate) X(mnuTips) X(mnuAbout) X(mnuProperties) \
    X(mnuExitMainWin) X(mnuPicture) X(mnuPicLock) X(mnuPicOriginalSize) X(mnuReminderEdit) \
    X(mnuPicDelete) X(mnuPicReplace) X(mnuPicFroward) X(mnuPicSendToBack) X(mnuChangeColor) \
    X(mnuChooseColor) X(mnuColorFromIcon) X(mnuLink) X(mnuOpenFolder) X(mnuRefreshFolder) \
    X(mnuRefreshOnExpand) X(mnuConMenu) X(mnuStartAll) X(mnuConSelectAll) X(mnuConDeleteAll) \
    X(mnuDetachContainer) X(mnuStartSelected) X(mnuStartAllWithTag) X(mnuLinkSelect) X(mnuCopy) \
    X(mnuLinkDelete) X(mnuContainerColors) X(mnuSetContainerSize) X(mnuSetContainerLeft) \
    X(mnuSetContainerTop) X(mnuRSSRefreshSelected) X(mnuRSSOpenWebsite) X(mnuRSSCopyURL) \
    X(mnuRSSResetIcon) X(mnuAtoZ) X(mnuZtoA) X(mnuLargeIcons) X(mnuSmallIcons) X(mnuSizeLink) \
    X(mnuLinkReset) X(mnuTag) X(mnuOpenFileLocation) X(mnuRelativePath) X(mnuLinkMakeExclusive) \
    X(mnuLinkEdit) X(mnuTags) X(UnlockMenu) X(mnuUnlockMenuStarttAllSelected) \
    X(mnuUnlockMenuStartAllTag) X(mnuUnlockRightClick) X(mnuSepCopyPath) X(mnuConItemsSep) \
    X(mnuConMenuSep) X(mnuSepStartShortcuts) X(mnuSep87) X(mnuSepRSS) X(mnuSep3) X(mnuSepLink2) \
    X(mnuSepLink) X(mnuSepLink3) X(mnuSepPicture) X(mnuSep23)

// Names in this list are looked up with array() rather than item() and bind to a MenuArray.
#define QUILLFERN_WORKSPACE_MENU_ARRAYS(X) \
    X(mnuTagsItem) X(mnuRSSSearchItem) X(mnuConItem) X(mnuSubItem)
// clang-format on

// The workspace window's menus, each item reached by a handle named like it (`mnuLock.Checked`);
// the handles are looked up once, when the window is built.
struct WorkspaceMenus {
    // Declared only; its body runs after every handle is bound.
    WorkspaceMenus();
    // Declared before every handle: members are initialized in declaration order, so the tree
    // exists before the handles' lookups run, and those lookups run before the constructor's body.
    forms::MenuTree menus;

// #name makes the lookup key from the member's own identifier, so renaming a handle means renaming
// its row in the table.
#define QUILLFERN_MENU_ITEM_HANDLE(name) forms::MenuItem &name = menus.item(QStringLiteral(#name));
#define QUILLFERN_MENU_ARRAY_HANDLE(name)                                                          \
    forms::MenuArray &name = menus.array(QStringLiteral(#name));
    // A name listed twice would declare two members with one name and fail to compile, which keeps
    // each item listed once; the macros are undefined right after so they do not leak.
    QUILLFERN_WORKSPACE_MENU_ITEMS(QUILLFERN_MENU_ITEM_HANDLE)
    QUILLFERN_WORKSPACE_MENU_ARRAYS(QUILLFERN_MENU_ARRAY_HANDLE)
#undef QUILLFERN_MENU_ITEM_HANDLE
#undef QUILLFERN_MENU_ARRAY_HANDLE
};

} // namespace app
