/*
 * Checks that containers written to the data folder's Containers/<k>.con files come back after a
 * restart the way they were saved. Restarted rebuilds a workspace the way program start does: it
 * shows the splash, then runs Load and LoadSettings while a StatusLog records each caption the
 * splash's load label paints. Its destructor unloads the form, so a second Restarted on the same
 * folder reads what the first one left. Tests either build containers through the user commands
 * and SaveDesktop, or write files directly with storage::writeContainerFile. They then restart and
 * compare the records, the controls and, in one test, the re-saved bytes.
 */
#include "containers/Containers.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "appearance/frmSplash.h"
#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintEvent>
#include <QRegularExpression>

namespace {

// Every status the splash window paints.
class StatusLog : public QObject {
public:
    explicit StatusLog(forms::Label &label) : m_label(label)
    {
        // The filter sits on the label's surface, so every paint of that surface reaches
        // eventFilter, not only paints that touch the label.
        label.surface()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only paints whose region meets the label's rectangle count. A caption equal to the last
        // one recorded is skipped, so repainting one status leaves a single entry.
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent *>(event)->region().intersects(m_label.pixelRect()) &&
            (shown.isEmpty() || shown.last() != m_label.Caption()))
            shown << m_label.Caption();
        // Returning false lets the paint go on, so the splash still draws normally.
        return false;
    }
    QStringList shown;

private:
    // Held by reference, so the label must outlive the log.
    forms::Label &m_label;
};

// A workspace started from the data folder as the program starts: the splash shown, Loading on,
// then LoadSettings.
struct Restarted {
    explicit Restarted(const QString &dataPath)
    {
        // DataPath is set before Load so that Load reads this test's folder.
        state.DataPath = dataPath;
        ws.splash().showSplash();
        QCoreApplication::processEvents(); // shown on the screen, so that statuses paint at once
        // The log lives only through this constructor, so it records just the statuses painted
        // during Load and LoadSettings.
        StatusLog log(ws.splash().lblLoad);
        main->Load();
        main->LoadSettings();
        // The shortcut count ("0/0") follows the files.
        for (const QString &status : log.shown)
            if (!QRegularExpression("^\\d+/\\d+$").match(status).hasMatch()) lastStatus = status;
        ws.splash().Unload();
    }
    ~Restarted()
    {
        main->NoSave = true;
        main->Unload();
    }
    containers::Containers &c() { return ws.containers(); }
    // Members initialise in declaration order, so ws must stay above state, records and main,
    // which all refer into it.
    app::Workspace ws;
    workspace::AppState &state = ws.state();
    const workspace::WorkspaceRecords &records = ws.records();
    app::frmMain *main = &ws.main();
    QString lastStatus; // what the splash showed last while reading the files
};

class ContainerFiles : public testing_support::WorkspaceFixture {
protected:
    // Returns the raw bytes, so saves can be compared byte for byte.
    QByteArray containerFile(int k)
    {
        return readDataFile(QStringLiteral("Containers/%1.con").arg(k));
    }
};

