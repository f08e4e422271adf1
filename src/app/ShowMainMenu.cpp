#include "app/Workspace.h"
#include "app/frmMain.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"

#include <exception>

namespace app {

void frmMain::ShowMainMenu()
{
    for (forms::MenuItem *item : {&mnuDock, &mnuGlobalSettings, &mnuReminders, &mnuContainers,
                                  &mnuShortcuts, &mnuRSSNewsFeeds})
        item->Visible = true;

    forms::MenuItem &paste = mnuPaste;
    try {
        sys::Clipboard &clipboard = *sys::services().clipboard;
        if (!clipboard.text().trimmed().isEmpty()) {
            paste.Caption = QStringLiteral("Paste Text...");
            paste.Visible = true;
        } else if (!clipboard.files().isEmpty()) {
            paste.Caption = QStringLiteral("Paste Shortcuts...");
            paste.Visible = true;
        } else {
            paste.Visible = false;
        }
    } catch (const std::exception &) {
        // An unreadable clipboard leaves the paste item as it was.
    }

    UpdateDockMenuChecks();
    m_ws.shortcuts().BuildTagsMenu();
    forms::PopupMenu(mnuMain);
}

} // namespace app
