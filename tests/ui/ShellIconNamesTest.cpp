/*
 * Checks shellIconNames, which gives icon theme names for a path, and desktopEntryIcon, which
 * reads the Icon key of a desktop entry's own group. It also checks FileLookAhead, which looks at
 * a list of paths on worker threads ahead of the window's thread. take hands each result out at
 * most once, and pending tells a caller whether to wait for the threads. The look-ahead's results
 * are compared with lookAt and shellIconNames run directly on the test thread.
 */
#include "core/ui/ShellIconNames.h"
#include "QStringPrinter.h"
#include "core/ui/FileLookAhead.h"
#include "support/BlockingFifo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>

using namespace MainModule;

namespace {

class ShellIconNamesTest : public ::testing::Test {
protected:
    // Writes the bytes into a new file in the temporary folder and adds the extra permission bits
    // to the file's own, for example to make a script executable.
    QString write(const QString &name, const QByteArray &bytes,
                  QFile::Permissions extra = QFile::Permissions())
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Permissions are set after close, on a file whose contents are already complete.
        f.setPermissions(f.permissions() | extra);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ShellIconNamesTest, NothingOnDiskHasNoIcon)
{
    // An empty path and a missing file both yield an empty list.
    EXPECT_TRUE(shellIconNames(QString()).isEmpty());
    EXPECT_TRUE(shellIconNames(QDir(m_dir.path()).filePath("missing.txt")).isEmpty());
}

TEST_F(ShellIconNamesTest, FolderFileProgramAndDesktopEntry)
{
    EXPECT_EQ(shellIconNames(m_dir.path()).value(0), "folder");

    const QStringList page = shellIconNames(write("page.html", "<html></html>"));
    // The .html suffix yields "text-html" somewhere in the list, not necessarily first.
    EXPECT_TRUE(page.contains("text-html")) << page.join(',').toStdString();

    const QStringList tool =
        shellIconNames(write("quilltool", "#!/bin/sh\n", QFile::ExeOwner | QFile::ExeUser));
    // For an executable file the first name is the file's own name.
    EXPECT_EQ(tool.value(0), "quilltool");

    const QStringList entry = shellIconNames(
        write("editor.desktop", "[Desktop Entry]\nName=Editor\nIcon=accessories-text-editor\n"));
    // A desktop entry's Icon value comes first.
    EXPECT_EQ(entry.value(0), "accessories-text-editor");
}

TEST(DesktopEntryIcon, OnlyTheEntryGroupsOwnKey)
{
    struct Case {
        const char *contents;
        const char *icon;
    } cases[] = {
        {"[Desktop Entry]\nIcon=editor\n", "editor"},
        {"[Desktop Entry]\r\nIcon = /opt/app/app.png \r\n", "/opt/app/app.png"},
        {"[Desktop Entry]\nIcon[de]=de-icon\nIcon=editor\n", "editor"},
        {"[Desktop Action New]\nIcon=action\n[Desktop Entry]\nName=x\n", ""},
        {"Icon=outside\n", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktopEntryIcon(c.contents), QString::fromUtf8(c.icon)) << c.contents;
}

// The threads find what one look at each file on the window's thread finds: its kind and
// names, for every kind of path a shortcut may name; each file is given once, duplicates
// included, and nothing is left once the look-ahead stops.
TEST_F(ShellIconNamesTest, ALookAheadFindsWhatALookAtTheFileFindsAndGivesItOnce)
{
    const QDir dir(m_dir.path());
    ASSERT_TRUE(dir.mkdir("sub"));
    const testing_support::BlockingFifo fifo(dir.filePath("pipe"));
    ASSERT_TRUE(fifo.made());
    const QStringList paths{
        write("notes.txt", "text"),
        write("page.html", "<html></html>"),
        write("quilltool", "#!/bin/sh\n", QFile::ExeOwner | QFile::ExeUser),
        write("app.desktop", "[Desktop Entry]\nIcon=quill-app\n"),
        write("README", "no suffix: told by its content"),
        dir.filePath("sub"),
        dir.filePath("pipe"),
        dir.filePath("missing.txt"),
    };
    FileLookAhead ahead;
    // The first path is given twice to three threads. The duplicate is still handed out once, and
    // finish waits until every path has been looked at.
    ahead.start(paths + QStringList{paths[0]}, 3);
    ahead.finish();
    for (const QString &path : paths) {
        const std::optional<LookedAtFile> looked = ahead.take(path);
        ASSERT_TRUE(looked) << path.toStdString();
        EXPECT_EQ(looked->facts, lookAt(path)) << path.toStdString();
        EXPECT_EQ(looked->names, shellIconNames(QFileInfo(path))) << path.toStdString();
        // A second take of the same path finds nothing.
        EXPECT_FALSE(ahead.take(path)) << "given once: " << path.toStdString();
    }
    EXPECT_TRUE(lookAt(dir.filePath("quilltool")).executable);
    EXPECT_FALSE(lookAt(dir.filePath("notes.txt")).executable);
    EXPECT_FALSE(lookAt(dir.filePath("missing.txt")).exists);
    EXPECT_FALSE(fifo.opened()) << "a FIFO is never opened";

    // stop ends the look-ahead before the result is taken, and the untaken result is dropped.
    ahead.start({paths[0]}, 1);
    ahead.stop();
    EXPECT_FALSE(ahead.take(paths[0])) << "what was not taken is forgotten";
}

// A listing waits for the threads while they have a file still to look at: until they have
// made their list any path may be on it; once a thread has looked at a file, or the look-ahead
// has stopped, nothing is waited for.
TEST_F(ShellIconNamesTest, AFileIsPendingOnlyUntilAThreadHasLookedAtIt)
{
    const QString notes = write("notes.txt", "text");
    const QString other = write("other.txt", "text");
    std::promise<void> listMade;
    std::shared_future<void> released = listMade.get_future().share();
    FileLookAhead ahead;
    EXPECT_FALSE(ahead.pending(notes)) << "nothing started";
    // The list itself is made on a worker and blocks until listMade is set. Until then pending
    // answers true for any non-empty path, because any path may yet be on the list.
    ahead.start(
        [=] {
            released.wait();
            return QStringList{notes, QString()};
        },
        2);
    EXPECT_TRUE(ahead.pending(notes)) << "the list is not made yet";
    EXPECT_FALSE(ahead.pending(QString())) << "an empty path is never looked at";
    listMade.set_value();
    // finish returns only after the list has been made and every path on it looked at, so pending
    // is false afterwards.
    ahead.finish();
    EXPECT_FALSE(ahead.pending(notes)) << "looked at";
    EXPECT_FALSE(ahead.pending(other)) << "not on the list";
    EXPECT_FALSE(ahead.pending(QString()));
    ASSERT_TRUE(ahead.take(notes));

    std::promise<void> never;
    // never is never set, so the list function returns only when wait_for times out after 50 ms.
    // stop is called before that, and pending must still be false once it returns.
    std::shared_future<void> blocked = never.get_future().share();
    ahead.start(
        [=] {
            blocked.wait_for(std::chrono::milliseconds(50));
            return QStringList{notes};
        },
        1);
    ahead.stop();
    EXPECT_FALSE(ahead.pending(notes)) << "stopped";
}

} // namespace