TEST_F(ContainerFiles, ContainersComeBackAfterARestartExactlyAsSaved)
{
    QByteArray saved[3];
    {
        Restarted first(dataPath());
        auto &c = first.c();
        first.state.LastClickX = 500;
        first.state.LastClickY = 400;
        c.mnuNew_Click();
        c.setName(0, "Folded");
        first.state.LastClickX = 4000;
        c.mnuNew_Click();
        c.setName(1, "Shrunk");
        // The width is fractional on purpose: after the reload, OldWidth is 3600, not 3600.5.
        c.setBodyGeometry(1, c.records()[1].Left, c.records()[1].Top, 3600.5,
                          c.records()[1].Height);
        TestAccess::SetObjectRelativeSize(c, 1);
        first.state.LastClickX = 8000;
        c.mnuNew_Click();
        c.setName(2, "Noted");
        c.txtNote[2].setText("first line\r\nsecond line");
        first.ws.records().containers.edit(2)->NoteShown = true;
        c.setColors(2, 0x123456, c.records()[2].ForeColor);
        c.SetColors(2, 0x123456);
        c.chkFold_MouseDown(0, 1, 0, 1, 1);
        c.picShrink_MouseDown(1, 1, 0, 1, 1);
        ASSERT_TRUE(first.main->SaveDesktop(false, false));
        for (int k = 0; k < 3; ++k)
            saved[k] = containerFile(k);
        EXPECT_FALSE(dataFileExists("Containers/3.con"));
    }
    // A note is stored between START and END markers, with CRLF line breaks.
    EXPECT_TRUE(saved[2].contains("[START Note]\r\nfirst line\r\nsecond line\r\n[END Note]"));
    fakes.sound.played.clear();

    Restarted again(dataPath());
    auto &c = again.c();
    ASSERT_EQ(again.records.ContainerCount, 3);
    EXPECT_TRUE(c.unfoldButtons()[0].Visible());
    // The folded container shows only its 350-high title, and its full height of 3000 is kept in
    // OldHeight.
    EXPECT_EQ(c.Group[0].Height(), 350);
    EXPECT_EQ(c.records()[0].OldHeight, 3000);
    EXPECT_TRUE(c.shrunkFaces()[1].Visible());
    EXPECT_EQ(c.Group[1].Width(), 700);
    EXPECT_EQ(c.records()[1].OldWidth, 3600);
    EXPECT_TRUE(c.txtNote[2].Visible());
    EXPECT_TRUE(c.pinButtons()[2].Visible());
    EXPECT_FALSE(c.notePinButtons()[2].Visible());
    // The reloaded note gains a trailing CRLF.
    EXPECT_EQ(c.txtNote[2].Text(), "first line\r\nsecond line\r\n");
    EXPECT_EQ(c.Group[2].BackColor(), 0x3A5C7E);
    EXPECT_EQ(c.Group[2].Left(), 8000);
    EXPECT_EQ(again.lastStatus, "Loading Noted..."); // the files in their order
    EXPECT_TRUE(fakes.sound.played.isEmpty()) << "a tile is shrunk silently while loading";

    ASSERT_TRUE(again.main->SaveDesktop(false, false));
    // The second save must reproduce the first save's bytes for every file.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(containerFile(k), saved[k]) << k;
}

TEST_F(ContainerFiles, ShownDetachedAndTagHiddenContainersAreWrittenAndParentsAreFileNumbers)
{
    Restarted w(dataPath());
    auto &c = w.c();
    for (int i = 0; i < 5; ++i)
        c.mnuNew_Click();
    c.Group[0].setVisible(false); // deleted
    w.ws.records().containers.edit(0)->Deleted = true;
    c.Group[1].setVisible(false);
    w.ws.records().containers.edit(1)->Detached = true;
    w.ws.records().containers.edit(1)->DetachedX = 1200;
    c.Group[2].setVisible(false);
    w.ws.records().containers.edit(2)->HiddenByTag = true;
    c.moveContainerInto(4, c.innerArea(3));
    c.placeContainer(4, 100, 700);

    // Container 0 is deleted, so only four of the five are written. The rest shift down: files[0]
    // is container 1 and files[2] is container 3.
    const QList<storage::ContainerFileData> files = c.collectContainers();
    ASSERT_EQ(files.size(), 4);
    EXPECT_TRUE(files[0].Detached);
    EXPECT_EQ(files[0].DetachedX, 1200);
    // A detached container at the top level is written with parent -1.
    EXPECT_EQ(files[0].parent, -1);
    EXPECT_FALSE(c.Group[2].Visible())
        << "a container hidden by the tag filter is written and stays hidden on the screen";
    EXPECT_TRUE(c.records()[2].HiddenByTag);
    // Parents are written as file positions, not as container indexes.
    EXPECT_EQ(files[3].parent, 2) << "container 4 lies in container 3, written third";
    EXPECT_EQ(files[3].left, 100);
    EXPECT_EQ(files[3].width, 3000);

    // At the next start the parent numbers nest the containers again, in the records too.
    ASSERT_TRUE(w.main->SaveDesktop(false, false));
    Restarted again(dataPath());
    ASSERT_EQ(again.records.ContainerCount, 4);
    EXPECT_EQ(again.c().records()[3].ParentIndex, 2);
    EXPECT_EQ(again.c().records()[0].ParentIndex, -1);
    EXPECT_TRUE(again.c().records()[0].Detached);
    expectContainersShowTheirRecords(again.ws);
}

TEST_F(ContainerFiles, AFlippedContainerOpensUpwardAgain)
{
    storage::ContainerFileData f;
    f.name = "Up";
    f.backColor = 0x290700;
    f.foreColor = 0xFFFFFF;
    f.Flipped = true;
    f.left = 100;
    f.top = 1000;
    f.width = 3000;
    f.height = 3000;
    writeDataFile("Containers/0.con", storage::writeContainerFile(f));
    Restarted w(dataPath());
    auto &c = w.c();
    ASSERT_EQ(w.records.ContainerCount, 1);
    EXPECT_EQ(c.shrinkButtons()[0].Top(), 2700);
    EXPECT_TRUE(c.records()[0].Flipped);
    // A flipped container is loaded folded with its title at the bottom edge: 1000 + 3000 - 350 =
    // 3650.
    EXPECT_EQ(c.records()[0].OldTop, 1000 + 3000 - 350);
    c.chkFold_MouseDown(0, 1, 0, 1, 1);
    // After the fold button is pressed, the frame's top is 3650 and the shrink button moves from
    // 2700 to 30.
    EXPECT_EQ(c.Group[0].Top(), 3650);
    EXPECT_EQ(c.shrinkButtons()[0].Top(), 30);
}

