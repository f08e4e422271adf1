/*
 * Runs the shortcut and container context menu and the commands behind it. It chooses which menu
 * items show for a shortcut or a container, deletes the selected shortcuts (and, for a folder-link
 * container, their files), starts a shortcut picked from a container's item menu, and removes
 * shortcuts whose targets are gone. Deletion and verification both remove a shortcut through
 * ClearLink. The commands that can raise message boxes call EnableDisableTimerHide(false) before
 * their work and EnableDisableTimerHide(true) after it.
 */
#include "shortcuts/Shortcuts.h"

#include "core/shortcuts/DiskTargets.h"
#include "core/shortcuts/RelativePaths.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"

using workspace::Option;

namespace shortcuts {

// The two arrays share no item, so container items are hidden when shortcut items show and the
// other way round; for a container, the RSS group and the start/select/delete group then exclude
// each other.
void Shortcuts::SetLinkMenuItems(bool ForShortcut)
{
    ShortcutMenus &w = m_menus;
    forms::MenuItem *const containerItems[] = {
        &w.mnuOpenFolder,   &w.mnuRefreshFolder,      &w.mnuRefreshOnExpand,  &w.mnuSepCopyPath,
        &w.mnuConMenu,      &w.mnuStartAll,           &w.mnuConSelectAll,     &w.mnuConDeleteAll,
        &w.mnuConItemsSep,  &w.mnuConMenuSep,         &w.mnuDetachContainer,  &w.mnuContainerColors,
        &w.mnuSep87,        &w.mnuSetContainerSize,   &w.mnuSetContainerLeft, &w.mnuSetContainerTop,
        &w.mnuSepRSS,       &w.mnuRSSRefreshSelected, &w.mnuRSSOpenWebsite,   &w.mnuRSSCopyURL,
        &w.mnuRSSResetIcon,
    };
    forms::MenuItem *const shortcutItems[] = {
        &w.mnuStartSelected,
        &w.mnuStartAllWithTag,
        &w.mnuSepStartShortcuts,
        &w.mnuCopy,
        &w.mnuAtoZ,
        &w.mnuZtoA,
        &w.mnuSepLink2,
        &w.mnuLargeIcons,
        &w.mnuSmallIcons,
        &w.mnuSizeLink,
        &w.mnuLinkReset,
        &w.mnuSepLink,
        &w.mnuTag,
        &w.mnuOpenFileLocation,
        &w.mnuRelativePath,
        &w.mnuLinkMakeExclusive,
        &w.mnuSepLink3,
    };
    for (forms::MenuItem *item : containerItems)
        item->Visible = !ForShortcut;
    // For a shortcut the refresh item is disabled as well as hidden; for a container it is enabled
    // even when the RSS branch below hides it.
    w.mnuRSSRefreshSelected.Enabled = !ForShortcut;
    if (!ForShortcut) {
        const workspace::ContainerOps &c = m_ws.containers();
        const int current = m_state.CurrentContainer;
        // A current index with no container record counts as not RSS, so the regular container
        // items show.
        const bool rss = c.exists(current) && c.records()[current].IsRSS;
        for (forms::MenuItem *item : {&w.mnuSepRSS, &w.mnuRSSResetIcon, &w.mnuRSSCopyURL,
                                      &w.mnuRSSOpenWebsite, &w.mnuRSSRefreshSelected})
            item->Visible = rss;
        for (forms::MenuItem *item : {&w.mnuConMenu, &w.mnuConMenuSep, &w.mnuConItemsSep,
                                      &w.mnuConSelectAll, &w.mnuConDeleteAll})
            item->Visible = !rss;
    }
    for (forms::MenuItem *item : shortcutItems)
        item->Visible = ForShortcut;
}

// The file of a shortcut in a folder-link container goes to the trash with it, but only a
// file that lies in the linked folder: a shortcut dropped in from elsewhere is removed alone.
bool Shortcuts::deleteSelectedLink(int Index)
{
    // A missing index returns true, so the delete walk goes on with the next position.
    if (!exists(Index)) return true;
    const workspace::ContainerOps &c = m_ws.containers();
    const int g = containerOf(Index);
    // Only a non-RSS container with a CopyPath touches disk; every other shortcut goes straight to
    // ClearLink.
    if (c.exists(g) && !c.records()[g].IsRSS && !c.records()[g].CopyPath.isEmpty()) {
        QString target = m_links[Index].LinkPath;
        if (isAppDriveRelative(target)) target = ResolveAppDrivePath(target);
        if (const std::optional<QString> place =
                placeInsideFolder(target, c.records()[g].CopyPath)) {
            const qint32 result = m_ws.dragDrop().DeleteFileFromDisk(*place);
            // Returning false on a cancel stops the whole delete walk; returning true on a refusal
            // or failure keeps this shortcut but lets the walk go on.
            if (result == workspace::DragOps::DeleteCancelled) return false;
            if (result != workspace::DragOps::DeleteDone) return true; // refused or failed: kept
        }
    }
    ClearLink(Index);
    // A removed shortcut leaves the selection, so that later commands do not meet it.
    SetSelection(Link[Index], false);
    return true;
}

void Shortcuts::mnuDeleteSelected_Click()
{
    m_window.EnableDisableTimerHide(false);
    // With ConfirmDelete off, the question is skipped and deletion goes ahead.
    const bool confirmed = !m_state.ConfirmDelete ||
                           sys::MsgBox(QStringLiteral("Delete Selected Shortcuts?"),
                                       sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                                       QStringLiteral("Delete")) == sys::vbYes;
    if (confirmed) {
        HideJumpToLink();
        // Walking down, removing the visited item leaves the positions still to come alone.
        for (int k = SelectedLinks.Count(); k >= 1; --k)
            if (!deleteSelectedLink(SelectedLinks.Item(k))) break;
        // This runs even when a cancel stopped the walk part-way.
        HideLinkToolbar(true);
    }
    // The workspace is marked changed even when the user answered No.
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::mnuConDeleteAll_Click()
{
    // Deletes whatever is in SelectedLinks, by the same path as Delete Selected.
    mnuDeleteSelected_Click();
}

// Two shortcuts of one caption in the container: the one with the lower index starts.
void Shortcuts::mnuConItem_Click(int Index)
{
    forms::MenuArray &items = m_menus.mnuConItem;
    if (!items.exists(Index)) return;
    const QString caption = items[Index].Caption;
    const int current = m_state.CurrentContainer;
    if (current < 0) return;
    // UBound() + 1 is the count of loaded labels; slots without a shortcut are skipped by exists.
    const int loaded = Link.UBound() + 1;
    for (int i = 0; i < loaded; ++i) {
        if (!exists(i) || !Link[i].Visible() || captionOf(i).isEmpty()) continue;
        if (containerOf(i) != current || captionOf(i) != caption) continue;
        m_ws.interaction().chooseLink(i);
        LinkClick(i, m_window.form());
        return;
    }
}

void Shortcuts::VerifyShortcuts(bool Silent)
{
    m_window.EnableDisableTimerHide(false);
    bool anyMissing = false;
    bool cancelled = false;
    const int loaded = Link.UBound() + 1;
    // A Cancel in any message box ends the loop; each shortcut is checked in its own
    // workspace::attempt call.
    for (int i = 0; i < loaded && !cancelled; ++i) {
        workspace::attempt([&] {
            if (!exists(i)) return;
            const LinkInfo &r = m_links[i];
            QString t = r.LinkPath;
            if (isAppDriveRelative(t)) t = ResolveAppDrivePath(t);
            // Web addresses, commands, hidden shortcuts and bare roots are not checked.
            if (!Link[i].Visible() || r.LinkType != 2 || r.Command == 1 || t.size() < 4) return;
            if (!targetMissing(t)) return;
            anyMissing = true;
            // In silent mode every missing shortcut is removed without asking.
            if (Silent) {
                ClearLink(i);
                return;
            }
            switch (sys::MsgBox(QStringLiteral("Remove Shortcut: ") + captionOf(i),
                                sys::vbYesNoCancel | sys::vbQuestion | sys::vbSystemModal,
                                QStringLiteral("Verify Shortcuts"))) {
            case sys::vbYes:
                ClearLink(i);
                break;
            case sys::vbCancel:
                cancelled = true;
                break;
            // No keeps this shortcut and moves on to the next.
            default:
                break;
            }
        });
    }
    // The all-valid message shows only after a full, non-silent pass that found nothing missing.
    if (!cancelled && !Silent && !anyMissing)
        sys::MsgBox(QStringLiteral("All shortcuts are valid"),
                    sys::vbOKOnly | sys::vbInformation | sys::vbSystemModal,
                    QStringLiteral("Verify Shortcuts"));
    m_window.EnableDisableTimerHide(true);
}

void Shortcuts::mnuVerify_Click()
{
    VerifyShortcuts(false);
}

void Shortcuts::mnuExtractURL_Click()
{
    // The option toggle is followed by marking the workspace changed.
    m_ws.options().toggle(Option::ExtractURL);
    m_ws.changes().changed();
}

} // namespace shortcuts
