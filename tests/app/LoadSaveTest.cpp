/*
 * Tests how the workspace window reads its settings file at start-up and writes it back. Each test
 * builds a workspace whose data path is the test's own folder and calls Load, which leaves Loading
 * on; a test then calls LoadSettings, which ends the loading phase. The cases cover first-start
 * defaults, a byte-exact round trip, bounds and docking taken from saved positions, recovery
 * prompts, and explicit, background and exit saves with their failures. Tests that need a
 * different settings file build a second Workspace after writing that file, so each one starts
 * from Load.
 */
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "core/ui/DockingRules.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "storage/SettingsFile.h"
#include "support/ControlInput.h"
#include "support/WaitFor.h"

#include <QTest>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// A workspace window as start-up leaves it before LoadSettings: loaded, Loading still on.
class LoadSave : public testing_support::WorkspaceFixture {
protected:
    // The data path is set before Load, so Load and the later LoadSettings read and write only
    // inside the test's data folder.
    LoadSave()
    {
        state.DataPath = dataPath();
        main->Load();
    }
    ~LoadSave() override
    {
        // NoSave is set first, as every workspace built in these tests does before Unload, so
        // unloading adds no save of its own to the files the tests check.
        main->NoSave = true;
        main->Unload();
    }
    void writeSettings(const storage::SettingsData &s)
    {
        // Uses the same writer the program's saves use, so LoadSettings reads a file in exactly
        // the saved format.
        writeDataFile("Quillfern.ini", storage::writeSettingsFile(s));
    }

    // Declared before state and main, which are initialised from it, so this declaration order
    // must stay.
    app::Workspace ws;
    workspace::AppState &state = ws.state();
    app::frmMain *main = &ws.main();
};

TEST_F(LoadSave, FirstStartCentresTheWindowWithTheDefaultColoursAndWritesNothing)
{
    main->LoadSettings();
    EXPECT_FALSE(state.Loading);
    EXPECT_EQ(main->Width(), 10065);
    // The screen is 1280 pixels at 15 twips each, which is 19200 twips, so the window is centred
    // at 9600 - 5032.5 = 4567.5.
    EXPECT_EQ(main->Left(), 1280 * 15 / 2 - 10065 / 2.0);
    EXPECT_EQ(main->Top(), -100);
    EXPECT_EQ(main->picBack.BackColor(), 0x290700);
    EXPECT_EQ(main->BackColor(), 0x290700);
    EXPECT_EQ(main->picBack.ForeColor(), 0xFFFFFF);
    EXPECT_EQ(state.ContainerFor, 0x290700);
    EXPECT_EQ(state.ContainerLabel, 0xFFFFFF);
    EXPECT_EQ(state.NoteBackColor, 0xE1FDFF);
    EXPECT_EQ(state.PictureBorderColor, 0x800000);
    EXPECT_TRUE(state.WallpaperStretch);
    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(main->PicUnLockToolbar.Visible());
    // The default skin may be installed; the workspace files wait for the first edit.
    EXPECT_FALSE(dataFileExists("Quillfern.ini"));
    EXPECT_FALSE(dataFileExists("Quillfern.REC"));
    EXPECT_FALSE(dataFileExists("Containers"));

    // With true as its first argument the save writes the recovery file only, so the settings file
    // is still absent afterwards.
    main->SaveDesktop(true, false); // the first edit
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    EXPECT_FALSE(dataFileExists("Quillfern.ini"));
}

// A window manager slow to activate the new window: another window still has the focus at the
// first ticks, the pointer rests below the window. The first start stays where it opened until
// the workspace has been active once or the pointer moved; then auto-hide docks it as ever.
class SlowActivation : public LoadSave {
protected:
    // No window in front stands for another window holding the focus, and the pointer rests at
    // (640, 900) pixels. LoadSettings runs in this state.
    SlowActivation()
    {
        fakes.windows.front = nullptr;
        fakes.cursor.position = {640, 900};
        main->LoadSettings();
    }
    // Three auto-hide ticks must neither move the window from its opening top of -100 nor start
    // the slide.
    void ticksLeaveItWhereItOpened()
    {
        ASSERT_TRUE(main->Visible());
        for (int tick = 0; tick < 3; ++tick)
            TestAccess::TimerHide_Timer(*main);
        EXPECT_EQ(main->Top(), -100);
        EXPECT_FALSE(main->TimerSlide.Enabled());
    }
};

