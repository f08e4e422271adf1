#include "platform/system/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime When(QDate(2026, 3, 4), QTime(5, 6, 7));

class Trash : public ::testing::Test {
protected:
    // A data home that does not exist yet, below a temp folder.
    QString dataHome() const { return m_root.filePath("home/.local/share"); }
    QString trashFolder() const { return dataHome() + "/Trash"; }
    QString makeFile(const QString &relative, const QByteArray &bytes = "x") const
    {
        const QString path = m_root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray infoOf(const QString &name) const
    {
        QFile f(trashFolder() + "/info/" + name + ".trashinfo");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    sys::TrashResult trash(const QString &path) const
    {
        return sys::FreedesktopTrash(dataHome(), When).trash(path);
    }

    QTemporaryDir m_root;
};

TEST(TrashNames, TheNumberGoesBeforeTheExtension)
{
    const std::tuple<const char *, int, const char *> cases[] = {
        {"report.pdf", 1, "report.pdf"},
        {"report.pdf", 2, "report.2.pdf"},
        {"archive.tar.gz", 3, "archive.tar.3.gz"},
        {"Makefile", 2, "Makefile.2"},
        {".bashrc", 2, ".bashrc.2"},
        {"folder", 10, "folder.10"},
    };
    for (const auto &[name, n, expected] : cases)
        EXPECT_EQ(sys::trashedName(name, n), QString(expected)) << name << " " << n;
}

TEST(TrashNames, TheInfoFileRecordsThePathAsAUriAndTheLocalTime)
{
    EXPECT_EQ(sys::trashInfoText("/home/u/My Files/ä%.txt", When),
              QByteArray("[Trash Info]\nPath=/home/u/My%20Files/%C3%A4%25.txt\n"
                         "DeletionDate=2026-03-04T05:06:07\n"));
}

// The data home is made first (for the user alone), then the trash with files/ and info/.
TEST_F(Trash, AFileGoesIntoANewHomeTrashWithItsInfo)
{
    const QString file = makeFile("work/notes.txt", "keep me");
    ASSERT_FALSE(QFileInfo::exists(dataHome()));
    const sys::TrashResult r = trash(file);
    ASSERT_TRUE(r.moved) << r.error;
    EXPECT_EQ(r.trashedAs, trashFolder() + "/files/notes.txt");
    EXPECT_FALSE(QFileInfo::exists(file));
    QFile moved(r.trashedAs);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "keep me");
    EXPECT_EQ(infoOf("notes.txt"), sys::trashInfoText(file, When));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dataHome()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Trash, NamesAlreadyInTheTrashAreNotReused)
{
    const QString first = makeFile("a/same.txt", "first");
    const QString second = makeFile("b/same.txt", "second");
    const QString third = makeFile("c/same.txt", "third");
    ASSERT_TRUE(trash(first).moved);
    // A stray file in files/ without its info takes its name as well.
    QFile::remove(trashFolder() + "/info/same.txt.trashinfo");
    const sys::TrashResult r2 = trash(second);
    const sys::TrashResult r3 = trash(third);
    ASSERT_TRUE(r2.moved && r3.moved);
    EXPECT_EQ(QFileInfo(r2.trashedAs).fileName(), "same.2.txt");
    EXPECT_EQ(QFileInfo(r3.trashedAs).fileName(), "same.3.txt");
    EXPECT_EQ(infoOf("same.3.txt"), sys::trashInfoText(third, When));
    QFile f(trashFolder() + "/files/same.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "first");
}

TEST_F(Trash, AFolderMovesWithItsContents)
{
    makeFile("project/src/main.c");
    const sys::TrashResult r = trash(m_root.filePath("project"));
    ASSERT_TRUE(r.moved);
    EXPECT_TRUE(QFileInfo::exists(r.trashedAs + "/src/main.c"));
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath("project")));
}

