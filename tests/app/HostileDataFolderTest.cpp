// The program started on a data folder that holds files it cannot read, or only in part:
// the user is told once which file and why, the start-up never waits on a path, and the saves
// that follow keep the files.
#include "support/WorkspaceFixture.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "items/Pictures.h"
#include "platform/system/Services.h"
#include "storage/ContainerFile.h"
#include "storage/FileSystem.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <QtEndian>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

// A PNG of width x height black one-bit pixels, made without holding them as pixels: small on
// disk, gigabytes once decoded for a face.
QByteArray blackPng(quint32 width, quint32 height)
{
    const auto be32 = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToBigEndian(v, b.data());
        return b;
    };
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 c = 0xFFFFFFFF;
        for (const char byte : bytes) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
        }
        return ~c;
    };
    const auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray body = QByteArray(type, 4) + data;
        return be32(quint32(data.size())) + body + be32(crc32(body));
    };
    // Bit depth 1, greyscale; each row a filter byte and its bits.
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x01\x00\x00\x00\x00", 5);
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray zlib = qCompress(rows).mid(4); // without Qt's length in front
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", {});
}

class HostileDataFolder : public testing_support::WorkspaceFixture {
protected:
    // A start, an edit saved, the exit save; the message boxes of the whole run. `loadedAs`
    // looks at the workspace as it was loaded.
    std::vector<testing_support::MsgBoxCall>
    run(const std::function<void(app::Workspace &)> &loadedAs = nullptr)
    {
        fakes.msgBox.clear();
        app::Workspace ws;
        ws.state().DataPath = dataPath();
        app::frmMain &main = ws.main();
        main.Load();
        QElapsedTimer clock;
        clock.start();
        main.LoadSettings();
        EXPECT_LT(clock.elapsed(), 10'000);
        loaded = ws.records().ContainerCount;
        if (loadedAs) loadedAs(ws);
        EXPECT_TRUE(main.SaveDesktop(true, false));
        EXPECT_TRUE(main.SaveDesktop(false, true));
        main.NoSave = true;
        main.Unload();
        return fakes.msgBox.calls();
    }
    // How many of the message boxes named the file, each naming it in a paragraph of its own.
    static int naming(const std::vector<testing_support::MsgBoxCall> &calls, const QString &path)
    {
        int n = 0;
        for (const auto &call : calls)
            for (const QString &paragraph : call.text.split(QStringLiteral("\n\n")))
                n += paragraph.contains(QLatin1Char('"') + path + QLatin1Char('"'));
        return n;
    }
    int loaded = 0;
};

TEST_F(HostileDataFolder, ADamagedContainerFileIsNamedOnceLoadedAndKept)
{
    storage::ContainerFileData good;
    good.name = "Good";
    writeDataFile("Containers/0.con", storage::writeContainerFile(good));
    const QByteArray damaged = "[1.05]\r\n[Contaner]\r\n-1\r\n[Name]\r\nDamaged\r\n";
    writeDataFile("Containers/1.con", damaged);

    const auto calls = run();
    EXPECT_EQ(naming(calls, QDir(dataPath()).filePath("Containers/1.con")), 1);
    EXPECT_EQ(loaded, 2); // what could be read is used
    EXPECT_EQ(readDataFile("Containers/1.con.damaged"), damaged);
    // The next start finds both containers, and nothing to tell.
    const auto next = run();
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(next.empty()) << next.front().text.toStdString();
}

// Nothing on the way to the window opens a path that can block: a FIFO in place of the
// settings file, or named as the wallpaper.
TEST_F(HostileDataFolder, FifosDoNotHoldUpTheStart)
{
    const QString fifo = QDir(dataPath()).filePath("wallpaper.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0644), 0);
    storage::SettingsData s;
    s.Wallpaper = fifo;
    writeDataFile("Quillfern.REC", storage::writeSettingsFile(s)); // answered Yes by default
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(dataPath()).filePath("Quillfern.ini")), 0644), 0);

    const auto calls = run();
    // The recovery prompt, and the FIFO in place of the settings file named once: it is
    // kept under another name, and the recovery file takes its place.
    EXPECT_EQ(naming(calls, QDir(dataPath()).filePath("Quillfern.ini")), 1);
    struct stat st;
    ASSERT_EQ(
        ::lstat(QFile::encodeName(QDir(dataPath()).filePath("Quillfern.ini.unreadable")), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    storage::SettingsData saved;
    storage::readSettingsFile(readDataFile("Quillfern.ini"), saved);
    EXPECT_TRUE(saved.Wallpaper.isEmpty()); // never taken
}

// Pictures and reminders whose image cannot be read now (a drive not mounted, a file moved
// away, something else under its name) stay: an empty frame, or a reminder's face without its
// image. The saves write their records as they were read, a missing reminder image is said
// once, and a start that finds the file shows the picture.
TEST_F(HostileDataFolder, PicturesAndRemindersStayWhenTheirImageCannotBeRead)
{
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
    } images[] = {
        {"missing", [](const QString &) {}},
        {"a FIFO",
         [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0644), 0); }},
        {"a link to /dev/zero", [](const QString &path) { QFile::link("/dev/zero", path); }},
        {"a folder", [](const QString &path) { QDir().mkpath(path); }},
    };
    for (const auto &image : images) {
        SCOPED_TRACE(image.what);
        QDir(dataPath()).removeRecursively();
        QDir().mkpath(dataPath());
        QTemporaryDir drive;
        const QString path = drive.filePath("photo.png");
        image.make(path);

        storage::SettingsData s;
        storage::PictureRecord picture;
        picture.left = 300;
        picture.top = 400;
        picture.width = 3000;
        picture.height = 2400;
        picture.path = path;
        storage::PictureRecord locked = picture;
        locked.locked = true;
        locked.left = 4000;
        s.pictures = {picture, locked};
        storage::ReminderRecord reminder;
        reminder.left = 600;
        reminder.top = 3000;
        reminder.date = "Jan-5-2030";
        reminder.time = "09:30 AM";
        reminder.text = "Call";
        reminder.imagePath = path;
        storage::ReminderRecord second = reminder;
        second.left = 2400;
        s.reminders = {reminder, second};
        writeDataFile("Quillfern.ini", storage::writeSettingsFile(s));
        storage::ContainerFileData box;
        box.name = "Box";
        box.pictures = {picture};
        writeDataFile("Containers/0.con", storage::writeContainerFile(box));

        const auto calls = run([&](app::Workspace &ws) {
            const items::Pictures &p = ws.pictures();
            ASSERT_EQ(ws.records().pictures.count(), 5);
            EXPECT_TRUE(p.picPlaceholder[0].Visible());
            EXPECT_TRUE(p.imgPicture[0].Picture().isNull());
            EXPECT_TRUE(p.picTemp[1].Visible()); // locked
            for (int r : {2, 3}) {
                EXPECT_TRUE(p.isShownReminder(r));
                // The face the program's alarm images give it.
                EXPECT_EQ(p.picTemp[r].Width(), 80 * 15);
                EXPECT_EQ(p.picTemp[r].Height(), 72 * 15);
            }
        });
        std::vector<QString> texts;
        for (const auto &call : calls)
            texts.push_back(call.text);
        EXPECT_EQ(texts,
                  std::vector<QString>{"Can't find: " + path + ". Please reinstall the program."});
        storage::SettingsData saved;
        storage::readSettingsFile(readDataFile("Quillfern.ini"), saved);
        EXPECT_EQ(saved.pictures, s.pictures);
        EXPECT_EQ(saved.reminders, s.reminders);
        const auto savedBox = storage::readContainerFile(readDataFile("Containers/0.con"));
        ASSERT_TRUE(savedBox.has_value());
        EXPECT_EQ(savedBox->pictures, box.pictures);

        // The drive is back.
        QFile::remove(path);
        QDir().rmdir(path);
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(path, "PNG"));
        run([&](app::Workspace &ws) {
            const items::Pictures &p = ws.pictures();
            ASSERT_EQ(ws.records().pictures.count(), 5);
            EXPECT_FALSE(p.imgPicture[0].Picture().isNull());
            EXPECT_FALSE(p.picTemp[1].Picture().isNull());
            EXPECT_FALSE(p.imgPicture[4].Picture().isNull());
        });
    }
}