TEST_F(SlowActivation, AutoHideWaitsUntilThePointerMoves)
{
    ticksLeaveItWhereItOpened();
    // Any pointer movement counts, and the next tick starts the slide towards the docked position.
    fakes.cursor.position = {700, 950};
    TestAccess::TimerHide_Timer(*main);
    EXPECT_TRUE(main->TimerSlide.Enabled());
    EXPECT_EQ(main->DockWhere, 3);
}

TEST_F(SlowActivation, AutoHideWaitsUntilTheWorkspaceWasActiveOnce)
{
    ticksLeaveItWhereItOpened();
    // While the workspace is in front the tick does nothing. Once it has been active and then
    // loses the focus, the slide starts even though the pointer never moved.
    fakes.windows.front = main->widget();
    TestAccess::TimerHide_Timer(*main);
    EXPECT_FALSE(main->TimerSlide.Enabled()) << "in front";
    fakes.windows.front = nullptr; // another window took the focus, the pointer never moved
    TestAccess::TimerHide_Timer(*main);
    EXPECT_TRUE(main->TimerSlide.Enabled());
}

TEST_F(LoadSave, FirstStartTakesTheDefaultWallpaperWhenItExistsStretched)
{
    // Any small picture serves. Only the file's existence under the default name matters, along
    // with its size after stretching.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    QDir().mkpath(QDir(dataPath()).filePath("Skin/Wallpaper"));
    ASSERT_TRUE(
        picture.save(QDir(dataPath()).filePath("Skin/Wallpaper/PlainWhiteOnBlue.jpg"), "JPG"));
    main->LoadSettings();
    EXPECT_EQ(state.Wallpaper, QDir(dataPath()).filePath("Skin/Wallpaper/PlainWhiteOnBlue.jpg"));
    EXPECT_TRUE(state.WallpaperStretch);
    EXPECT_FALSE(main->imgBack.Visible()); // it only holds the picture
    // A stretched wallpaper is scaled to picBack's inner area, converted from twips to pixels.
    EXPECT_EQ(main->picBack.Picture().size(),
              QSize(forms::twipsToPixelsX(main->picBack.ScaleWidth()),
                    forms::twipsToPixelsY(main->picBack.ScaleHeight())));
}

// A settings file from before the container colours were kept: new containers take the
// template container's colours, not black on black.
TEST_F(LoadSave, ASettingsFileWithoutContainerColoursGivesTheTemplateColours)
{
    // Starts from a full default file and cuts out the two colour sections, so the file looks like
    // one written before they existed.
    QByteArray bytes = storage::writeSettingsFile(storage::SettingsData{});
    for (const char *key : {"ContainerFor", "ContainerLabel"}) {
        const QByteArray line = QByteArray("[") + key + "]\r\n";
        const qsizetype at = bytes.indexOf(line);
        ASSERT_GE(at, 0) << key;
        // Removes the header line and the one value line after it. For a header at 100 of 16 bytes
        // and a value "0\r\n", the next CRLF is at 117, so 117 + 2 - 100 = 19 bytes go.
        bytes.remove(at, bytes.indexOf("\r\n", at + line.size()) + 2 - at);
    }
    writeDataFile("Quillfern.ini", bytes);
    main->LoadSettings();
    EXPECT_EQ(state.ContainerFor, 0x290700);
    EXPECT_EQ(state.ContainerLabel, 0xFFFFFF);

    // A new container takes its colours from the state that LoadSettings filled with the template
    // colours.
    containers::Containers &c = ws.containers();
    c.mnuNew_Click();
    EXPECT_EQ(c.grpBorder[0].BackColor(), 0x290700);
    EXPECT_EQ(c.lblName[0].ForeColor(), 0xFFFFFF);
}