TEST_F(ContainerFiles, AFeedContainerKeepsItsAddressAndTakesTheDownloadedSiteIcon)
{
    storage::ContainerFileData f;
    f.IsRSS = true;
    f.CopyPath = "https://example.org/feed";
    f.name = "News";
    f.Icon = "C:\\Data\\favicon.ico";
    f.left = f.top = 0;
    f.width = f.height = 3000;
    writeDataFile("Containers/0.con", storage::writeContainerFile(f));
    writeDataFile("Containers/1.con", storage::writeContainerFile(f));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    icon.save(QDir(dataPath()).filePath("favicon.ico"), "ico");

    Restarted w(dataPath());
    ASSERT_EQ(w.records.ContainerCount, 2);
    const auto &list = w.c().records();
    EXPECT_TRUE(list[0].IsRSS);
    EXPECT_EQ(list[0].CopyPath, "https://example.org/feed");
    EXPECT_EQ(list[0].Icon, QDir(dataPath()).filePath("favicon.ico"));
    EXPECT_FALSE(dataFileExists("favicon.ico")) << "the downloaded icon is used once";
    EXPECT_EQ(list[1].Icon, QDir(programPath()).filePath("rss.ico"));
    // A feed's status has no "Loading " prefix.
    EXPECT_EQ(w.lastStatus, "News...");
}

} // namespace

// A loaded data folder: each container's record holds its file's title, colours and note, and
// an open container's place and size; its controls show the same.
TEST_F(ContainerFiles, ALoadedContainerRecordHoldsItsFilesValues)
{
    const QDir fixture(testing_support::testDataPath("workspace/complete"));
    // The fixture's files with this run's folders filled in.
    const auto fixtureFile = [&](const QString &relative) {
        QFile f(fixture.filePath(relative));
        // An unreadable fixture file gives empty bytes rather than failing here.
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.readAll()
            .replace("%DATA%", dataPath().toUtf8())
            .replace("%PROGRAM%", programPath().toUtf8());
    };
    for (const QString &file : fixture.entryList(QDir::Files))
        writeDataFile(file, fixtureFile(file));
    // Assumes the fixture's container files are numbered 0 to count-1.
    const int count = int(QDir(fixture.filePath("Containers")).entryList(QDir::Files).size());
    ASSERT_GT(count, 0);
    QList<storage::ContainerFileData> files;
    for (int k = 0; k < count; ++k) {
        const QString name = QStringLiteral("Containers/%1.con").arg(k);
        const QByteArray bytes = fixtureFile(name);
        writeDataFile(name, bytes);
        // Each file is also parsed here, so the expectations come from the same bytes the
        // workspace reads.
        const std::optional<storage::ContainerFileData> read = storage::readContainerFile(bytes);
        ASSERT_TRUE(read) << k;
        files.append(*read);
    }
    QDir(dataPath()).mkpath("linked");

    Restarted w(dataPath());
    auto &c = w.c();
    ASSERT_EQ(w.records.ContainerCount, files.size());
    for (int k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(k);
        const storage::ContainerFileData &file = files[k];
        const containers::ContainerInfo &r = c.records()[k];
        // A feed's name is not checked against its file.
        if (!file.IsRSS) {
            EXPECT_EQ(r.Name, file.name);
        }
        // value_or with the record's own value makes the check pass when the file gives no colour.
        EXPECT_EQ(r.BackColor, file.backColor.value_or(r.BackColor));
        EXPECT_EQ(r.ForeColor, file.foreColor.value_or(r.ForeColor));
        EXPECT_EQ(r.Note, file.note);
        // A folded, shrunk, flipped or detached container has a placement that differs from its
        // file's, so its geometry is skipped.
        if (file.folded || file.shrunk || file.Flipped || file.Detached) continue;
        EXPECT_EQ(r.Left, file.left.value_or(r.Left));
        EXPECT_EQ(r.Top, file.top.value_or(r.Top));
        EXPECT_EQ(r.Width, file.width.value_or(r.Width));
        EXPECT_EQ(r.Height, file.height.value_or(r.Height));
    }
    expectContainersShowTheirRecords(w.ws);
}
