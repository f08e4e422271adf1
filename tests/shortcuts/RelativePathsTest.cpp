/*
 * Checks the path helpers behind relative shortcuts: toAppDriveRelative stores a target as "@"
 * plus its path under the program's drive root, resolveAppDrivePath turns "@" back into a full
 * path under whatever root it is given, and mountRootOf finds a path's mount root. The table test
 * round-trips every freshly converted entry through both helpers.
 */
#include "core/shortcuts/RelativePaths.h"

#include "shortcuts/Printers.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shortcuts;

TEST(RelativePaths, AStoredTargetFollowsTheProgramsDrive)
{
    EXPECT_EQ(resolveAppDrivePath("@/Tools/x.exe", "/media/E"), "/media/E/Tools/x.exe");
    // The root is joined with or without its trailing slash, so "/media/F/" yields no double
    // slash.
    EXPECT_EQ(resolveAppDrivePath("@/Tools/x.exe", "/media/F/"), "/media/F/Tools/x.exe")
        << "the drive mounted elsewhere";
    EXPECT_EQ(resolveAppDrivePath("@/Tools/x.exe", "/"), "/Tools/x.exe");
    // "@Tools" without a slash still gets one inserted after the root.
    EXPECT_EQ(resolveAppDrivePath("@Tools", "/media/E"), "/media/E/Tools");
}

TEST(RelativePaths, OnlyTargetsOnTheProgramsDriveAreConverted)
{
    const struct {
        const char *path, *appRoot, *targetRoot, *stored;
    } table[] = {
        {"/media/E/Tools/x.exe", "/media/E", "/media/E", "@/Tools/x.exe"},
        {"/media/E/Tools/./y/../x.exe", "/media/E/", "/media/E", "@/Tools/x.exe"},
        {"/media/E", "/media/E", "/media/E", "@/"},
        {"/home/u/notes.txt", "/", "/", "@/home/u/notes.txt"},
        {"/media/F/x.exe", "/media/E", "/media/F", "/media/F/x.exe"},   // another drive
        {"/media/E2/x.exe", "/media/E", "/media/E", "/media/E2/x.exe"}, // only a name prefix
        {"/media/E/../F/x.exe", "/media/E", "/media/E", "/media/E/../F/x.exe"},
        {"@/Tools/x.exe", "/media/E", "/media/E", "@/Tools/x.exe"}, // already relative
        {"Tools/x.exe", "/media/E", "/media/E", "Tools/x.exe"},
        {"/media/E/x", "", "", "/media/E/x"}, // the program's drive unknown
    };
    for (const auto &c : table) {
        // The table shows the path is cleaned first ("./y/.." vanishes), and that a path cleaning
        // to outside the root, a bare name prefix such as "/media/E2", an "@" path, a path without
        // a leading slash, or an empty root all come back unchanged.
        const QString stored = toAppDriveRelative(c.path, c.appRoot, c.targetRoot);
        EXPECT_EQ(stored, QString(c.stored)) << c.path;
        // Only fresh conversions are round-tripped; the drive root itself resolves with one
        // trailing slash, e.g. "/media/E" stores as "@/" and resolves to "/media/E/".
        if (stored.startsWith('@') && !QString(c.path).startsWith('@')) {
            EXPECT_EQ(resolveAppDrivePath(stored, c.appRoot),
                      QDir::cleanPath(c.path) == QDir::cleanPath(c.appRoot)
                          ? QDir::cleanPath(c.appRoot) + "/"
                          : QDir::cleanPath(c.path))
                << "resolves back: " << c.path;
        }
    }
}

TEST(RelativePaths, MountRootOfAFolderAndOfAPathNotMadeYet)
{
    QTemporaryDir dir;
    // The expected root comes from QStorageInfo for a real temporary folder, so the test fits any
    // mount layout.
    const QString root = QStorageInfo(dir.path()).rootPath();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(mountRootOf(dir.path()), root);
    // A path below the folder that does not exist yet must give the same root as the folder.
    EXPECT_EQ(mountRootOf(dir.filePath("not/there/x.exe")), root);
    // An empty path gives an empty root.
    EXPECT_EQ(mountRootOf(""), "");
}
