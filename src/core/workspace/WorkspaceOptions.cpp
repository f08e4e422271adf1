/*
 * Builds the one table that ties each workspace option to its menu item and to the settings-file
 * boolean that keeps it, and starts a WorkspaceOptions from what a default-constructed
 * SettingsData holds. The table is a function-local static, built on the first call and shared by
 * every caller after that. `set` stores a value and emits `changed` only when the value really
 * differs, so `toggle` and every listener hear only real changes.
 */
#include "core/workspace/WorkspaceOptions.h"

#include "storage/Records.h"

namespace workspace {

const std::array<OptionInfo, kOptionCount> &optionTable()
{
    using S = storage::SettingsData;
    // Each entry sits at the position of its enum value, because `optionInfo` indexes this array
    // by the option's number; an entry out of order would hand out another option's menu item and
    // field.
    static const std::array<OptionInfo, kOptionCount> table{{
        {Option::Align, "mnuAlign", &S::mnuAlign},
        {Option::CaptureContainers, "mnuCaptureContainers", &S::mnuCaptureContainers},
        {Option::AutoExpand, "mnuAutoExpand", &S::mnuAutoExpand},
        {Option::AutoShrink, "mnuAutoShrink", &S::mnuAutoShrink},
        {Option::GlobalHotkey, "mnuGlobalHotkey", &S::mnuGlobalHotkey},
        {Option::GlobalHotkeyDetached, "mnuGlobalHotkeyDetached", &S::mnuGlobalHotkeyDetached},
        {Option::AddNewToolbar, "mnuAddNewToolbar", &S::mnuAddNewToolbar},
        {Option::ExtractURL, "mnuExtractURL", &S::mnuExtractURL},
        {Option::AutoFold, "mnuAutoFold", &S::mnuAutoFold},
        {Option::Translucent, "mnuTranslucent", &S::mnuTranslucent},
        {Option::AnimateDock, "mnuAnimateDock", &S::mnuAnimateDock},
        {Option::WideDockingBorder, "mnuWideDockingBorder", &S::mnuWideDockingBorder},
        {Option::WideDockingBorderDetached, "mnuWideDockingBorderDetached",
         &S::mnuWideDockingBorderDetached},
        {Option::ShowTime, "mnuShowTime", &S::mnuShowTime},
        {Option::DropShadow, "mnuDropShadow", &S::mnuDropShadow},
        {Option::DragToDetach, "mnuDragToDetach", &S::mnuDragToDetach},
        {Option::ShowShortcutTags, "mnuShowShortcutTags", &S::mnuShowShortcutTags},
        {Option::DblClick, "mnuDblClick", &S::mnuDblClick},
        {Option::ConfirmStartAllShortcuts, "mnuConfirmStartAllShortcuts",
         &S::mnuConfirmStartAllShortcuts},
        {Option::HideFolderLink, "mnuHideFolderLink", &S::mnuHideFolderLink},
        {Option::HideNote, "mnuHideNote", &S::mnuHideNote},
        {Option::RSSOpenDirectly, "mnuRSSOpenDirectly", &S::mnuRSSOpenDirectly},
        {Option::RSSLoadOnStartup, "mnuRSSLoadOnStartup", &S::mnuRSSLoadOnStartup},
        {Option::HighlightRSS, "mnuHighlightRSS", &S::mnuHighlightRSS},
        {Option::Lock, "mnuLock", &S::locked},
        {Option::RSSSetProxy, "mnuRSSSetProxy", &S::mnuRSSSetProxy},
        {Option::PicLock, "mnuPicLock", nullptr},
        {Option::RefreshOnExpand, "mnuRefreshOnExpand", nullptr},
    }};
    return table;
}

WorkspaceOptions::WorkspaceOptions()
{
    const storage::SettingsData fresh;
    // An option with a null field (PicLock, RefreshOnExpand) starts false, because `o.field &&`
    // stops before the null member pointer is dereferenced.
    for (const OptionInfo &o : optionTable())
        m_values[static_cast<size_t>(o.option)] = o.field && fresh.*o.field;
    // Checked until a container's menu shows that container's own choice.
    m_values[static_cast<size_t>(Option::RefreshOnExpand)] = true;
}

void WorkspaceOptions::set(Option option, bool on)
{
    bool &v = m_values[static_cast<size_t>(option)];
    // An unchanged value returns here, so no `changed` signal is emitted.
    if (v == on) return;
    v = on;
    emit changed(option, on);
}

} // namespace workspace
