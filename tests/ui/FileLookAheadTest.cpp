#include "ui/core/FileLookAhead.h"
#include "QStringPrinter.h"
#include "support/BlockingFifo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace MainModule;

namespace {

QString write(const QDir &dir, const QString &name, const QByteArray &bytes,
              QFile::Permissions extra = QFile::Permissions())
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    f.setPermissions(f.permissions() | extra);
    return path;
}

// What the look-ahead found for path, waiting for its threads to get there.
std::optional<LookedAtFile> taken(FileLookAhead &ahead, const QString &path)
{
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (auto looked = ahead.take(path)) return looked;
        QThread::msleep(1);
    }
    return std::nullopt;
}

// The threads find what one look at each file on the window's thread finds: its kind and
// names, for every kind of path a shortcut may name; each file is given once, duplicates
// included, and nothing is left once the look-ahead stops.
TEST(FileLookAhead, FindsWhatALookAtTheFileFindsAndGivesItOnce)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir("sub"));
    const testing_support::BlockingFifo fifo(dir.filePath("pipe"));
    ASSERT_TRUE(fifo.made());
    const QStringList paths{
        write(dir, "notes.txt", "text"),
        write(dir, "page.html", "<html></html>"),
        write(dir, "quilltool", "#!/bin/sh\n", QFile::ExeOwner | QFile::ExeUser),
        write(dir, "app.desktop", "[Desktop Entry]\nIcon=quill-app\n"),
        write(dir, "README", "no suffix: told by its content"),
        dir.filePath("sub"),
        dir.filePath("pipe"),
        dir.filePath("missing.txt"),
    };
    FileLookAhead ahead;
    ahead.start(paths + QStringList{paths[0]}, 3);
    for (const QString &path : paths) {
        const std::optional<LookedAtFile> looked = taken(ahead, path);
        ASSERT_TRUE(looked) << path.toStdString();
        EXPECT_EQ(looked->facts, lookAt(path)) << path.toStdString();
        EXPECT_EQ(looked->names, shellIconNames(QFileInfo(path))) << path.toStdString();
        EXPECT_FALSE(ahead.take(path)) << "given once: " << path.toStdString();
    }
    EXPECT_TRUE(lookAt(dir.filePath("quilltool")).executable);
    EXPECT_FALSE(lookAt(dir.filePath("notes.txt")).executable);
    EXPECT_FALSE(lookAt(dir.filePath("missing.txt")).exists);
    EXPECT_FALSE(fifo.opened()) << "a FIFO is never opened";

    ahead.start({paths[0]}, 1);
    ahead.stop();
    EXPECT_FALSE(ahead.take(paths[0])) << "what was not taken is forgotten";
}

} // namespace
