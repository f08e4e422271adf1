/*
 * Runs one round-trip test per file version listed in versions. Each run fills a data folder from
 * that version's fixture, loads it as a start of the program does and checks the loaded records.
 * It then saves and compares every data file with the version's "-saved" fixture, and loads and
 * saves a second time to show the bytes no longer change. Expectations that differ by version come
 * from the flags in Version.
 */
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "items/Pictures.h"
#include "shortcuts/Shortcuts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

// Data folders of every file version, each holding every record kind (tests/data/workspace/
// versions, derived from 1.05/ by derive.py): loaded and saved, every record comes back in the
// current layout (V-saved/); loaded and saved again, not one byte changes.

namespace {

// Each flag says whether that version's files carry a group of fields; checkLoaded expects either
// the stored value or the default from it.
struct Version {
    const char *name;
    bool confirmCommandIcon; // from "[1.02]"
    bool textBlock;          // reminder text over several lines and its image, from "[1.03]"
    bool group;              // from "[1.04]"
    bool exclusive;          // "[1.05]"
};

// The flags accumulate: each version keeps what the one before it had and adds one group.
const Version versions[] = {
    {"1.01", false, false, false, false}, {"1.02", true, false, false, false},
    {"1.03", true, true, false, false},   {"1.04", true, true, true, false},
    {"1.05", true, true, true, true},
};

using Files = QMap<QString, QByteArray>; // relative path: bytes

class VersionsRoundTrip : public testing_support::WorkspaceFixture,
                          public ::testing::WithParamInterface<Version> {
protected:
    // A fixture folder's files with the places of this run filled in.
    Files fixture(const QString &folder) const
    {
        // Paths in the fixtures stand as %DATA% and %PROGRAM% and are replaced by this run's
        // folders, so files holding absolute paths can be compared byte for byte. Files that
        // cannot be opened are skipped, and keys are paths relative to the folder.
        const QString root = testing_support::testDataPath("workspace/versions/" + folder);
        Files files;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            files.insert(QDir(root).relativeFilePath(f.fileName()),
                         f.readAll()
                             .replace("%DATA%", dataPath().toUtf8())
                             .replace("%PROGRAM%", programPath().toUtf8()));
        }
        return files;
    }
    // The program's files in the data folder (its journal and other leftovers aside).
    Files saved() const
    {
        // Only the settings file, the record file and the container files are gathered, so a
        // journal or other leftovers never enter the comparison; a file that does not exist is
        // left out of the map, which the key comparison then shows.
        Files files;
        QStringList names{"Quillfern.ini", "Quillfern.REC"};
        for (const QString &con : QDir(dataPath() + "/Containers").entryList({"*.con"}))
            names << "Containers/" + con;
        for (const QString &name : names)
            if (dataFileExists(name)) files.insert(name, readDataFile(name));
        return files;
    }
    static int linkNamed(const shortcuts::Shortcuts &s, const QString &caption)
    {
        // UBound is inclusive; the first link with exactly this caption wins, and -1 means none,
        // which the callers assert against.
        for (int j = 0; j <= s.Link.UBound(); ++j)
            if (s.Link[j].Caption() == caption) return j;
        return -1;
    }
    // Loads the data folder as a start does, checks it (when asked), and saves it finally.
    void loadAndSave(bool check)
    {
        // A fresh workspace for each load, pointed at this run's data folder before Load and
        // LoadSettings run.
        app::Workspace ws;
        ws.state().DataPath = dataPath();
        app::frmMain &main = ws.main();
        main.Load();
        main.LoadSettings();
        if (check) checkLoaded(ws);
        // A fatal assertion here returns only from loadAndSave, so the test goes on to compare
        // whatever files are on disk.
        ASSERT_TRUE(main.SaveDesktop(false, false));
        // NoSave is set after the checked save and before Unload.
        main.NoSave = true;
        main.Unload();
    }
    void checkLoaded(app::Workspace &ws);
};

