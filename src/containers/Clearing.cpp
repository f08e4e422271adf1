#include "containers/Containers.h"

#include "platform/system/Services.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QStringList>

namespace containers {

void Containers::mnuClearWorkSpace_Click()
{
    m_window.EnableDisableTimerHide(false);
    if (sys::MsgBox(QStringLiteral("Are you sure you want to delete all objects and start from "
                                   "scratch?"),
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal,
                    QStringLiteral("Clear Workspace")) == sys::vbYes)
        ClearWorkspace();
    m_window.EnableDisableTimerHide(true);
}

// Slots, records and counters stay; the next save writes a workspace without what is hidden.
void Containers::ClearWorkspace()
{
    AttachAllContainers();

    stopFolderListing(-1);
    // The frame, the toolbars and the surface stay; every container, item and panel goes.
    static const QStringList kept = {
        QStringLiteral("picBack"),
        QStringLiteral("ShrinkMe"),
        QStringLiteral("imgContainersBack"),
        QStringLiteral("PicLockToolbar"),
        QStringLiteral("PicUnLockToolbar"),
        QStringLiteral("PicLinkColor"),
        QStringLiteral("PicLinkToolbar"),
        QStringLiteral("PicFoldUnfoldAllToolbar"),
        QStringLiteral("PicShrinkExpandAllToolbar"),
        QStringLiteral("picMoveMe"),
        QStringLiteral("PicDock"),
        QStringLiteral("lblCaption"),
        QStringLiteral("PicRSSRefreshALL"),
        QStringLiteral("picMiniToolbar"),
        QStringLiteral("txtDescription"),
        QStringLiteral("txtHeadline"),
        QStringLiteral("ShapeTipBorder"),
    };
    for (forms::Control *control : m_window.form().Controls())
        if (!kept.contains(control->Name())) control->setVisible(false);

    // No shortcut, no container hidden by the tag filter and no detached one is written again.
    m_ws.shortcuts().forgetAllTargets();
    // The records say what the controls show now: nothing.
    for (int i = 0; i < m_records.count(); ++i) {
        auto r = m_records.edit(i);
        r->HiddenByTag = false;
        r->Detached = false;
        r->Folded = false;
        r->Shrunk = true;
        r->NoteShown = false;
        r->Deleted = true;
    }
    m_ws.shortcuts().HideLinkToolbar(true);
    // No reminder fires any more.
    m_ws.pictures().ClearReminderTimes();
    m_state.ReminderPending = false;

    if (!m_state.Wallpaper.trimmed().isEmpty() &&
        sys::MsgBox(QStringLiteral("Select a different theme?"),
                    sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal) == sys::vbYes)
        m_menus.mnuProperties.Click();
}

} // namespace containers
