/*
 * Drives each workspace command the way its user would, through the background's right-click menu
 * or a key, then checks the result. A table of rows feeds one parameterized test, and a row may
 * arrange things before its command runs. Two further tests follow a drag on a locked workspace
 * and the points where settings are written. The fixture shows the window at 3000,0 with DockWhere
 * 3, so commands that dock or collapse start from a known place.
 */
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

// The workspace's own commands, each driven as its user drives it: a right click on the
// background, the submenus and the item clicked; or the key pressed on the workspace.

namespace {

class WorkspacePaths;
// One command: its test name, how it is reached, what must hold afterwards and what to arrange
// first.
struct WorkspacePathRow {
    const char *what;
    const char *menuPath; // through the background's menu; nullptr: the key
    // Used only when menuPath is nullptr.
    QKeyCombination key;
    std::function<void(WorkspacePaths &)> after;
    // Empty by default; most rows arrange nothing.
    std::function<void(WorkspacePaths &)> before = nullptr;
};

class WorkspacePaths : public WorkspaceTest,
                       public ::testing::WithParamInterface<WorkspacePathRow> {
public:
    WorkspacePaths()
    {
        main->Move(3000, 0, 10065, 5265);
        main->DockWhere = 3;
        main->Show();
    }
    using testing_support::WorkspaceFixture::fakes;
    using testing_support::WorkspaceFixture::programPath;
    using testing_support::WorkspaceFixture::writeProgramFile;
    using WorkspaceTest::main;
    using WorkspaceTest::records;
    using WorkspaceTest::state;
    using WorkspaceTest::ws;

    // A container on the workspace, shown.
    int addContainer()
    {
        // The new container is placed at the last click, so the place is fixed before
        // mnuNew_Click.
        state.LastClickX = 6500;
        state.LastClickY = 2500;
        ws.containers().mnuNew_Click();
        // The newest container is the last one, at index ContainerCount - 1.
        return records.ContainerCount - 1;
    }
    bool containerShown(int i) { return ws.containers().Group[i].Visible(); }
    // The file the restart command starts, in the program folder.
    QString restarter() const { return QDir(programPath()).filePath("Reloader"); }
    void installRestarter() const
    {
        writeProgramFile("Reloader", "#!/bin/sh\n");
        // Made executable for its owner, so the restart command has something it can start.
        QFile(restarter()).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    }
};

// Answers given to the message box when a command asks.
constexpr int Yes = 6, No = 7;
const QString restartNeeded =
    "You will need to restart the program for this setting to take effect";

// Each row gets a new fixture, so no row depends on another one having run.
const WorkspacePathRow rows[] = {
    {"DockLeft", "Settings > Dock > Left", {}, [](auto &t) { EXPECT_EQ(t.main->DockWhere, 1); }},
    {"DockRight", "Settings > Dock > Right", {}, [](auto &t) { EXPECT_EQ(t.main->DockWhere, 2); }},
    {"CollapseNow",
     "Settings > Dock > Collapse now (Esc)",
     {},
     [](auto &t) { EXPECT_EQ(t.main->Top(), 40 - t.main->Height()); }},
    {"Animate",
     "Settings > Dock > Animate (Slide-In)",
     {},
     [](auto &t) { EXPECT_FALSE(t.main->mnuAnimateDock.Checked); }},
    {"WideBorder",
     "Settings > Dock > Wide border: Workspace",
     {},
     [](auto &t) { EXPECT_TRUE(t.main->mnuWideDockingBorder.Checked); }},
    {"DeleteConfirmation",
     "Settings > Global Settings > Delete confirmation",
     {},
     [](auto &t) { EXPECT_FALSE(t.state.ConfirmDelete); }},
    {"ShowTime",
     "Settings > Global Settings > Show date & time",
     {},
     [](auto &t) {
         EXPECT_TRUE(t.main->mnuShowTime.Checked);
         // Checked with contains, so only the time part of the caption is pinned.
         EXPECT_TRUE(t.main->lblCaption.Caption().contains("9:30"))
             << t.main->lblCaption.Caption().toStdString();
     }},
    {"Transparent",
     "Settings > Global Settings > Transparent",
     {},
     [](auto &t) { EXPECT_TRUE(t.main->mnuTranslucent.Checked); }},
    {"Save",
     "Save workspace",
     {},
     [](auto &t) { EXPECT_EQ(t.fakes.msgBox.lastText(), "Workspace Saved"); }},
    {"Lock", "Arrange > Lock editing", {}, [](auto &t) { EXPECT_TRUE(t.main->mnuLock.Checked); }},
    {"KeyCtrlL", nullptr, Qt::ControlModifier | Qt::Key_L,
     [](auto &t) { EXPECT_TRUE(t.main->mnuLock.Checked); }},
    {"KeyF8", nullptr, QKeyCombination(Qt::Key_F8),
     [](auto &t) { EXPECT_EQ(t.fakes.msgBox.lastText(), "Workspace Saved"); }},
    {"KeyF9", nullptr, QKeyCombination(Qt::Key_F9),
     [](auto &t) { EXPECT_TRUE(t.main->mnuTranslucent.Checked); }},
    {"KeyEsc", nullptr, QKeyCombination(Qt::Key_Escape),
     [](auto &t) { EXPECT_EQ(t.main->Top(), 40 - t.main->Height()); }},
    {"DockTop",
     "Settings > Dock > Top",
     {},
     [](auto &t) {
         // DockWhere was set to 1 beforehand, so 3 here shows the command changed it; the top dock
         // sits 100 past the top edge.
         EXPECT_EQ(t.main->DockWhere, 3);
         EXPECT_EQ(t.main->Top(), -100);
     },
     [](auto &t) { t.main->DockWhere = 1; }},
    {"WideBorderDetached",
     "Settings > Dock > Wide border: Detached Containers",
     {},
     [](auto &t) { EXPECT_FALSE(t.main->mnuWideDockingBorderDetached.Checked); }},
    {"DropShadow",
     "Settings > Global Settings > Drop shadow (*)",
     {},
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuDropShadow.Checked);
         // This option takes effect only after a restart, so the command says so.
         EXPECT_EQ(t.fakes.msgBox.lastText(), restartNeeded);
     }},
    {"GlobalHotkey",
     "Settings > Global Settings > Global Hotkey (Win+S)",
     {},
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuGlobalHotkey.Checked);
         EXPECT_EQ(t.fakes.msgBox.lastText(), restartNeeded);
     }},
    {"HotkeyRevealsDetached",
     "Settings > Global Settings > HotKey reveals detached containers",
     {},
     [](auto &t) {
         EXPECT_FALSE(t.main->mnuGlobalHotkeyDetached.Checked);
         // This option needs no restart, so no message appears at all.
         EXPECT_TRUE(t.fakes.msgBox.calls().empty());
     }},
    {"FloatingToolbar",
     "Settings > Global Settings > Show floating toolbar",
     {},
     [](auto &t) { EXPECT_FALSE(t.main->mnuAddNewToolbar.Checked); }},
    {"RestartAnsweredNo",
     "Settings > Ignore changes & restart",
     {},
     [](auto &t) {
         // Answered No: the restarter is never started and the window stays loaded.
         EXPECT_EQ(t.fakes.msgBox.lastText(), "Ignore all recent changes and restart the program?");
         EXPECT_TRUE(t.fakes.launcher.started.empty());
         EXPECT_TRUE(t.main->Loaded());
     },
     [](auto &t) {
         // The restarter is in place, so only the answer decides whether it starts.
         t.installRestarter();
         t.fakes.msgBox.answer(No);
     }},
    {"RestartAnsweredYes",
     "Settings > Ignore changes & restart",
     {},
     [](auto &t) {
         ASSERT_EQ(t.fakes.launcher.started.size(), 1u);
         EXPECT_EQ(t.fakes.launcher.started[0].program, t.restarter());
         // Answered Yes: the restarter is started once and the window unloads.
         EXPECT_FALSE(t.main->Loaded());
     },
     [](auto &t) {
         t.installRestarter();
         t.fakes.msgBox.answer(Yes);
     }},
    {"ClearAnsweredNo",
     "Settings > Clear workspace",
     {},
     [](auto &t) {
         EXPECT_EQ(t.fakes.msgBox.lastText(),
                   "Are you sure you want to delete all objects and start from scratch?");
         // Answered No: the container is still shown.
         EXPECT_TRUE(t.containerShown(0));
     },
     [](auto &t) {
         // A shown container gives the clear command something to remove.
         t.addContainer();
         t.fakes.msgBox.answer(No);
     }},
    {"ClearAnsweredYes",
     "Settings > Clear workspace",
     {},
     [](auto &t) {
         EXPECT_FALSE(t.containerShown(0));
         // Answered Yes: the container is hidden, but the background stays.
         EXPECT_TRUE(t.main->picBack.Visible());
     },
     [](auto &t) {
         t.addContainer();
         t.fakes.msgBox.answer(Yes);
     }},
    {"Exit", "Exit", {}, [](auto &t) { EXPECT_FALSE(t.main->Loaded()); }},
};

