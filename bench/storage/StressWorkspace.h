#pragma once

#include "storage/Records.h"

#include <QList>

namespace stress {

// A large workspace: 200 containers of 25 shortcuts each with notes of 2 KB (every tenth
// container nested in the one before it, every twentieth an RSS container), and 50 shortcuts
// and 20 pictures lying on the workspace.
struct Workspace {
    storage::SettingsData settings;
    QList<storage::ContainerFileData> containers;
};

Workspace makeStressWorkspace(int containers = 200, int shortcutsPerContainer = 25,
                              int noteBytes = 2048, int workspaceShortcuts = 50,
                              int workspacePictures = 20);

} // namespace stress
