#include "app/frmMain.h"
#include "platform/system/Services.h"

#include <exception>

namespace app {

void frmMain::ShowMainMenu()
{
    for (const char *name : {"mnuDock", "mnuGlobalSettings", "mnuReminders", "mnuContainers",
                             "mnuShortcuts", "mnuRSSNewsFeeds"})
        menu(QLatin1String(name)).Visible = true;

    forms::MenuItem &paste = menu(QStringLiteral("mnuPaste"));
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
    // The tags submenu: filled in by the shortcuts' tag list (BuildTagsMenu).
    if (buildTagsMenu) buildTagsMenu();
    forms::PopupMenu(menu(QStringLiteral("mnuMain")));
}

} // namespace app
