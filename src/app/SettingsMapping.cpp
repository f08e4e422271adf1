#include "app/SettingsMapping.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "storage/Records.h"

#include <array>

namespace app {

namespace {
// The options whose check mark is the setting, by the field that keeps them.
struct MenuOption {
    forms::MenuItem *item;
    bool storage::SettingsData::*field;
};
std::array<MenuOption, 24> menuOptions(frmMain &w)
{
    return {{
        {&w.mnuAlign, &storage::SettingsData::mnuAlign},
        {&w.mnuCaptureContainers, &storage::SettingsData::mnuCaptureContainers},
        {&w.mnuAutoExpand, &storage::SettingsData::mnuAutoExpand},
        {&w.mnuAutoShrink, &storage::SettingsData::mnuAutoShrink},
        {&w.mnuGlobalHotkey, &storage::SettingsData::mnuGlobalHotkey},
        {&w.mnuGlobalHotkeyDetached, &storage::SettingsData::mnuGlobalHotkeyDetached},
        {&w.mnuAddNewToolbar, &storage::SettingsData::mnuAddNewToolbar},
        {&w.mnuExtractURL, &storage::SettingsData::mnuExtractURL},
        {&w.mnuAutoFold, &storage::SettingsData::mnuAutoFold},
        {&w.mnuTranslucent, &storage::SettingsData::mnuTranslucent},
        {&w.mnuAnimateDock, &storage::SettingsData::mnuAnimateDock},
        {&w.mnuWideDockingBorder, &storage::SettingsData::mnuWideDockingBorder},
        {&w.mnuWideDockingBorderDetached, &storage::SettingsData::mnuWideDockingBorderDetached},
        {&w.mnuShowTime, &storage::SettingsData::mnuShowTime},
        {&w.mnuDropShadow, &storage::SettingsData::mnuDropShadow},
        {&w.mnuDragToDetach, &storage::SettingsData::mnuDragToDetach},
        {&w.mnuShowShortcutTags, &storage::SettingsData::mnuShowShortcutTags},
        {&w.mnuDblClick, &storage::SettingsData::mnuDblClick},
        {&w.mnuConfirmStartAllShortcuts, &storage::SettingsData::mnuConfirmStartAllShortcuts},
        {&w.mnuHideFolderLink, &storage::SettingsData::mnuHideFolderLink},
        {&w.mnuHideNote, &storage::SettingsData::mnuHideNote},
        {&w.mnuRSSOpenDirectly, &storage::SettingsData::mnuRSSOpenDirectly},
        {&w.mnuRSSLoadOnStartup, &storage::SettingsData::mnuRSSLoadOnStartup},
        {&w.mnuHighlightRSS, &storage::SettingsData::mnuHighlightRSS},
    }};
}

const QString kNoRecentSearch = QStringLiteral("[No recent search]");
} // namespace

void collectSettings(Workspace &ws, storage::SettingsData &s)
{
    frmMain &w = ws.main();
    AppState &g = w.state();
    for (const MenuOption &o : menuOptions(w))
        s.*o.field = o.item->Checked;
    s.ConfirmDelete = g.ConfirmDelete;
    s.locked = w.mnuLock.Checked;
    ws.feeds().collectSettings(s);
    forms::MenuArray &searches = w.mnuRSSSearchItem;
    for (int k = 0; k < 10; ++k)
        s.mnuRSSSearchItem[k] =
            searches.exists(k) ? std::optional<QString>(searches[k].Caption) : std::nullopt;
}

void applySettings(Workspace &ws, const storage::SettingsData &s)
{
    frmMain &w = ws.main();
    AppState &g = w.state();
    for (const MenuOption &o : menuOptions(w))
        o.item->Checked = s.*o.field;
    g.ConfirmDelete = s.ConfirmDelete;
    ws.feeds().applySettings(s);
    w.mnuRSSSetProxy.Checked = s.mnuRSSSetProxy;
    forms::MenuArray &searches = w.mnuRSSSearchItem;
    if (s.mnuRSSSearchItem[0]) searches[0].Caption = s.mnuRSSSearchItem[0]->trimmed();
    for (int k = 1; k < 10; ++k) {
        if (!s.mnuRSSSearchItem[k]) continue;
        forms::MenuItem &item = searches.Load(k);
        item.Caption = s.mnuRSSSearchItem[k]->trimmed();
        item.Visible = true;
    }
}

} // namespace app