TEST_F(LoadSave, SettingsComeBackByteForByte)
{
    storage::SettingsData s;
    s.windowState = 0;
    s.x = 1500;
    s.y = 2000.5;
    s.w = 9000;
    s.h = 6000;
    s.mnuAlign = false;
    s.mnuTranslucent = true;
    s.mnuShowTime = true;
    s.ConfirmDelete = false;
    s.LinkFontSize = 12;
    s.LinkFontName = "DejaVu Sans";
    s.ButtonSet = "Other";
    s.DockingColor = 0x00FF00;
    s.picBackBackColor = 0x123456;
    s.picBackForeColor = 0x654321;
    s.RSSViewerW = 7000;
    s.ProxyServer = "proxy:8080";
    s.mnuRSSSearchItem[0] = QString("first");
    s.mnuRSSSearchItem[1] = QString("second");
    // The exact bytes are kept, because a plain save after loading must reproduce them with
    // nothing dropped, reordered or reformatted.
    const QByteArray bytes = storage::writeSettingsFile(s);
    writeDataFile("Quillfern.ini", bytes);

    main->LoadSettings();
    // mnuTranslucent shows as a layered window, and a non-empty ProxyServer shows as the proxy row
    // being checked.
    EXPECT_TRUE(main->Layered());
    EXPECT_FALSE(main->mnuDeleteConfirmation.Checked);
    EXPECT_TRUE(main->mnuRSSSetProxy.Checked);
    EXPECT_EQ(main->menus.array("mnuRSSSearchItem")[1].Caption, "second");
    EXPECT_EQ(main->Left(), 1500);
    EXPECT_EQ(main->Top(), 2000.5);

    ASSERT_TRUE(main->SaveDesktop(false, false));
    EXPECT_EQ(readDataFile("Quillfern.ini"), bytes);
}

TEST_F(LoadSave, WindowStateAndHiddenDecideTheBounds)
{
    struct Case {
        int windowState;
        bool hidden;
        double w, h;
        int shownState;
        bool visible;
    };
    // A saved state of 2 also opens maximised, but its normal bounds are 10290 x 7560 rather than
    // the saved 9000 x 6000. A hidden save opens the window invisible.
    const Case cases[] = {
        {0, false, 9000, 6000, forms::vbNormal, true},
        {1, false, 9000, 6000, forms::vbMaximized, true},
        {2, false, 10290, 7560, forms::vbMaximized, true},
        {0, true, 9000, 6000, forms::vbNormal, false},
    };
    for (const Case &c : cases) {
        storage::SettingsData s;
        s.windowState = c.windowState;
        s.hidden = c.hidden;
        s.x = 300;
        s.y = 400;
        s.w = 9000;
        s.h = 6000;
        writeSettings(s);
        // A fresh workspace for each case, so every case loads the file just written. The
        // fixture's own workspace stays loading and untouched.
        app::Workspace other;
        workspace::AppState &st = other.state();
        st.DataPath = dataPath();
        app::frmMain &w = other.main();
        w.Load();
        w.LoadSettings();
        EXPECT_EQ(w.WindowState(), c.shownState) << c.windowState;
        EXPECT_EQ(w.Visible(), c.visible) << c.windowState << c.hidden;
        // Restored to normal so that Width and Height read the normal bounds rather than the
        // maximised ones.
        w.setWindowState(forms::vbNormal);
        EXPECT_EQ(w.Width(), c.w) << c.windowState;
        EXPECT_EQ(w.Height(), c.h) << c.windowState;
        EXPECT_EQ(w.Left(), 300);
        w.NoSave = true;
        w.Unload();
    }
}

// The edge the workspace was saved at is the edge it docks at: the Dock menu shows it and Esc
// sends the window there.
TEST_F(LoadSave, TheSavedPositionDecidesTheDockingEdge)
{
    // The screen is 19200 twips wide. A window docked at the left shows 40 twips, at 40 - 10065 =
    // -10025. One docked at the right starts at 19160, and one docked at the top has its top at 40
    // - 5265 = -5225.
    const double W = 10065, H = 5265, sw = 1280 * 15;
    const struct {
        const char *what;
        double left, top;
        int edge;
        double dockedLeft, dockedTop;
    } cases[] = {
        {"docked at the left", 40 - W, 3000, ui::DockLeft, 40 - W, 3000},
        {"out of the left edge", -100, 3000, ui::DockLeft, 40 - W, 3000},
        {"docked at the right", sw - 40, 3000, ui::DockRight, sw - 40, 3000},
        {"out of the right edge", sw - W + 200, 3000, ui::DockRight, sw - 40, 3000},
        {"docked at the top", 3000, 40 - H, ui::DockTop, 3000, 40 - H},
        {"floating", 3000, 3000, ui::DockTop, 3000, 40 - H},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        storage::SettingsData s;
        s.windowState = 0;
        s.x = c.left;
        s.y = c.top;
        s.w = W;
        s.h = H;
        writeSettings(s);
        app::Workspace other;
        other.state().DataPath = dataPath();
        app::frmMain &w = other.main();
        w.Load();
        w.LoadSettings();
        EXPECT_EQ(w.DockWhere, c.edge);
        // A right-click on the dock button opens the Dock menu, which sets the check on the
        // current edge.
        controlinput::click(w.PicDock, 60, 60, Qt::RightButton);
        EXPECT_EQ(w.mnuDockLeft.Checked, c.edge == ui::DockLeft);
        EXPECT_EQ(w.mnuDockRight.Checked, c.edge == ui::DockRight);
        EXPECT_EQ(w.mnuDockTop.Checked, c.edge == ui::DockTop);
        // Esc moves the window to its docked position at that edge.
        QTest::keyClick(w.widget(), Qt::Key_Escape);
        EXPECT_EQ(QPointF(w.Left(), w.Top()), QPointF(c.dockedLeft, c.dockedTop));
        w.NoSave = true;
        w.Unload();
    }
}

