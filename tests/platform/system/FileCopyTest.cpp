/*
 * Tests file copying in sys: the name chosen to keep both copies, the check that one folder is
 * inside another, DesktopFileOperations::copyInto with its collision question, cancellation of
 * copyTree and of the progress window, and a copy raced by another program. ScriptedFileOperations
 * overrides askCollision to record each target asked about and return a set answer, so copyInto
 * runs without asking a person. The fixture points XDG_DATA_HOME at a share folder in a temporary
 * directory, so the tests find trashed files under share/Trash/files there, and puts the old value
 * back when it is destroyed.
 */
#include "platform/system/FileCopy.h"
#include "platform/system/DesktopServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace {

// 2 << 30 is 2147483648 bytes, 2 GiB.
constexpr qint64 TwoGB = qint64(2) << 30;

QString makeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // An unreadable file gives "<missing>", which no test writes, so a missing file fails
    // comparisons instead of matching empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The real service with a scripted answer to the collision question; the trash is a temp one.
class ScriptedFileOperations : public sys::DesktopFileOperations {
public:
    // Skip until a case sets another answer.
    sys::Collision answer = sys::Collision::Skip;
    QStringList asked;

protected:
    sys::Collision askCollision(const QString &target) override
    {
        asked << target;
        return answer;
    }
};

class FileCopy : public ::testing::Test {
protected:
    // The old XDG_DATA_HOME is kept before it is replaced, for the destructor to restore; the
    // target folder is made here so each test can copy into it.
    FileCopy() : m_savedHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("share")));
        QDir().mkpath(to());
    }
    ~FileCopy() override { qputenv("XDG_DATA_HOME", m_savedHome); }
    QString from(const QString &name) const { return root.filePath("from/" + name); }
    QString to(const QString &name = {}) const
    {
        // An empty name gives the target folder itself.
        return name.isEmpty() ? root.filePath("to") : root.filePath("to/" + name);
    }
    QStringList trashed() const
    {
        // QDir::Hidden makes dot files count among the trashed entries too.
        return QDir(root.filePath("share/Trash/files")).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir root;
    ScriptedFileOperations files;

private:
    QByteArray m_savedHome;
};

