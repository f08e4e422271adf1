#include "core/containers/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include <cerrno>
#include <optional>
#include <vector>

using containers::captionWithoutLaunchExtension;
using containers::FolderEntries;
using containers::FolderReader;
using containers::movedAway;
using containers::NameSorter;
using containers::ShownBatchPacing;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
}

// The whole folder, read a few entries at a time; nothing when it cannot be opened.
std::optional<FolderEntries> listFolder(const QString &folder)
{
    FolderReader reader(folder);
    if (!reader.opened()) return std::nullopt;
    while (!reader.read(2)) {
    }
    return reader.entries();
}

} // namespace

TEST(CaptionWithoutLaunchExtension, OnlyTheThreeExtensionsWithTheirDotGo)
{
    const struct {
        const char *caption, *expected;
    } cases[] = {
        {"setup.exe", "setup"},
        {"Setup.EXE", "Setup"},
        {"Editor.Lnk", "Editor"},
        {"site.url", "site"},
        {"site.URL", "site"},
        {"installer.msi", "installer.msi"},
        {"notexe", "notexe"},
        {"shortlnk", "shortlnk"},
        {"myurl", "myurl"},
        {"exe", "exe"},
        {"a.exe.txt", "a.exe.txt"},
        {"tool.exe ", "tool.exe "},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(captionWithoutLaunchExtension(c.caption), QString::fromUtf8(c.expected))
            << c.caption;
}

// Files first, then folders, each by name ignoring case; hidden entries are left out.
TEST(FolderReader, FilesThenFoldersByNameWithoutHiddenEntries)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char *file : {"b.txt", "a.exe", "C.txt", ".secret"})
        touch(d.filePath(file));
    for (const char *folder : {"Docs", "archive", ".cache"})
        d.mkdir(folder);

    const auto listed = listFolder(dir.path());
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->files,
              QStringList({d.filePath("a.exe"), d.filePath("b.txt"), d.filePath("C.txt")}));
    EXPECT_EQ(listed->folders, QStringList({d.filePath("archive"), d.filePath("Docs")}));
}

TEST(FolderReader, AFolderThatCannotBeListedGivesNothingAtAll)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    touch(d.filePath("file.txt"));
    for (const QString &path :
         {d.filePath("gone"), d.filePath("file.txt"), QString(), QStringLiteral("  ")})
        EXPECT_FALSE(listFolder(path)) << qPrintable(path);

    // An empty folder lists as empty, which is not the same.
    d.mkdir("empty");
    const auto empty = listFolder(d.filePath("empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->files.isEmpty() && empty->folders.isEmpty());
}

// A folder the system refuses to open for listing (no read permission, a drive that fails)
// gives nothing, although the same folder lists its files when it may be read. Root reads
// every folder, so the refusal comes through the reader's access to the disk.
TEST(FolderReader, AFolderWithoutReadPermissionGivesNothing)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    d.mkdir("locked");
    touch(d.filePath("locked/inside.txt"));
    const QString locked = d.filePath("locked");
    ASSERT_TRUE(listFolder(locked));
    EXPECT_EQ(listFolder(locked)->files, QStringList{d.filePath("locked/inside.txt")});

    struct Refusing : containers::FolderAccess {
        QString refused;
        int error = 0;
        int openError(const QString &folder) const override
        {
            return folder == refused ? error : containers::diskFolders().openError(folder);
        }
    };
    for (const int error : {EACCES, EIO}) {
        SCOPED_TRACE(error);
        Refusing access;
        access.refused = locked;
        access.error = error;
        FolderReader reader(locked, access);
        EXPECT_FALSE(reader.opened());
        EXPECT_TRUE(reader.read(2)) << "read to its end at once";
        EXPECT_TRUE(reader.entries().files.isEmpty());
        EXPECT_TRUE(reader.entries().folders.isEmpty());
    }
}

// Only an absolute path that is surely not there counts as moved away.
TEST(MovedAway, OnlyAMissingLocalPathCounts)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    touch(d.filePath("here.txt"));
    d.mkdir("folder");
    QFile::link(d.filePath("nowhere"), d.filePath("dangling"));
    const struct {
        QString path;
        bool gone;
    } cases[] = {
        {d.filePath("here.txt"), false},
        {d.filePath("folder"), false},
        {d.filePath("dangling"), false}, // the link itself is still there
        {d.filePath("moved.txt"), true},
        {d.filePath("here.txt/inside"), true},
        {"https://example.org/page", false},
        {"relative/file.txt", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(movedAway(c.path), c.gone) << qPrintable(c.path);
}

// Names come out in listing order a part at a time, whatever their number: runs sorted, then
// merged, each step a bounded part of the work.
TEST(NameSorter, PutsNamesInListingOrderAPartAtATime)
{
    const qsizetype run = NameSorter::RunLength;
    for (const qsizetype count :
         {qsizetype(0), qsizetype(1), qsizetype(2), run, run + 1, 3 * run + 7, qsizetype(5000)}) {
        SCOPED_TRACE(count);
        // In listing order: by number ignoring case, "A" before "a" where only case differs.
        QStringList ordered;
        for (qsizetype i = 0; i < count; ++i)
            ordered << QStringLiteral("%1 %2")
                           .arg(QLatin1String(i % 2 ? "Item" : "item"))
                           .arg(i, 5, 10, QLatin1Char('0'));
        if (count >= 2) {
            ordered[0] = QStringLiteral("A");
            ordered[1] = QStringLiteral("a");
        }
        QStringList shuffled = ordered;
        std::mt19937 random(7);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        NameSorter sorter(shuffled);
        int steps = 0;
        while (!sorter.step())
            ++steps;
        EXPECT_TRUE(sorter.done());
        EXPECT_EQ(sorter.names(), ordered);
        // A run sorted, or a bounded part of a merge, at a time: each round of merges over the
        // whole list takes several steps.
        if (count > run) {
            int rounds = 0;
            for (qsizetype width = run; width < count; width *= 2)
                ++rounds;
            EXPECT_GE(steps, int(count / run + rounds * (count / NameSorter::MergeLength)));
        }
        EXPECT_TRUE(sorter.step()) << "done stays done";
    }
}

// The number of shortcuts a batch shows follows the frames it caused, within its bounds.
TEST(ShownBatchPacing, FollowsTheFrames)
{
    const struct {
        std::vector<double> frames;
        int count;
    } cases[] = {
        {{}, ShownBatchPacing::FirstCount},
        {{80}, ShownBatchPacing::FirstCount / 2},
        {{12}, ShownBatchPacing::FirstCount},    // within a frame: kept
        {{3}, ShownBatchPacing::FirstCount * 2}, // well within: more next time
        {{80, 80, 80, 80, 80, 80, 80, 80}, ShownBatchPacing::MinCount},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, ShownBatchPacing::MaxCount},
        {{80, 80, 3}, ShownBatchPacing::FirstCount / 2},
    };
    for (const auto &c : cases) {
        ShownBatchPacing pacing;
        for (double ms : c.frames)
            pacing.frameTook(ms);
        EXPECT_EQ(pacing.count(), c.count) << c.frames.size() << " frames";
    }
}
