/*
 * Switches the shared item menu between its shortcut form and its container form by showing one
 * set of items and hiding the other. It then refines the container form by whether the current
 * container is an RSS one.
 */
#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"

namespace app {

// The item menu serves shortcuts, containers and RSS containers; each form shows its own
// items. Items that belong to every form (select, delete, edit) are left as they are.
void frmMain::SetLinkMenuItems(bool ForShortcut)
{
    forms::MenuItem *const containerItems[] = {
        &mnuOpenFolder,   &mnuRefreshFolder,      &mnuRefreshOnExpand,  &mnuSepCopyPath,
        &mnuConMenu,      &mnuStartAll,           &mnuConSelectAll,     &mnuConDeleteAll,
        &mnuConItemsSep,  &mnuConMenuSep,         &mnuDetachContainer,  &mnuContainerColors,
        &mnuSep87,        &mnuSetContainerSize,   &mnuSetContainerLeft, &mnuSetContainerTop,
        &mnuSepRSS,       &mnuRSSRefreshSelected, &mnuRSSOpenWebsite,   &mnuRSSCopyURL,
        &mnuRSSResetIcon,
    };
    forms::MenuItem *const shortcutItems[] = {
        &mnuStartSelected,
        &mnuStartAllWithTag,
        &mnuSepStartShortcuts,
        &mnuCopy,
        &mnuAtoZ,
        &mnuZtoA,
        &mnuSepLink2,
        &mnuLargeIcons,
        &mnuSmallIcons,
        &mnuSizeLink,
        &mnuLinkReset,
        &mnuSepLink,
        &mnuTag,
        &mnuOpenFileLocation,
        &mnuRelativePath,
        &mnuLinkMakeExclusive,
        &mnuSepLink3,
    };
    for (forms::MenuItem *item : containerItems)
        item->Visible = !ForShortcut;
    // The RSS refresh item is also enabled only for the container form, apart from being shown.
    mnuRSSRefreshSelected.Enabled = !ForShortcut;
    for (forms::MenuItem *item : shortcutItems)
        item->Visible = ForShortcut;
    // The shortcut form needs no RSS test, because the container list above already hid every RSS
    // item.
    if (ForShortcut) return;

    containers::Containers &c = m_ws.containers();
    const int current = m_state.CurrentContainer;
    // A current container index that names no container counts as not RSS, so the ordinary
    // container items show.
    const bool rss = c.exists(current) && c.ContainerList[current].IsRSS;
    // These loops override the visibility the first loop gave. Their order matters, since both
    // touch the RSS and container-menu items.
    for (forms::MenuItem *item :
         {&mnuSepRSS, &mnuRSSResetIcon, &mnuRSSCopyURL, &mnuRSSOpenWebsite, &mnuRSSRefreshSelected})
        item->Visible = rss;
    for (forms::MenuItem *item :
         {&mnuConMenu, &mnuConMenuSep, &mnuConItemsSep, &mnuConSelectAll, &mnuConDeleteAll})
        item->Visible = !rss;
}

} // namespace app