TEST_F(FileCopy, AKeptSecondCopyTakesTheFirstFreeNumberBeforeItsExtension)
{
    makeFile(to("a.txt"));
    makeFile(to("a (2).txt"));
    makeFile(to("Makefile"));
    makeFile(to(".bashrc"));
    // "a (2).txt" is taken, so the next is 3; a name without a dot gets the number at its end, a
    // leading dot does not start an extension, and only the last extension of archive.tar.gz
    // follows the number.
    const std::pair<const char *, const char *> cases[] = {
        {"a.txt", "a (3).txt"},
        {"Makefile", "Makefile (2)"},
        {".bashrc", ".bashrc (2)"},
        {"archive.tar.gz", "archive.tar (2).gz"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(sys::keepBothTarget(to(), name), to(expected)) << name;
}

TEST_F(FileCopy, AFolderIsInsideItselfAndItsSubtreeButNotANeighbourWithTheSamePrefix)
{
    for (const char *folder : {"from/a", "from/a/b/c", "from/ab", "from"})
        QDir().mkpath(root.filePath(folder));
    const QString a = root.filePath("from/a");
    EXPECT_TRUE(sys::isInsideOf(a, a));
    EXPECT_TRUE(sys::isInsideOf(root.filePath("from/a/b/c"), a));
    // from/ab begins with the same characters as from/a but is a neighbour, not a subfolder.
    EXPECT_FALSE(sys::isInsideOf(root.filePath("from/ab"), a));
    EXPECT_FALSE(sys::isInsideOf(root.filePath("from"), a));
}

TEST_F(FileCopy, AFolderIsCopiedWithItsHiddenFilesLinksAndSubfolders)
{
    makeFile(from("tree/.hidden"), "h");
    makeFile(from("tree/sub/deep.txt"), "deep");
    // The link is relative, so in the copy it points at the copied deep.txt, as checked below.
    QFile::link("sub/deep.txt", from("tree/link"));
    // With false a collision is asked about; true renames without asking, as a later test shows.
    // The last argument is the progress window's title.
    const sys::CopyResult r = files.copyInto(from("tree"), to(), false, "Copy");
    EXPECT_EQ(r.error, 0);
    EXPECT_FALSE(r.aborted);
    EXPECT_EQ(r.copiedTo, to("tree"));
    EXPECT_EQ(bytesOf(to("tree/.hidden")), "h");
    EXPECT_EQ(bytesOf(to("tree/sub/deep.txt")), "deep");
    EXPECT_EQ(QFileInfo(to("tree/link")).symLinkTarget(),
              QFileInfo(to("tree/sub/deep.txt")).filePath());
    EXPECT_EQ(bytesOf(from("tree/sub/deep.txt")), "deep");
}

TEST_F(FileCopy, AFolderIsNotCopiedIntoItselfOrBelowItself)
{
    makeFile(from("tree/sub/deep.txt"));
    for (const QString &into : {from("tree"), from("tree/sub")}) {
        const sys::CopyResult r = files.copyInto(from("tree"), into, true, "Copy");
        // Both the folder itself and a folder below it are refused with EINVAL, and the checks
        // after the loop show nothing was written into the source.
        EXPECT_EQ(r.error, EINVAL) << into.toStdString();
        EXPECT_TRUE(r.copiedTo.isEmpty());
    }
    EXPECT_EQ(QDir(from("tree")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"sub"});
    EXPECT_EQ(QDir(from("tree/sub")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"deep.txt"});
}

TEST_F(FileCopy, ATakenNameAsksToReplaceSkipOrKeepBoth)
{
    struct Case {
        sys::Collision answer;
        QByteArray inPlace; // what a.txt holds afterwards
        QString copiedTo;   // relative to the target folder
        bool aborted;
        int trashedFiles;
    };
    // Replace puts the new file in place and the old one in the trash; Skip keeps the old and
    // reports aborted with no copy; KeepBoth keeps the old and copies to "a (2).txt".
    const Case cases[] = {
        {sys::Collision::Replace, "new", "a.txt", false, 1},
        {sys::Collision::Skip, "old", "", true, 0},
        {sys::Collision::KeepBoth, "old", "a (2).txt", false, 0},
    };
    for (const Case &c : cases) {
        // Target and trash are emptied so each case starts with one old a.txt and an empty trash.
        QDir(to()).removeRecursively();
        QDir(root.filePath("share")).removeRecursively();
        makeFile(from("a.txt"), "new");
        makeFile(to("a.txt"), "old");
        files.answer = c.answer;
        files.asked.clear();
        const sys::CopyResult r = files.copyInto(from("a.txt"), to(), false, "Copy");
        // Exactly one question is asked, about the target path, whatever the answer.
        EXPECT_EQ(files.asked, QStringList{to("a.txt")});
        EXPECT_EQ(r.error, 0);
        EXPECT_EQ(r.aborted, c.aborted);
        EXPECT_EQ(r.copiedTo, c.copiedTo.isEmpty() ? QString() : to(c.copiedTo));
        EXPECT_EQ(bytesOf(to("a.txt")), c.inPlace);
        // The replaced file is in the trash, not gone.
        EXPECT_EQ(trashed().size(), c.trashedFiles);
        if (c.trashedFiles) {
            EXPECT_EQ(bytesOf(root.filePath("share/Trash/files/a.txt")), "old");
        }
        EXPECT_EQ(bytesOf(from("a.txt")), "new");
    }
}

TEST_F(FileCopy, RenameOnCollisionKeepsBothWithoutAsking)
{
    makeFile(from("a.txt"), "new");
    makeFile(to("a.txt"), "old");
    QDir().mkpath(to("b"));
    makeFile(from("b"), "file named like a folder");
    EXPECT_EQ(files.copyInto(from("a.txt"), to(), true, "Copy").copiedTo, to("a (2).txt"));
    // A folder named b in the target is a collision too, and the file gets "b (2)", having no
    // extension to put the number before.
    EXPECT_EQ(files.copyInto(from("b"), to(), true, "Copy").copiedTo, to("b (2)"));
    EXPECT_TRUE(files.asked.isEmpty());
    EXPECT_EQ(bytesOf(to("a.txt")), "old");
    EXPECT_EQ(bytesOf(to("a (2).txt")), "new");
}

TEST_F(FileCopy, AMissingSourceOrFolderIsAnError)
{
    makeFile(from("a.txt"));
    // A missing source gives ENOENT, a missing target folder ENOTDIR.
    EXPECT_EQ(files.copyInto(from("none"), to(), true, "Copy").error, ENOENT);
    EXPECT_EQ(files.copyInto(from("a.txt"), to("none"), true, "Copy").error, ENOTDIR);
}

// A large sparse file: the copy has real work to do, the disk holds nothing.
QString sparseFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(TwoGB));
    return path;
}

