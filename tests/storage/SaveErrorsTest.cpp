// Failed saves on a real file system name the file the user knows and the system's cause.
#include "StorageTestSupport.h"

#include "storage/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace storage;
using namespace storagetest;
using namespace Qt::StringLiterals;

namespace {

// Runs `body` in a child process (for what must not touch this one: a file size limit, a
// mount, another user) and returns the text it gave back.
QString inChild(const std::function<QString()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0) return u"SKIP no pipe"_s;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const QByteArray out = body().toUtf8();
        [[maybe_unused]] const auto written = ::write(fds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, qsizetype(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return QString::fromUtf8(text);
}

// A workspace too large for the small limits below: one container with a long note.
QList<ContainerFileData> largeSet()
{
    ContainerFileData c;
    c.name = u"big"_s;
    for (int i = 0; i < 4000; ++i)
        c.note += u"a line of the note that fills the disk\r\n"_s;
    return {c};
}

void expectNamedCause(const QString &text, const QString &file, const QString &cause)
{
    if (text.startsWith(u"SKIP"_s)) GTEST_SKIP() << text.toStdString();
    EXPECT_TRUE(text.contains(file)) << text.toStdString();
    EXPECT_TRUE(text.contains(cause)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Unknown error"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u".quillfern"_s)) << text.toStdString();
}

} // namespace

TEST(SaveErrors, AShortWriteNamesItsCause)
{
    // Past the file size limit a write first comes back short. A save that writes its files
    // on their own names the file; one whose record carries the bytes names the data folder.
    for (const bool onTheirOwn : {true, false}) {
        QTemporaryDir dir;
        const QString text = inChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{32 * 1024, 32 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            DataFolder folder(dir.path());
            folder.setJournalDataLimit(onTheirOwn ? 0 : DataFolder::JournalDataLimit);
            return folder.saveDesktop(SaveMode::Final, {}, largeSet()).errors.join(u'\n');
        });
        expectNamedCause(text, onTheirOwn ? dir.path() + u"/Containers/0.con"_s : dir.path(),
                         u"File too large"_s);
    }
}

TEST(SaveErrors, AFullDiskIsNamedAndTheLastSaveStaysWhole)
{
    QTemporaryDir dir;
    const QString text = inChild([&]() -> QString {
        // A 64 KiB disk of our own, seen by this process alone.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") !=
                0)
            return u"SKIP no private mount here"_s;
        DataFolder folder(dir.path());
        ContainerFileData small;
        small.name = u"small"_s;
        if (!folder.saveDesktop(SaveMode::Final, {}, {small}).ok()) return u"first save failed"_s;
        const QString errors =
            folder.saveDesktop(SaveMode::Temporary, {}, largeSet()).errors.join(u'\n');
        const ContainerSet set = DataFolder(dir.path()).loadContainers();
        const bool whole = !folder.hasRecoveryFile() && set.containers.size() == 1 &&
                           set.containers[0].name == u"small"_s;
        return errors + (whole ? u"\nthe last save is whole"_s : u"\nMIXED"_s);
    });
    expectNamedCause(text, dir.path(), u"No space left on device"_s);
    if (!text.startsWith(u"SKIP"_s)) {
        EXPECT_TRUE(text.endsWith(u"the last save is whole"_s)) << text.toStdString();
    }
}

TEST(SaveErrors, AReadOnlyDataFolderSaysPermissionDenied)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"data"_s);
    QDir().mkpath(data + u"/Containers"_s);
    const auto readAndSearch = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), readAndSearch | QFile::WriteOwner);
    QFile::setPermissions(data, readAndSearch);
    const QString text = inChild([&]() -> QString {
        // As nobody when the tests run as root, who may write anywhere.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return u"SKIP cannot become another user"_s;
        return DataFolder(data).saveDesktop(SaveMode::Final, {}, {}).errors.join(u'\n');
    });
    QFile::setPermissions(data, readAndSearch | QFile::WriteOwner);
    expectNamedCause(text, data, u"Permission denied"_s);
}
