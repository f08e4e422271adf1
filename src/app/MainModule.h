#pragma once

#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace app {
class frmMain;
class Workspace;
} // namespace app

namespace MainModule {

// The program's entry: the start-up checks, the splash window, the workspace, the event loop.
int Main(int argc, char **argv);
// Behind the splash window: the workspace window loaded and its settings and files read.
void OpenWorkspace(app::Workspace &ws);

// The data folder without a trailing separator: the program's folder in portable mode, else
// $XDG_DATA_HOME/Quillfern; "" when the system cannot tell the folder.
QString GetDataFolder();
// A file "LOCATIONROOT" beside a program that is not installed (a build or unpacked folder).
bool PortableMode();

// The start-up refusals, outside the event loop so they can be tested.
bool isFilesystemRoot(const QString &folder);
QString rootFolderMessage();
// The exit code when the program must not start (root folder, old system, another instance
// running); otherwise takes the single-instance lock and returns nothing.
std::optional<int> startupRefusal(const QString &programFolder, std::unique_ptr<QLockFile> &lock);

} // namespace MainModule
