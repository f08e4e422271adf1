#pragma once

#include "storage/Records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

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

// The whole program's load at start-up: the stress workspace with every kind of item. The
// containers of the stress workspace all hold shortcuts (none is a feed container); the feed
// containers come after them, lying on the workspace and loaded at start-up. Shortcuts to
// files point into filesFolder (the caller creates the files, see fileTargets), pictures and
// reminders show the image files in imageFiles, in turn.
struct FullOptions {
    int containers = 200;
    int shortcutsPerContainer = 25;
    int pictures = 50;
    int reminders = 20;
    int feedContainers = 20;
    QString filesFolder;
    QStringList imageFiles;
    std::function<QString(int feed)> feedAddress;
};

Workspace makeFullWorkspace(const FullOptions &options);

// What the shortcuts to files of the workspace point at: the path and whether it is a folder.
struct FileTarget {
    QString path;
    bool folder = false;
};
QList<FileTarget> fileTargets(const Workspace &w);

} // namespace stress
