// Writes the stress workspace (a final save) into the data folder given as the argument, for
// trying the program or its loader on a large workspace:
//   stress-workspace /tmp/stress && XDG_DATA_HOME=... (or point the program at the folder)
#include "StressWorkspace.h"

#include "storage/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: stress-workspace DATA_FOLDER\n");
        return 2;
    }
    const stress::Workspace w = stress::makeStressWorkspace();
    storage::DataFolder folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const storage::SaveResult r =
        folder.saveDesktop(storage::SaveMode::Final, w.settings, w.containers);
    for (const QString &e : r.errors)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    return r.ok() ? 0 : 1;
}
