#pragma once

namespace storage {
struct SettingsData;
}

namespace app {

class frmMain;

// Between the live workspace (menus and globals) and the settings file's values; the display
// values are the appearance's (appearance::Appearance::collectSettings, applySettings).
void collectSettings(frmMain &w, storage::SettingsData &s);
void applySettings(frmMain &w, const storage::SettingsData &s);

} // namespace app
