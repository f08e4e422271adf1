#pragma once

namespace storage {
struct SettingsData;
}

namespace app {

class Workspace;

// Between the live workspace (menus and globals) and the settings file's values; the display
// values are the appearance's (appearance::Appearance::collectSettings, applySettings).
void collectSettings(Workspace &ws, storage::SettingsData &s);
void applySettings(Workspace &ws, const storage::SettingsData &s);

} // namespace app
