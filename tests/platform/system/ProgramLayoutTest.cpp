#include "platform/system/ProgramLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program's folders: beside the executable in a build or unpacked folder, the installation's
// own folders once installed.
TEST(ProgramLayout, InstalledOnlyWhereTheInstalledFilesFolderIs)
{
    const struct {
        const char *name;
        QStringList folders, files;
        bool installed;
    } cases[] = {
        {"build folder", {"bin"}, {"bin/click.wav"}, false},
        {"installed", {"bin", "share/quillfern", "libexec/quillfern"}, {}, true},
        {"installed, restarter missing", {"bin", "share/quillfern"}, {}, true},
        {"a file where the folder would be", {"bin", "share"}, {"share/quillfern"}, false},
    };
    for (const auto &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const QString &f : c.folders)
            ASSERT_TRUE(QDir(root.path()).mkpath(f));
        for (const QString &f : c.files) {
            QFile file(root.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString bin = root.filePath("bin");
        const sys::ProgramLayout layout = sys::programLayout(bin);
        EXPECT_EQ(layout.installed, c.installed) << c.name;
        EXPECT_EQ(layout.programFolder, bin) << c.name;
        EXPECT_EQ(layout.filesFolder, c.installed ? root.filePath("share/quillfern") : bin)
            << c.name;
        EXPECT_EQ(layout.helperFolder, c.installed ? root.filePath("libexec/quillfern") : bin)
            << c.name;
    }
}

} // namespace