// A reminder's face is painted at its alarm image's own size: an image too large to decode
// at that size leaves the face at the size of the program's own, showing its time and date
// without the image, and is said once with the files; the saves keep the records.
TEST_F(HostileDataFolder, AnAlarmImageTooLargeToDecodeLeavesTheFaceEmpty)
{
    const QString path = QDir(dataPath()).filePath("huge.png");
    {
        QFile png(path);
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        png.write(blackPng(8000, 8000));
    }
    storage::SettingsData s;
    storage::ReminderRecord reminder;
    reminder.left = 600;
    reminder.top = 3000;
    reminder.date = "Jan-5-2030";
    reminder.time = "09:30 AM";
    reminder.text = "Call";
    reminder.imagePath = path;
    storage::ReminderRecord second = reminder;
    second.left = 2400;
    s.reminders = {reminder, second};
    writeDataFile("Quillfern.ini", storage::writeSettingsFile(s));

    const auto calls = run([&](app::Workspace &ws) {
        const items::Pictures &p = ws.pictures();
        ASSERT_EQ(ws.records().pictures.count(), 2);
        for (int r : {0, 1}) {
            EXPECT_TRUE(p.isShownReminder(r));
            EXPECT_EQ(p.picTemp[r].Width(), 80 * 15);
            EXPECT_EQ(p.picTemp[r].Height(), 72 * 15);
        }
    });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(naming(calls, path), 1);
    EXPECT_TRUE(calls[0].text.contains("8000 x 8000")) << calls[0].text.toStdString();
    storage::SettingsData saved;
    storage::readSettingsFile(readDataFile("Quillfern.ini"), saved);
    EXPECT_EQ(saved.reminders, s.reminders);
}

