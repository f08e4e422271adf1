// Reading never blocks on a path and never reads past its limit; replacing a file is atomic
// and goes through a link to its target.
#include "StorageTestSupport.h"

#include "storage/FileSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

TEST(FileSystem, AFifoIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"Quillfern.ini"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0644), 0);
    // Should the read wait for a writer after all, one comes after five seconds, so that the
    // test fails instead of hanging.
    std::thread writer([&] {
        ::usleep(5'000'000);
        const int fd = ::open(QFile::encodeName(fifo), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    QElapsedTimer clock;
    clock.start();
    const ReadResult r = LocalFileSystem().readFile(fifo, 1024);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(r.bytes.has_value());
    EXPECT_FALSE(r.cause.isEmpty());
    writer.join();
}

TEST(FileSystem, ReadsAreCappedByTheBytesRead)
{
    QTemporaryDir dir;
    LocalFileSystem fs;
    // A device, directly and through a link: no file at all.
    QFile::link(u"/dev/zero"_s, dir.filePath(u"zero"_s));
    for (const QString &path : {u"/dev/zero"_s, dir.filePath(u"zero"_s)}) {
        const ReadResult r = fs.readFile(path, 1024 * 1024);
        EXPECT_FALSE(r.bytes.has_value()) << path.toStdString();
    }
    // A file whose size reads 0 although it has bytes is read up to the limit.
    const ReadResult proc = fs.readFile(u"/proc/self/status"_s, 10);
    ASSERT_TRUE(proc.bytes.has_value());
    EXPECT_EQ(proc.bytes->size(), 10);
    EXPECT_TRUE(proc.cut);
    // A file larger than the limit: the limit's bytes, and it says so.
    const QString big = dir.filePath(u"big"_s);
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100'000, 'x'));
    f.close();
    const ReadResult cut = fs.readFile(big, 70'000);
    EXPECT_EQ(cut.bytes->size(), 70'000);
    EXPECT_TRUE(cut.cut);
    const ReadResult whole = fs.readFile(big, 100'000);
    EXPECT_EQ(whole.bytes->size(), 100'000);
    EXPECT_FALSE(whole.cut);
    // A folder is no file.
    EXPECT_FALSE(fs.readFile(dir.path(), 10).bytes.has_value());
}

TEST(FileSystem, ReplacingGoesThroughLinksAndKeepsPermissions)
{
    QTemporaryDir dir;
    LocalFileSystem fs;
    const QString target = dir.filePath(u"real/settings"_s);
    QDir().mkpath(dir.filePath(u"real"_s));
    QDir().mkpath(dir.filePath(u"links"_s));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    // A chain of two links, the second one relative.
    QFile::link(target, dir.filePath(u"links/one"_s));
    ASSERT_EQ(::symlink("one", QFile::encodeName(dir.filePath(u"links/two"_s))), 0);
    QString cause;
    ASSERT_TRUE(fs.replaceFile(dir.filePath(u"links/two"_s), "new", &cause)) << cause.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(u"links/two"_s)).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath(u"links/one"_s)).isSymLink());
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // Nothing left beside it.
    EXPECT_EQ(QDir(dir.filePath(u"real"_s))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"settings"_s});
}

TEST(FileSystem, AFolderThatCannotBeListedSaysWhy)
{
    QTemporaryDir dir;
    LocalFileSystem fs;
    QFile::link(dir.filePath(u"not-mounted"_s), dir.filePath(u"Containers"_s));
    QString cause;
    EXPECT_FALSE(fs.entries(dir.filePath(u"Containers"_s), &cause).has_value());
    EXPECT_EQ(cause, causeOf(ENOENT));
    // A link to a folder that is not there is no folder to make files in.
    EXPECT_FALSE(fs.mkpath(dir.filePath(u"Containers"_s), &cause));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"not-mounted"_s)));
}
