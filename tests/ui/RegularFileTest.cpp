/*
 * Checks readRegularFile: it returns at most the first limit bytes of a regular file or of a
 * symlink to one. For a FIFO, a link to a FIFO, a device, a directory, a missing path or an empty
 * path it returns nullopt.
 */
#include "platform/system/core/RegularFile.h"

#include "support/BlockingFifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only a regular file is read, and never more than asked for; anything else reads as nothing
// at once, a FIFO without being opened.
TEST(RegularFile, ReadsOnlyRegularFilesUpToTheLimit)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("notes.txt");
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(QFile::link(regular, link));
    // The FIFO carries an image suffix and its link a desktop-entry suffix, so the name suffix
    // cannot be what decides.
    testing_support::BlockingFifo fifo(dir.filePath("pipe.png"));
    ASSERT_TRUE(fifo.made());
    const QString fifoLink = dir.filePath("pipe-link.desktop");
    ASSERT_TRUE(QFile::link(dir.filePath("pipe.png"), fifoLink));

    const struct {
        QString path;
        qint64 limit;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {regular, 100, QByteArray("0123456789")},
        {regular, 4, QByteArray("0123")},
        {regular, 0, QByteArray()},
        {link, 100, QByteArray("0123456789")},
        {dir.filePath("pipe.png"), 100, std::nullopt},
        {fifoLink, 100, std::nullopt},
        {"/dev/zero", 100, std::nullopt},
        {dir.path(), 100, std::nullopt},
        {dir.filePath("missing"), 100, std::nullopt},
        {QString(), 100, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readRegularFile(c.path, c.limit), c.bytes) << qPrintable(c.path);
    // Checked after every case, so neither the FIFO nor the link to it led to an open.
    EXPECT_FALSE(fifo.opened());
}

} // namespace