// "Yes" to the recovery question when the recovery cannot be carried out (here a journal in
// the way that cannot be read; a read-only folder does the same to a user who is not root):
// the user is told so and why, and the settings file as it was is loaded.
TEST_F(HostileDataFolder, ARecoveryThatCannotBeCarriedOutIsSaid)
{
    storage::SettingsData older, newer;
    older.LinkFontSize = 12;
    newer.LinkFontSize = 14;
    writeDataFile("Quillfern.ini", storage::writeSettingsFile(older));
    writeDataFile("Quillfern.REC", storage::writeSettingsFile(newer));
    const QString journal = QDir(dataPath()).filePath(".quillfern-journal");
    ASSERT_TRUE(QDir().mkpath(journal));

    fakes.msgBox.clear();
    fakes.msgBox.answer(sys::vbYes);
    app::Workspace ws;
    ws.state().DataPath = dataPath();
    app::frmMain &main = ws.main();
    main.Load();
    main.LoadSettings();
    const auto calls = fakes.msgBox.calls();
    main.NoSave = true;
    main.Unload();

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].title, "Quillfern - Recover Last Session");
    EXPECT_TRUE(calls[1].text.startsWith("The recovery could not be carried out:\n"))
        << calls[1].text.toStdString();
    EXPECT_TRUE(calls[1].text.contains('"' + journal + '"')) << calls[1].text.toStdString();
    EXPECT_TRUE(calls[1].text.contains(storage::causeOf(EISDIR))) << calls[1].text.toStdString();
    EXPECT_EQ(ws.state().LinkFontSize, 12);
    EXPECT_EQ(readDataFile("Quillfern.REC"), storage::writeSettingsFile(newer));
}

} // namespace
