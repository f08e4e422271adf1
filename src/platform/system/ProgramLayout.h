#pragma once

#include <QString>

namespace sys {

// Where the program finds its own files. A build folder or an unpacked folder holds them
// beside the executable; an installation keeps them in its shared-files and helper folders
// (share/quillfern and libexec/quillfern beside bin/), which the program never writes into.
struct ProgramLayout {
    QString programFolder; // the executable's folder: "@" paths and LOCATIONROOT look here
    QString filesFolder;   // icons, sounds, alarm images, the default button set
    QString helperFolder;  // the restarter
    bool installed = false;
};

// The layout of a program whose executable lies in `executableFolder`: installed when the
// installation's shared-files folder exists at its place relative to that folder.
ProgramLayout programLayout(const QString &executableFolder);

// The running program's folders (programLayout of programFolder(), Services.h).
QString programFilesFolder();
QString programHelperFolder();
// An installed program is never portable: its folders are not the user's to write.
bool programInstalled();

// The name of the program's desktop entry, icon and metainfo.
QString desktopEntryId();

} // namespace sys