void VersionsRoundTrip::checkLoaded(app::Workspace &ws)
{
    const Version &v = GetParam();
    const containers::Containers &c = ws.containers();
    // The fixtures hold 14 containers; the indices below pick the one that carries each state,
    // such as folded, shrunk, flipped, detached or nested two deep.
    ASSERT_EQ(ws.records().ContainerCount, 14);
    EXPECT_TRUE(c.unfoldButtons()[0].Visible()) << "folded";
    EXPECT_FALSE(c.lblName[1].Visible()) << "shrunk";
    EXPECT_TRUE(c.records()[3].Flipped);
    EXPECT_EQ(c.records()[4].CopyPath, dataPath() + "/linked");
    EXPECT_TRUE(c.records()[4].RefreshOnExpand);
    EXPECT_TRUE(c.records()[5].IsRSS);
    EXPECT_NE(c.detachedWindow(6), nullptr);
    EXPECT_EQ(c.parentContainer(8), 7);
    EXPECT_EQ(c.parentContainer(9), 8);
    EXPECT_TRUE(c.unfoldButtons()[9].Visible()) << "folded two deep";
    EXPECT_TRUE(c.records()[10].IsRSS);
    EXPECT_FALSE(c.lblName[10].Visible()) << "a shrunk feed";
    EXPECT_NE(c.detachedWindow(11), nullptr) << "detached while folded";
    EXPECT_EQ(c.parentContainer(12), 7);
    EXPECT_FALSE(c.lblName[12].Visible()) << "shrunk inside its parent";
    EXPECT_TRUE(c.records()[11].NoteOn) << "detached with its note shown";
    EXPECT_TRUE(c.unfoldButtons()[13].Visible()) << "folded after it had opened upward";
    // The note must keep leading blanks, an "[END Note]" line, a no-break space and the Unicode
    // line and paragraph separators exactly.
    EXPECT_EQ(c.txtNote[2].Text(),
              QString("first line\r\n   blank-led line\r\n[END Note]\r\nsecond\u00a0line\u2028"
                      "after a line separator\u2029after a paragraph separator\r\n"));

    // Two pictures and two reminders on the workspace, two pictures in "Noted".
    const items::Pictures &p = ws.pictures();
    ASSERT_EQ(ws.records().PictureCount, 6);
    EXPECT_TRUE(p.picTemp[1].Visible()) << "locked";
    // Before 1.03 only the first line of the reminder text and the plain image are stored.
    EXPECT_EQ(ws.records().pictures[2].ReminderText,
              v.textBlock ? "Call the dentist\r\n   about Tuesday\r\n[END Note]\r\nbring the card"
                          : "Call the dentist");
    EXPECT_EQ(ws.records().pictures[2].PicPath,
              programPath() + (v.textBlock ? "/alarmclockgr.gif" : "/alarmclock.gif"));
    EXPECT_EQ(p.picTemp[5].Container(), &c.grpBorder[2]);
    EXPECT_TRUE(p.picTemp[5].Visible()) << "locked in a container";

    // Each field comes from the version that has it.
    const shortcuts::Shortcuts &s = ws.shortcuts();
    const int hosts = linkNamed(s, "Hosts file");
    const int count = linkNamed(s, "Count files");
    // The caption's two leading blanks are part of the match, so they must survive the load.
    const int data = linkNamed(s, "  Data folder");
    const int deep = linkNamed(s, "deep");
    const int lines = linkNamed(s, "two\r\nlines");
    ASSERT_GE(hosts, 0);
    ASSERT_GE(count, 0);
    ASSERT_GE(data, 0);
    ASSERT_GE(deep, 0);
    ASSERT_GE(lines, 0) << "a label with a line break";
    EXPECT_EQ(ws.records().links[lines].LinkParam, "-c \"echo one\necho two\" \\ end");
    EXPECT_EQ(ws.records().links[hosts].LinkParam, "-v \"two words\"");
    EXPECT_EQ(ws.records().links[hosts].Color, 255);
    EXPECT_TRUE(ws.records().links[hosts].Bold);
    EXPECT_EQ(ws.records().links[hosts].Confirm, v.confirmCommandIcon);
    EXPECT_EQ(ws.records().links[count].Command, v.confirmCommandIcon ? 1 : 0);
    EXPECT_EQ(ws.records().links[data].LinkParam, "  two leading blanks");
    EXPECT_EQ(s.Link[data].FontSize(), 14);
    EXPECT_EQ(ws.records().links[data].Icon,
              v.confirmCommandIcon ? programPath() + "/emptyicon.ico" : QString());
    EXPECT_EQ(ws.records().links[hosts].Tags, v.group ? "Work,Mail" : "");
    EXPECT_EQ(ws.records().links[deep].Tags, v.group ? "Deep,Work" : "");
    EXPECT_EQ(ws.records().links[hosts].Exclusive, v.exclusive ? "ed" : "");
    EXPECT_EQ(s.Link[deep].Container(), &c.grpBorder[9]);
}

TEST_P(VersionsRoundTrip, EveryRecordComesBackAndASecondSaveWritesTheSameBytes)
{
    const Version &v = GetParam();
    // The fixture must hold the settings file and the deepest nested container file, or the round
    // trip would test too little.
    const Files input = fixture(v.name);
    ASSERT_TRUE(input.contains("Quillfern.ini"));
    ASSERT_TRUE(input.contains("Containers/9.con"));
    for (auto it = input.begin(); it != input.end(); ++it)
        writeDataFile(it.key(), it.value());
    // Container 4 links to this folder, as checked in checkLoaded.
    QDir(dataPath()).mkpath("linked"); // the folder of the folder-link container

    loadAndSave(true);
    const Files first = saved();
    const Files expected = fixture(QString(v.name) + "-saved");
    // Keys are compared first so that a missing or extra file shows apart from changed contents;
    // comparing as std::string prints the differing text.
    EXPECT_EQ(first.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(first.value(it.key()).toStdString(), it.value().toStdString())
            << qPrintable(it.key());

    // The second pass loads what the first saved, without checks, and must write the same files
    // with the same bytes.
    loadAndSave(false);
    const Files second = saved();
    EXPECT_EQ(second.keys(), first.keys());
    for (auto it = first.begin(); it != first.end(); ++it)
        EXPECT_EQ(second.value(it.key()).toStdString(), it.value().toStdString())
            << qPrintable(it.key());
}

INSTANTIATE_TEST_SUITE_P(FileVersions, VersionsRoundTrip, ::testing::ValuesIn(versions),
                         [](const ::testing::TestParamInfo<Version> &info) {
                             return "v" + QString(info.param.name).remove('.').toStdString();
                         });

} // namespace
