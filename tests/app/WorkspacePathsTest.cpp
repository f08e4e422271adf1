#include "support/WorkspaceTest.h"

#include "support/ControlInput.h"
#include "support/MenuInput.h"

#include <QApplication>
#include <QTest>
#include <functional>

// The workspace's own commands, each driven as its user drives it: a right click on the
// background, the submenus and the item clicked; or the key pressed on the workspace.

namespace {

class WorkspacePaths;
struct WorkspacePathRow {
    const char *what;
    const char *menuPath; // through the background's menu; nullptr: the key
    QKeyCombination key;
    std::function<void(WorkspacePaths &)> after;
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
    using WorkspaceTest::main;
    using WorkspaceTest::state;
};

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
};

std::string rowName(const ::testing::TestParamInfo<WorkspacePathRow> &info)
{
    return info.param.what;
}

} // namespace

TEST_P(WorkspacePaths, ChosenFromTheBackgroundMenuOrByKey)
{
    const WorkspacePathRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(menuinput::workspaceCommand(*main, row.menuPath, row.key, 3000, 2000));
    row.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Workspace, WorkspacePaths, ::testing::ValuesIn(rows), rowName);
