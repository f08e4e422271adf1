#pragma once

namespace storage {
struct SettingsData;
}

namespace app {

class frmMain;

// Between the live workspace (menus, globals, colours) and the settings file's values.
void collectSettings(frmMain &w, storage::SettingsData &s);
void applySettings(frmMain &w, const storage::SettingsData &s);

} // namespace app
