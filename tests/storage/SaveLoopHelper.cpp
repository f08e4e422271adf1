// Saves workspaces first, first+1, ... into a data folder until it is killed:
//   storage_save_loop <data folder> <first>
// It says "ready" before the first save, so that a kill can land anywhere from there on,
// also inside the start of a save that finishes what the previous process left.

#include "SaveLoopWorkspace.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) return 2;
    storage::DataFolder folder(QString::fromLocal8Bit(argv[1]));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (qint64 n = std::atoll(argv[2]);; ++n)
        folder.saveDesktop(saveloop::modeOf(n), saveloop::settingsOf(n), saveloop::containersOf(n));
}