// A link goes to the trash itself; what it points to stays.
TEST_F(Trash, ALinkIsTrashedNotItsTarget)
{
    const QString target = makeFile("elsewhere/precious.txt");
    const QString link = m_root.filePath("linked.txt");
    ASSERT_TRUE(QFile::link(target, link));
    const sys::TrashResult r = trash(link);
    ASSERT_TRUE(r.moved);
    EXPECT_TRUE(QFileInfo(r.trashedAs).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(Trash, WhatCannotBeTrashedStaysWhereItIsAndSaysWhy)
{
    EXPECT_EQ(trash(m_root.filePath("missing.txt")).error, ENOENT);
    EXPECT_EQ(trash(QString()).error, EINVAL);
    EXPECT_EQ(trash("/").error, EINVAL);

    // The folder that holds the trash cannot go into it: it stays, and no info file is left
    // behind.
    makeFile("home/doc.txt");
    const sys::TrashResult r = trash(m_root.filePath("home"));
    EXPECT_FALSE(r.moved);
    EXPECT_EQ(r.error, EINVAL);
    EXPECT_TRUE(QFileInfo::exists(m_root.filePath("home/doc.txt")));
    EXPECT_TRUE(QDir(trashFolder() + "/info").isEmpty());
    EXPECT_TRUE(QDir(trashFolder() + "/files").isEmpty());
}

// Sets or clears the immutable flag of a folder: a folder no one may change, root included.
// False where the file system or the process's rights do not allow it.
bool setImmutable(const QString &folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// A folder may refuse a change by its permissions, which root passes, or by its immutable flag,
// which only a process with the right to set it can give; each way runs where it holds.
TEST_F(Trash, AFolderThatMayNotChangeKeepsItsFile)
{
    const QString folder = m_root.filePath("locked");
    struct Way {
        const char *what;
        std::function<bool(bool)> lock; // false when this way is not available here
        int error;
    };
    const Way ways[] = {
        {"no write permission",
         [&](bool on) {
             if (::geteuid() == 0) return false; // root may change any folder
             return QFile::setPermissions(folder, on ? QFile::ReadOwner | QFile::ExeOwner
                                                     : QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner);
         },
         EACCES},
        {"immutable", [&](bool on) { return setImmutable(folder, on); }, EPERM},
    };
    int ran = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        const QString file = makeFile("locked/file.txt");
        if (!way.lock(true)) continue;
        ++ran;
        const sys::TrashResult r = trash(file);
        ASSERT_TRUE(way.lock(false));
        EXPECT_FALSE(r.moved);
        EXPECT_EQ(r.error, way.error);
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(QDir(trashFolder() + "/info").isEmpty());
        EXPECT_TRUE(QDir(trashFolder() + "/files").isEmpty());
    }
    if (ran == 0)
        GTEST_SKIP() << "neither way can lock a folder here: running as root, and the file "
                        "system or the process's rights refuse the immutable flag";
}

// A data home that cannot be made (a file stands in its way) trashes nothing.
TEST_F(Trash, NoTrashNoMove)
{
    makeFile("home/.local");
    const QString file = makeFile("doc.txt");
    const sys::TrashResult r = trash(file);
    EXPECT_FALSE(r.moved);
    EXPECT_NE(r.error, 0);
    EXPECT_TRUE(QFileInfo::exists(file));
}

// A file on another mount goes to the trash at the top of that mount: a rename into the home
// trash could not cross, and copying then deleting is not what the user asked.
TEST_F(Trash, AFileOnAnotherMountUsesThatMountsTrash)
{
    struct stat home {
    }, shm{};
    QDir().mkpath(dataHome());
    if (::stat(QFile::encodeName(dataHome()).constData(), &home) != 0 ||
        ::stat("/dev/shm", &shm) != 0 || home.st_dev == shm.st_dev ||
        !QFileInfo("/dev/shm").isWritable())
        GTEST_SKIP() << "needs /dev/shm writable on a mount of its own";
    QTemporaryDir other("/dev/shm/quillfern-trash-XXXXXX");
    ASSERT_TRUE(other.isValid());
    const QString file = other.filePath("far.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString top = "/dev/shm";
    const QString ownTrash = top + "/.Trash-" + QString::number(::getuid());
    const bool existedBefore = QFileInfo::exists(ownTrash);
    const sys::TrashResult r = trash(file);
    ASSERT_TRUE(r.moved) << r.error;
    EXPECT_TRUE(r.trashedAs.startsWith(top + "/.Trash")) << qPrintable(r.trashedAs);
    EXPECT_FALSE(QFileInfo::exists(file));
    const QString info =
        QFileInfo(r.trashedAs)
            .dir()
            .filePath("../info/" + QFileInfo(r.trashedAs).fileName() + ".trashinfo");
    QFile infoFile(info);
    ASSERT_TRUE(infoFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(infoFile.readAll().contains("Path=" + QDir(top).relativeFilePath(file).toUtf8()))
        << "a mount's trash records the path relative to the mount";
    QFile::remove(r.trashedAs);
    QFile::remove(info);
    if (!existedBefore) QDir(ownTrash).removeRecursively();
}

} // namespace