// Bounds no frame can be used in, as a damaged or hand-edited settings file may hold: the
// workspace opens on the screen at a usable size, and the saves write what it shows. A frame
// that became unusable meanwhile is never written.
TEST_F(LoadSave, AbsurdBoundsOpenAUsableWorkspace)
{
    // Needs a screen taller than 6000 twips so that the height of 6000 stays usable as saved.
    const double sw = forms::Screen::Width(), sh = forms::Screen::Height();
    ASSERT_GT(sh, 6000);
    const struct {
        const char *key, *was, *value;
        double left, top, width, height;
    } cases[] = {
        {"[W]", " 9000 ", " 1e30 ", 300, 400, sw, 6000},
        {"[H]", " 6000 ", " 0 ", 300, 400, 9000, ui::kLeastFrameSide},
        {"[W]", " 9000 ", "-7 ", 300, 400, ui::kLeastFrameSide, 6000},
        {"[X]", " 300 ", " 1e30 ", sw - 40, 400, 9000, 6000},
        {"[Y]", " 400 ", "-1e30 ", 300, 40 - 6000, 9000, 6000},
    };
    // Reads back the four bounds the last save wrote, with -1 for any value missing from the file.
    const auto savedBounds = [&] {
        storage::SettingsData saved;
        storage::readSettingsFile(readDataFile("Quillfern.ini"), saved);
        return QRectF(saved.x.value_or(-1), saved.y.value_or(-1), saved.w.value_or(-1),
                      saved.h.value_or(-1));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + c.value);
        storage::SettingsData s;
        s.windowState = 0;
        s.x = 300;
        s.y = 400;
        s.w = 9000;
        s.h = 6000;
        QByteArray bytes = storage::writeSettingsFile(s);
        const QByteArray key = QByteArray(c.key) + "\r\n";
        ASSERT_TRUE(bytes.contains(key + c.was + "\r\n"));
        // Swaps the value line after the key while keeping the writer's exact format, after
        // checking that the default value is there to replace.
        writeDataFile("Quillfern.ini", bytes.replace(key + c.was, key + c.value));
        app::Workspace other;
        other.state().DataPath = dataPath();
        app::frmMain &w = other.main();
        w.Load();
        w.LoadSettings();
        const QRectF expected(c.left, c.top, c.width, c.height);
        EXPECT_EQ(QRectF(w.Left(), w.Top(), w.Width(), w.Height()), expected);
        ASSERT_TRUE(w.SaveDesktop(false, false));
        EXPECT_EQ(savedBounds(), expected);
        // Absurd bounds set after loading are saved clamped as well: a left of 1e30 becomes sw -
        // 40 and a width of 1e30 becomes sw.
        w.Move(1e30, 400, 1e30, 6000);
        ASSERT_TRUE(w.SaveDesktop(false, false));
        EXPECT_EQ(savedBounds(), QRectF(sw - 40, 400, sw, 6000));
        w.NoSave = true;
        w.Unload();
    }
}

// The exit save records that the window was hidden, then shows the window again. A later ordinary
// save records it as not hidden.
TEST_F(LoadSave, TheExitSaveOfAHiddenWorkspaceSaysSo)
{
    main->LoadSettings();
    main->Hide();
    ASSERT_TRUE(main->SaveDesktop(false, true));
    storage::SettingsData s;
    storage::readSettingsFile(readDataFile("Quillfern.ini"), s);
    EXPECT_TRUE(s.hidden);
    EXPECT_TRUE(main->Visible());
    main->SaveDesktop(false, false);
    storage::SettingsData again;
    storage::readSettingsFile(readDataFile("Quillfern.ini"), again);
    EXPECT_FALSE(again.hidden);
}

