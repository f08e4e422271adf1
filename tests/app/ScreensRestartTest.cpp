#include "support/WorkspaceFixture.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "core/ui/DockingRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

class ScreensRestart : public testing_support::WorkspaceFixture {
protected:
    // The data folder of a desktop of two screens 1280 pixels wide, side by side: the workspace
    // docked at the right of the right screen, a container detached on that screen's lower part.
    void copyFixture()
    {
        const QString fixture = testing_support::testDataPath("screens/gone");
        QDirIterator it(fixture, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            writeDataFile(QDir(fixture).relativeFilePath(path), f.readAll());
        }
    }
};

// Started on one screen of 1280 x 1024 pixels (19200 x 15360 twips): the workspace docks at the
// right of the screen that is there, the detached window too, and the next save writes places
// on the screen.
TEST_F(ScreensRestart, PlacesSavedOnAScreenThatIsGoneComeBackOntoThePresentOne)
{
    copyFixture();
    {
        app::Workspace ws;
        ws.state().DataPath = dataPath();
        app::frmMain &main = ws.main();
        main.Load();
        main.LoadSettings();
        EXPECT_EQ(main.Left(), 19200 - 40);
        EXPECT_EQ(main.Top(), 1500);
        EXPECT_EQ(main.Width(), 6000);
        EXPECT_EQ(main.DockWhere, ui::DockRight);
        EXPECT_TRUE(main.IsWindowDocked(main));

        containers::Containers &c = ws.containers();
        containers::frmContainer *w = c.detachedWindow(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Left(), 19200 - 120) << "docked with the wide strip of the setting";
        EXPECT_EQ(w->DockWhere, ui::DockRight);
        EXPECT_GE(w->Top(), 0);
        EXPECT_LE(w->Top() + w->Height(), 15360);
        ASSERT_TRUE(main.SaveDesktop(false, false));
        main.NoSave = true;
        main.Unload();
    }
    const QByteArray settings = readDataFile("Quillfern.ini");
    EXPECT_TRUE(settings.contains("[X]\r\n 19160 \r\n")) << settings.left(200).constData();
    const QByteArray container = readDataFile("Containers/0.con");
    EXPECT_TRUE(container.contains("[DetachedX]\r\n 19080 \r\n")) << container.constData();
}

} // namespace
