#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace storage {
struct SettingsData;
}

namespace workspace {

// The workspace's switches, each shown as a check mark in the menus.
enum class Option {
    Align,
    CaptureContainers,
    AutoExpand,
    AutoShrink,
    GlobalHotkey,
    GlobalHotkeyDetached,
    AddNewToolbar,
    ExtractURL,
    AutoFold,
    Translucent,
    AnimateDock,
    WideDockingBorder,
    WideDockingBorderDetached,
    ShowTime,
    DropShadow,
    DragToDetach,
    ShowShortcutTags,
    DblClick,
    ConfirmStartAllShortcuts,
    HideFolderLink,
    HideNote,
    RSSOpenDirectly,
    RSSLoadOnStartup,
    HighlightRSS,
    Lock,
    RSSSetProxy,
    // The picture under the menu is locked in place.
    PicLock,
    // The folder link container under the menu refreshes when it expands or unfolds.
    RefreshOnExpand,
};
inline constexpr int kOptionCount = static_cast<int>(Option::RefreshOnExpand) + 1;

// Where an option shows and where it is kept.
struct OptionInfo {
    Option option;
    const char *menuItem;
    // Null for a mark that shows the state of the picture or container under the menu.
    bool storage::SettingsData::*field;
};
// Every option once, in the order of `Option`.
const std::array<OptionInfo, kOptionCount> &optionTable();
inline const OptionInfo &optionInfo(Option option)
{
    return optionTable()[static_cast<size_t>(option)];
}

// The options of one workspace; the menus show them and any subsystem may read or switch them.
class WorkspaceOptions : public QObject {
    Q_OBJECT
public:
    // Each as a fresh settings file has it.
    WorkspaceOptions();

    bool value(Option option) const { return m_values[static_cast<size_t>(option)]; }
    void set(Option option, bool on);
    void toggle(Option option) { set(option, !value(option)); }

signals:
    // Only for a real change.
    void changed(workspace::Option option, bool on);

private:
    std::array<bool, kOptionCount> m_values{};
};

} // namespace workspace