// Either answer deletes the recovery file and keeps the settings file. Yes takes the font size
// from the recovery file (14), and No keeps the settings file's 11.
TEST_F(LoadSave, RecoveryPromptYesLoadsTheRecoveryFileNoDiscardsIt)
{
    storage::SettingsData settings, recovery;
    settings.LinkFontSize = 11;
    recovery.LinkFontSize = 14;
    for (int answer : {sys::vbYes, sys::vbNo}) {
        writeDataFile("Quillfern.ini", storage::writeSettingsFile(settings));
        writeDataFile("Quillfern.REC", storage::writeSettingsFile(recovery));
        fakes.msgBox.clear();
        fakes.msgBox.answer(answer);
        app::Workspace other;
        workspace::AppState &st = other.state();
        st.DataPath = dataPath();
        app::frmMain &w = other.main();
        w.Load();
        w.LoadSettings();
        ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
        EXPECT_EQ(fakes.msgBox.calls()[0].title, "Quillfern - Recover Last Session");
        EXPECT_EQ(fakes.msgBox.calls()[0].text,
                  "RECOVERY: Quillfern was not closed properly. Load the newer backed-up recovery "
                  "file?\r\n\r\nThe file name is Quillfern.REC");
        EXPECT_EQ(st.LinkFontSize, answer == sys::vbYes ? 14 : 11);
        EXPECT_FALSE(dataFileExists("Quillfern.REC"));
        EXPECT_TRUE(dataFileExists("Quillfern.ini"));
        w.NoSave = true;
        w.Unload();
    }
}

