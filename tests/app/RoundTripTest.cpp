#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "items/Pictures.h"
#include "shortcuts/Shortcuts.h"
#include "storage/ContainerFile.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <iterator>

namespace {

// The fixture folder's files with the places of this run filled in: %DATA% the data folder,
// %PROGRAM% the program's folder.
class RoundTrip : public testing_support::WorkspaceFixture {
protected:
    QByteArray expanded(const QString &fixtureFile) const
    {
        QFile f(fixtureFile);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll()
            .replace("%DATA%", dataPath().toUtf8())
            .replace("%PROGRAM%", programPath().toUtf8());
    }
    // Every file of the fixture, relative to it.
    QStringList fixtureFiles(const QString &fixture) const
    {
        QStringList files;
        QDirIterator it(fixture, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(fixture).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    // The fixture's files written into the data folder; their names.
    QStringList copyFixture(const QString &fixture) const
    {
        const QStringList files = fixtureFiles(fixture);
        for (const QString &file : files)
            writeDataFile(file, expanded(QDir(fixture).filePath(file)));
        return files;
    }
    // The data folder holds the fixture's files byte for byte.
    void expectFixtureFiles(const QString &fixture, const QStringList &files) const
    {
        for (const QString &file : files)
            EXPECT_EQ(readDataFile(file), expanded(QDir(fixture).filePath(file)))
                << qPrintable(file);
    }
    QStringList containerFiles() const
    {
        QStringList files = QDir(QDir(dataPath()).filePath("Containers")).entryList(QDir::Files);
        for (QString &f : files)
            f.prepend("Containers/");
        files.sort();
        return files;
    }
};

// Loading a data folder and saving it again keeps every record the program holds, byte for byte.
TEST_F(RoundTrip, EveryRecordOfACompleteDataFolderComesBackAfterLoadAndSave)
{
    const QString fixture = testing_support::testDataPath("workspace/complete");
    const QStringList files = copyFixture(fixture);
    ASSERT_FALSE(files.isEmpty());
    QDir(dataPath()).mkpath("linked"); // the folder of the folder-link container

    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        app::Workspace ws;
        ws.state().DataPath = dataPath();
        app::frmMain &main = ws.main();
        main.Load();
        main.LoadSettings();
        // Three levels: "Inner" lies in "Middle", which lies in "Outer".
        EXPECT_EQ(ws.containers().parentContainer(8), 7);
        EXPECT_EQ(ws.containers().parentContainer(9), 8);
        EXPECT_EQ(ws.containers().parentContainer(7), -1);
        // Two pictures on the workspace, the second locked, two reminders (the second with a
        // date the program does not read, kept as it stands), and a picture in "Noted".
        const items::Pictures &pictures = ws.pictures();
        ASSERT_EQ(ws.records().PictureCount, 5);
        EXPECT_TRUE(pictures.picPlaceholder[0].Visible());
        EXPECT_TRUE(pictures.picTemp[1].Visible());
        EXPECT_FALSE(pictures.picPlaceholder[1].Visible());
        EXPECT_TRUE(ws.records().pictures[2].IsReminder);
        EXPECT_EQ(ws.records().pictures[2].ReminderText, "Call the dentist\r\nabout Tuesday");
        EXPECT_TRUE(ws.state().ReminderPending);
        EXPECT_EQ(ws.records().pictures[3].ReminderDate, "24/12/2025");
        EXPECT_EQ(pictures.picPlaceholder[4].Container(), &ws.containers().grpBorder[2]);
        EXPECT_EQ(pictures.picTemp[4].Container(), &ws.containers().grpBorder[2]);
        // "Detached" reopens in its own window.
        ASSERT_NE(ws.containers().detachedWindow(6), nullptr);
        EXPECT_FALSE(ws.containers().Group[6].Visible());
        ASSERT_TRUE(main.SaveDesktop(false, false));
        main.NoSave = true;
        main.Unload();

        expectFixtureFiles(fixture, files);
        QStringList expectedContainers = files.filter(QRegularExpression("^Containers/"));
        EXPECT_EQ(containerFiles(), expectedContainers);
    }
}

// The loaded workspace's picture and reminder records hold what its files say, slot by slot in
// load order: the workspace's pictures, its reminders, then the pictures of the containers.
TEST_F(RoundTrip, TheLoadedPictureAndReminderRecordsHoldTheValuesOfTheFiles)
{
    const QString fixture = testing_support::testDataPath("workspace/complete");
    copyFixture(fixture);
    QDir(dataPath()).mkpath("linked");
    storage::SettingsData file;
    storage::readSettingsFile(expanded(QDir(fixture).filePath("Quillfern.ini")), file);
    const auto container =
        storage::readContainerFile(expanded(QDir(fixture).filePath("Containers/2.con")));
    ASSERT_TRUE(container);

    app::Workspace ws;
    ws.state().DataPath = dataPath();
    app::frmMain &main = ws.main();
    main.Load();
    main.LoadSettings();
    main.NoSave = true;
    const auto &records = ws.records().pictures;
    const auto pictureSlots = [&](const QList<storage::PictureRecord> &pictures, int holder,
                                  int &p) {
        for (const storage::PictureRecord &r : pictures) {
            SCOPED_TRACE(p);
            ASSERT_LT(p, records.count());
            const items::PictureInfo &info = records[p++];
            EXPECT_FALSE(info.IsReminder);
            EXPECT_EQ(info.Container, holder);
            EXPECT_EQ(info.Locked, r.locked);
            EXPECT_EQ(info.Left, r.left);
            EXPECT_EQ(info.Top, r.top);
            EXPECT_EQ(info.Width, r.width);
            EXPECT_EQ(info.Height, r.height);
            EXPECT_EQ(info.PicPath, r.path.trimmed());
        }
    };
    int p = 0;
    ASSERT_FALSE(file.pictures.isEmpty());
    ASSERT_FALSE(file.reminders.isEmpty());
    ASSERT_FALSE(container->pictures.isEmpty());
    pictureSlots(file.pictures, -1, p);
    for (const storage::ReminderRecord &r : file.reminders) {
        SCOPED_TRACE(p);
        ASSERT_LT(p, records.count());
        const items::PictureInfo &info = records[p++];
        EXPECT_TRUE(info.IsReminder);
        EXPECT_EQ(info.Container, -1);
        EXPECT_TRUE(info.Locked) << "its face shows";
        EXPECT_EQ(info.Left, r.left);
        EXPECT_EQ(info.Top, r.top);
        EXPECT_EQ(info.ReminderDate, r.date);
        EXPECT_EQ(info.ReminderTime, r.time);
        EXPECT_EQ(info.ReminderText, r.text);
        EXPECT_EQ(info.PicPath, r.imagePath);
    }
    pictureSlots(container->pictures, 2, p);
    EXPECT_EQ(ws.records().PictureCount, p);
    main.Unload();
}

// The tag filter hides shortcuts and the containers it empties; a save meanwhile writes the
// same files and leaves what is hidden hidden.
TEST_F(RoundTrip, ASaveWhileTheTagFilterHidesMostOfTheWorkspaceWritesTheSameFiles)
{
    const QString fixture = testing_support::testDataPath("workspace/complete");
    const QStringList files = copyFixture(fixture);
    QDir(dataPath()).mkpath("linked");

    app::Workspace ws;
    ws.state().DataPath = dataPath();
    app::frmMain &main = ws.main();
    main.Load();
    main.LoadSettings();
    containers::Containers &c = ws.containers();
    TestAccess::FilterByTag(ws.shortcuts(), "News");
    QList<int> hidden;
    for (int i = 0; i < ws.records().ContainerCount; ++i)
        if (c.records()[i].HiddenByTag) hidden << i;
    ASSERT_GE(hidden.size(), 5) << "the filter hides most containers";
    ASSERT_TRUE(main.SaveDesktop(false, false));
    for (int i : hidden)
        EXPECT_FALSE(c.Group[i].Visible()) << i;
    main.NoSave = true;
    main.Unload();

    expectFixtureFiles(fixture, files);
    EXPECT_EQ(containerFiles(), files.filter(QRegularExpression("^Containers/")));
}

// Tiles lying near the bottom of a large workspace, and containers nested two deep, are where
// the user left them after every restart: the loader keeps tiles inside the surface the saved
// window gives, not inside the window's design size.
TEST_F(RoundTrip, TilesNearTheBottomAndNestedContainersStayAsSavedThroughRestarts)
{
    const QString fixture = testing_support::testDataPath("workspace/tiles-and-nesting");
    const QStringList files = copyFixture(fixture);
    ASSERT_FALSE(files.isEmpty());

    struct Expected {
        const char *name;
        int parent;
        double left, top;
        bool shrunk, folded;
    };
    const Expected expected[] = {
        {"Low tile", -1, 1500, 12800, true, false},   {"Lower tile", -1, 3000, 13100, true, false},
        {"Folded low", -1, 6000, 13500, false, true}, {"Parent", -1, 9000, 1000, false, false},
        {"Nested tile", 3, 400, 7300, true, false},   {"Nested open", 3, 3500, 600, false, false},
        {"Nested folded", 3, 400, 3500, false, true}, {"Inner tile", 5, 200, 1200, true, false},
    };
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        app::Workspace ws;
        ws.state().DataPath = dataPath();
        app::frmMain &main = ws.main();
        main.Load();
        main.LoadSettings();
        const containers::Containers &c = ws.containers();
        ASSERT_EQ(ws.records().ContainerCount, int(std::size(expected)));
        for (int i = 0; i < int(std::size(expected)); ++i) {
            const Expected &e = expected[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(c.lblName[i].Caption(), e.name);
            EXPECT_EQ(c.parentContainer(i), e.parent);
            EXPECT_EQ(c.Group[i].Left(), e.left);
            EXPECT_EQ(c.Group[i].Top(), e.top);
            EXPECT_EQ(TestAccess::isShrunk(c, i), e.shrunk);
            EXPECT_EQ(TestAccess::isFolded(c, i), e.folded);
        }
        ASSERT_TRUE(main.SaveDesktop(false, false));
        main.NoSave = true;
        main.Unload();
        expectFixtureFiles(fixture, files);
    }
}

} // namespace