std::string rowName(const ::testing::TestParamInfo<WorkspacePathRow> &info)
{
    // The row's what becomes the test name, so it must be a valid gtest name.
    return info.param.what;
}

} // namespace

TEST_P(WorkspacePaths, ChosenFromTheBackgroundMenuOrByKey)
{
    const WorkspacePathRow &row = GetParam();
    // before runs ahead of the command, to set up the answers and containers the command will
    // meet.
    if (row.before) row.before(*this);
    // Menu rows right-click the background at 3000,2000.
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, row.menuPath, row.key, 3000, 2000));
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Workspace, WorkspacePaths, ::testing::ValuesIn(rows), rowName);

namespace {

class LockSign : public WorkspaceTest {};

} // namespace

// A drag on a locked workspace shows the lock sign over what was pressed; a click on the sign
// unlocks for a moment.
TEST_F(LockSign, ADragWhileLockedShowsTheSignAndAClickOnItUnlocksBriefly)
{
    main->Show();
    state.LastClickX = 1000;
    state.LastClickY = 1000;
    ws.containers().mnuNew_Click();
    const int n = records.ContainerCount - 1;
    forms::Label &title = ws.containers().lblName[n];
    // If some widget has the focus after the container is made, Return is sent to it before the
    // lock key.
    if (QWidget *focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(
        menuinput::workspaceCommand(*main, nullptr, Qt::ControlModifier | Qt::Key_L, 0, 0));
    ASSERT_TRUE(main->mnuLock.Checked);

    const QPointF before(ws.containers().Group[n].Left(), ws.containers().Group[n].Top());
    // A drag of 1500 by 750 on the title while the workspace is locked.
    controlinput::press(title, 150, 90);
    controlinput::move(title, 150 + 1500, 90 + 750, Qt::LeftButton);
    controlinput::release(title, 150 + 1500, 90 + 750);
    // While locked, the container does not move and the lock sign shows instead.
    EXPECT_EQ(QPointF(ws.containers().Group[n].Left(), ws.containers().Group[n].Top()), before);
    ASSERT_TRUE(main->ImgLock.Visible());

    // A click on the sign unlocks and starts the brief-unlock timer.
    controlinput::click(main->ImgLock, 60, 60);
    EXPECT_FALSE(main->ImgLock.Visible());
    EXPECT_FALSE(main->mnuLock.Checked);
    EXPECT_TRUE(main->TimerBrieflyUnlock.Enabled());
}

namespace {

class SavePoints : public WorkspaceTest {};

} // namespace

// A command that changed something is written once, when its pass ends; one left without a
// change writes nothing.
TEST_F(SavePoints, AChangeIsWrittenOnceAndACancelledCommandWritesNothing)
{
    main->Move(3000, 0, 10065, 5265);
    main->DockWhere = 3;
    main->Show();
    // A first save sets the baseline count of temporary saves.
    ASSERT_TRUE(main->SaveDesktop(true, false));
    const int saves = store.tempSaves;

    const bool animated = main->mnuAnimateDock.Checked;
    ASSERT_NO_FATAL_FAILURE(
        menuinput::workspaceCommand(*main, "Settings > Dock > Animate (Slide-In)", {}, 3000, 2000));
    // Exactly one write for the toggle.
    EXPECT_EQ(store.tempSaves, saves + 1);
    // The written field is found through the option table, so the check holds whichever settings
    // field stores AnimateDock.
    const bool storage::SettingsData::*written =
        workspace::optionInfo(workspace::Option::AnimateDock).field;
    EXPECT_EQ(store.lastSettings.get().*written, !animated);

    // Asked and answered No: nothing is cleared, nothing written.
    fakes.msgBox.answer(No);
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(
        *main, "Settings > Reminders > Clear reminders", {}, 3000, 2000));
    // The question is asked, and after No the save count stays where it was.
    EXPECT_EQ(fakes.msgBox.lastText(), "Are you sure you want to clear all reminders?");
    EXPECT_EQ(store.tempSaves, saves + 1);
}
