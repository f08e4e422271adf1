#include "containers/Containers.h"

#include "platform/system/Services.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

namespace containers {

void Containers::DeleteContainer(int Index)
{
    if (!exists(Index)) return;
    stopFolderListing(Index);
    Group[Index].setVisible(false);
    {
        auto r = m_records.edit(Index);
        r->Note.clear();
        r->Deleted = true;
        r->Icon.clear();
        // Both would have the files write it again.
        r->Detached = false;
        r->HiddenByTag = false;
    }
    if (m_records[Index].IsRSS) m_ws.feeds().feedContainerDeleted(Index);
    workspace::ShortcutOps &links = m_ws.shortcuts();
    for (int j = 0; j <= links.linkLabels().UBound(); ++j)
        if (links.exists(j) && links.containerOf(j) == Index) links.ClearLink(j);
    // Containers nested in it are kept: hidden with the body, they are still written, and come
    // back at the next start where they showed (see collectContainers).
}

void Containers::mnuLinkDelete_Click()
{
    if (!m_ws.gesture().MenuForContainer) {
        // On a shortcut: it joins the selection, and the selection is deleted.
        workspace::ShortcutOps &links = m_ws.shortcuts();
        if (links.exists(m_state.CurrentLink)) links.selectLink(m_state.CurrentLink, true);
        links.mnuDeleteSelected_Click();
        return;
    }
    SelectGroup(m_state.CurrentContainer);
    m_window.EnableDisableTimerHide(false);
    const bool yes = !m_state.ConfirmDelete ||
                     sys::MsgBox(QStringLiteral("Delete Selected Containers?"),
                                 sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                                 QStringLiteral("Delete")) == sys::vbYes;
    if (yes) {
        // Only what the user sees selected: a hidden container (filtered by tag, detached,
        // deleted) keeps the bold title it had, unseen.
        std::vector<int> chosen;
        for (int i = 0; i <= Group.UBound(); ++i)
            if (exists(i) && lblName[i].FontBold() && !shownArea(i).isEmpty()) chosen.push_back(i);
        for (int i : chosen)
            DeleteContainer(i);
    }
    GroupsSelected = false;
    UnselectAllGroups();
    m_ws.changes().changed();
    m_window.EnableDisableTimerHide(true);
}

} // namespace containers