// The fixture leaves Loading on, so neither the recovery save nor the exit save may create
// anything in the data folder.
TEST_F(LoadSave, NothingIsSavedWhileLoading)
{
    EXPECT_TRUE(state.Loading);
    main->SaveDesktop(true, false);
    main->SaveDesktop(false, true);
    EXPECT_TRUE(QDir(dataPath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// F8 writes the workspace as it was at the key, on another thread, and answers once the files
// are written; the workspace does not hide before that.
TEST_F(LoadSave, ExplicitSaveWritesTheWorkspaceAsAskedAndAnswersOnceWritten)
{
    main->LoadSettings();
    // Align is turned on before the click and off right after, yet the file holds 1. The save
    // writes the state as it was at the click.
    ws.options().set(workspace::Option::Align, true);
    TestAccess::mnuSave_Click(*main);
    ws.options().set(workspace::Option::Align, false);
    ASSERT_TRUE(testing_support::waitFor([&] { return !fakes.msgBox.calls().empty(); }, 5000));
    EXPECT_EQ(fakes.msgBox.lastText(), "Workspace Saved");
    EXPECT_TRUE(readDataFile("Quillfern.ini").contains("[Align]\r\n1\r\n"));
    EXPECT_TRUE(main->TimerHide.Enabled());

    fakes.msgBox.clear();
    state.DataPath = "/"; // refused: never written at the filesystem root
    TestAccess::mnuSave_Click(*main);
    // While the save is in flight the auto-hide timer is off. It comes back on only after the
    // answer is shown, whether the save succeeded or failed.
    EXPECT_FALSE(main->TimerHide.Enabled());
    ASSERT_TRUE(testing_support::waitFor([&] { return !fakes.msgBox.calls().empty(); }, 5000));
    EXPECT_TRUE(fakes.msgBox.lastText().startsWith("The workspace could not be saved:"));
    EXPECT_TRUE(main->TimerHide.Enabled());
}

// The save the program makes by itself after long work is written on another thread. A save
// made meanwhile waits for it, so the files are the later save's; a failure is told once the
// files are written, as for any save.
TEST_F(LoadSave, ASaveInTheBackgroundGoesBeforeTheNextAndTellsItsFailure)
{
    main->LoadSettings();
    ws.options().set(workspace::Option::Align, true);
    // The background save takes Align as on. The foreground save below waits for it, so the
    // recovery file ends with the later value, 0.
    main->SaveDesktopInBackground();
    ws.options().set(workspace::Option::Align, false);
    ASSERT_TRUE(main->SaveDesktop(true, false));
    EXPECT_TRUE(readDataFile("Quillfern.REC").contains("[Align]\r\n0\r\n"));
    // Delivers any queued report from the background save. A successful one shows no message.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fakes.msgBox.calls().empty());

    state.DataPath = "/"; // refused: never written at the filesystem root
    main->SaveDesktopInBackground();
    // Polls for up to 500 x 10 ms, five seconds, for the failure report, and then exactly one
    // message is expected.
    for (int i = 0; i < 500 && fakes.msgBox.calls().empty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_TRUE(fakes.msgBox.lastText().startsWith("The workspace could not be saved:"));
}

TEST_F(LoadSave, AFailedExitSaveOffersRetryOrQuit)
{
    main->LoadSettings();
    // The data folder cannot be made: a file stands where its parent folder should be.
    const QString blocker = QDir(dataPath()).filePath("blocker");
    writeDataFile("blocker", "a file");
    state.DataPath = blocker + "/Quillfern";

    const int asking = sys::vbRetryCancel | sys::vbExclamation | sys::vbSystemModal;
    // Without a fix, Retry fails again and Cancel ends with false after two prompts. With the
    // blocker removed while the first prompt shows, the retry succeeds after one prompt and the
    // settings file exists.
    for (const bool fixedWhileAsked : {false, true}) {
        SCOPED_TRACE(fixedWhileAsked);
        fakes.msgBox.clear();
        fakes.msgBox.answer(sys::vbRetry);
        fakes.msgBox.answer(sys::vbCancel);
        fakes.msgBox.whileShown = [&](const testing_support::MsgBoxCall &) {
            if (fixedWhileAsked) QFile::remove(blocker);
        };
        EXPECT_EQ(main->SaveDesktop(false, true), fixedWhileAsked);
        ASSERT_EQ(fakes.msgBox.calls().size(), fixedWhileAsked ? 1u : 2u);
        for (const auto &call : fakes.msgBox.calls()) {
            EXPECT_EQ(call.style, asking);
            EXPECT_TRUE(call.text.startsWith("The workspace could not be saved:\n"));
            EXPECT_TRUE(call.text.contains("Not a directory")) << call.text.toStdString();
            EXPECT_FALSE(call.text.contains("Unknown error"));
        }
        EXPECT_EQ(QFile::exists(state.DataPath + "/Quillfern.ini"), fixedWhileAsked);
    }
    // Cleared because the hook refers to this test's locals, which end with the test.
    fakes.msgBox.whileShown = nullptr;
}

TEST_F(LoadSave, ContainersAreSavedWithTheRecoveryFile)
{
    main->LoadSettings();
    // One call writes the container data together with the recovery file.
    ASSERT_TRUE(TestAccess::SaveContainers(*main));
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    EXPECT_TRUE(dataFileExists("Containers"));
}

TEST_F(LoadSave, MenusStartWithTheirDefaultCheckMarks)
{
    QStringList checkedItems;
    // Only the checked items are collected, and both lists are sorted, so the comparison does not
    // depend on menu order.
    for (const auto &item : main->menus.all())
        if (item->Checked) checkedItems << item->Name;
    checkedItems.sort();
    QStringList expected{"mnuAlign",
                         "mnuAnimateDock",
                         "mnuWideDockingBorderDetached",
                         "mnuHighlightRSS",
                         "mnuAutoExpand",
                         "mnuAutoFold",
                         "mnuConfirmStartAllShortcuts",
                         "mnuShowShortcutTags",
                         "mnuDblClick",
                         "mnuDropShadow",
                         "mnuDeleteConfirmation",
                         "mnuGlobalHotkey",
                         "mnuGlobalHotkeyDetached",
                         "mnuAddNewToolbar",
                         "mnuExtractURL",
                         "mnuRefreshOnExpand"};
    expected.sort();
    EXPECT_EQ(checkedItems, expected);
    EXPECT_FALSE(main->mnuPaste.Visible);
    EXPECT_EQ(main->menus.array("mnuTagsItem")[0].Caption, "[No Tags]");
    EXPECT_EQ(main->menus.array("mnuRSSSearchItem")[0].Caption, "[No recent search]");
    EXPECT_EQ(main->menus.array("mnuConItem")[0].Caption, "[No Items]");
    EXPECT_EQ(main->mnuReload.displayText(), "Ignore changes & restart");
    EXPECT_EQ(main->mnuSave.KeyText, "F8");
}

TEST_F(LoadSave, OptionCommandsFlipAndSave)
{
    main->LoadSettings();
    main->mnuDblClick.Click();
    EXPECT_FALSE(main->mnuDblClick.Checked);
    // The click only marks a change. Flushing performs the save that the end of the click's pass
    // would.
    ws.changes().flush(); // as the end of the click's pass
    EXPECT_TRUE(dataFileExists("Quillfern.REC"));
    main->mnuDropShadow.Click();
    EXPECT_EQ(fakes.msgBox.lastText(),
              "You will need to restart the program for this setting to take effect");
}

} // namespace
