#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "dragdrop/DragDrop.h"
#include "shortcuts/Shortcuts.h"

#include <exception>

namespace app {

void frmMain::ShowMainMenu()
{
    for (forms::MenuItem *item : {&mnuDock, &mnuGlobalSettings, &mnuReminders, &mnuContainers,
                                  &mnuShortcuts, &mnuRSSNewsFeeds})
        item->Visible = true;

    // The caption says what Paste does with the clipboard as it is now.
    try {
        const QString caption = m_ws.dragDrop().PasteCaption();
        mnuPaste.Visible = !caption.isEmpty();
        if (!caption.isEmpty()) mnuPaste.Caption = caption;
    } catch (const std::exception &) {
        // An unreadable clipboard leaves the paste item as it was.
    }

    UpdateDockMenuChecks();
    m_ws.shortcuts().BuildTagsMenu();
    forms::PopupMenu(mnuMain);
}

} // namespace app