TEST_F(FileCopy, ACancelledCopyRemovesItsPartAndLeavesTheSource)
{
    const QString source = sparseFile(from("big.img"));
    sys::CopyProgress progress;
    int error = -1;
    // copyTree runs on its own thread while this one waits for done to become nonzero, so the
    // cancel comes once copying has begun.
    std::thread worker([&] { error = sys::copyTree(source, to("big.img"), progress); });
    while (progress.done.load() == 0)
        std::this_thread::yield();
    progress.cancel = true;
    worker.join();
    // Cancelled, copyTree returns ECANCELED and leaves no partial target.
    EXPECT_EQ(error, ECANCELED);
    EXPECT_FALSE(QFileInfo::exists(to("big.img")));
    EXPECT_EQ(QFileInfo(source).size(), TwoGB);
}

TEST_F(FileCopy, ALongCopyShowsAProgressWindowWhoseCancelStopsIt)
{
    const QString source = sparseFile(from("big.img"));
    bool clicked = false;
    QTimer poll;
    // The timer can only fire while copyInto handles events; on a visible progress window it
    // checks title and name and clicks each push button in it, once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<QProgressDialog *>(w);
            if (!window || !window->isVisible() || clicked) continue;
            EXPECT_EQ(window->windowTitle(), "File Copy in Progress..");
            EXPECT_EQ(window->objectName(), "FileCopyProgress");
            for (QPushButton *button : window->findChildren<QPushButton *>()) {
                QTest::mouseClick(button, Qt::LeftButton);
                clicked = true;
            }
        }
    });
    poll.start(20);
    const sys::CopyResult r = files.copyInto(source, to(), false, "File Copy in Progress..");
    poll.stop();
    EXPECT_TRUE(clicked);
    // Cancelled from the window, copyInto reports aborted with error 0, unlike copyTree's
    // ECANCELED.
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.error, 0);
    EXPECT_TRUE(r.copiedTo.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(to("big.img")));
    EXPECT_EQ(QFileInfo(source).size(), TwoGB);
}

// Another program makes the name the copy goes to its own between the copy's look and its
// write: the copy fails, and what the other program made stays as it made it, neither removed
// nor sent to the trash.
TEST_F(FileCopy, ANameAnotherProgramTakesMeanwhileStaysItsOwn)
{
    const struct {
        const char *what;
        QString source;  // what is copied into to()
        QString watched; // opened by the copy just before it writes `claimed`
        QString claimed;
    } cases[] = {
        {"a file", from("a.txt"), from("a.txt"), to("a.txt")},
        {"a file in a folder", from("dir"), from("dir/inner.txt"), to("dir/inner.txt")},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        makeFile(t.watched, "ours");
        QProcess claimer;
        // FILE_CLAIMER is the claimer program's path; it leases the watched file and, when the
        // copy opens it, creates the claimed path holding "theirs" before the open goes on.
        claimer.start(QStringLiteral(FILE_CLAIMER), {t.watched, t.claimed});
        // The first line says whether the lease is held; the copy starts only after "ready", so
        // its open cannot come before the lease.
        ASSERT_TRUE(claimer.waitForReadyRead(5000));
        const QByteArray said = claimer.readLine();
        if (said.startsWith("no-lease")) GTEST_SKIP() << "the file system gives no leases";
        ASSERT_EQ(said, "ready\n");

        const sys::CopyResult r = files.copyInto(t.source, to(), false, "File Copy in Progress..");
        ASSERT_TRUE(claimer.waitForFinished(5000));
        EXPECT_EQ(claimer.readAll(), "claimed\n");
        // The copy finds its target name taken and fails with EEXIST; the claimer's file keeps
        // "theirs" and nothing goes to the trash.
        EXPECT_EQ(r.error, EEXIST);
        EXPECT_TRUE(r.copiedTo.isEmpty());
        EXPECT_EQ(bytesOf(t.claimed), "theirs");
        EXPECT_TRUE(trashed().isEmpty());
        EXPECT_EQ(bytesOf(t.watched), "ours");
    }
}

} // namespace
