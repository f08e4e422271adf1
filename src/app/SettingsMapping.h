#pragma once

namespace storage {
struct SettingsData;
}

namespace app {

class Workspace;

// Between the live workspace (menus, globals, colours) and the settings file's values.
void collectSettings(Workspace &ws, storage::SettingsData &s);
void applySettings(Workspace &ws, const storage::SettingsData &s);

} // namespace app
