// Saves workspaces first, first+1, ... into a data folder until it is killed:
//   storage_save_loop <data folder> <first> <journal data limit>
// It says "ready" before it reads the folder, as the program does at its start, so that a
// kill can land anywhere from there on, also inside the start that finishes what the
// previous process left, "saving" once it has read it, and "saved" once its first save is
// complete, so that a kill can be made to land after a save however slow the machine is.

#include "SaveLoopWorkspace.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) return 2;
    storage::DataFolder folder(QString::fromLocal8Bit(argv[1]));
    folder.setJournalDataLimit(std::atoll(argv[3]));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    storage::SettingsData read;
    folder.loadSettings(read);
    folder.loadContainers();
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (qint64 n = std::atoll(argv[2]), first = n;; ++n) {
        folder.saveDesktop(saveloop::modeOf(n), saveloop::settingsOf(n), saveloop::containersOf(n));
        if (n == first) {
            std::fputs("saved\n", stdout);
            std::fflush(stdout);
        }
    }
}
