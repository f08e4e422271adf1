/*
 * Parameterised test in which each row is one user path that ends a detached container's window,
 * either attaching the container again or deleting it. The single test detaches the container by
 * its title menu and runs the row. It then checks that the window is gone, the record is no longer
 * detached and the container is shown only if it was attached.
 */
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "support/ControlInput.h"
#include "support/MenuInput.h"

#include <functional>

// A detached container brought back or deleted as its user does it: the window's own "+" and
// menu, or the workspace's Attach All by its menu or key. Each starts from a container
// detached by a right click on its title and "Detach...".

namespace {

using containers::frmContainer;

// The answer the fake message box gives in the delete row.
constexpr int Yes = 6;

class DetachedPaths;
struct DetachedPathRow {
    const char *what;
    std::function<void(DetachedPaths &, frmContainer &)> act;
    bool deleted; // else attached again
};

// fakes and main are made public below because the row lambdas reach the fixture only by
// reference, from outside the class.
class DetachedPaths : public ContainerTest, public ::testing::WithParamInterface<DetachedPathRow> {
public:
    DetachedPaths()
    {
        // The window is shown at a known place so that the right clicks and the window menus act
        // on real widgets.
        main->Move(1500, 900, 21000, 16000);
        main->picBack.Move(120, 120, 20000, 15000);
        main->Show();
        n = add(600, 200);
    }
    using testing_support::WorkspaceFixture::fakes;
    using WorkspaceTest::main;
    frmContainer *window() { return c().detachedWindow(n); }
    bool detached() { return c().records()[n].Detached; }
    bool shown() { return c().Group[n].Visible(); }

    int n = 0;
};

const DetachedPathRow rows[] = {
    {"PlusButton", [](auto &, frmContainer &w) { controlinput::click(w.lblClose, 60, 60); }, false},
    {"WindowMenuAttach",
     [](auto &, frmContainer &w) {
         menuinput::Chooser menus({"Attach to Workspace"});
         menuinput::rightClick(w.lblName, 300, 100);
         EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
     },
     false},
    {"WindowMenuCloseAndDelete",
     [](auto &t, frmContainer &w) {
         t.fakes.msgBox.answer(Yes);
         menuinput::Chooser menus({"Close & Delete"});
         menuinput::rightClick(w.lblName, 300, 100);
         EXPECT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
         EXPECT_EQ(t.fakes.msgBox.lastText(),
                   "Close detached container and delete it from the workspace?");
     },
     true},
    {"AttachAllFromTheMenu",
     [](auto &t, frmContainer &) {
         // Issues the same command as the next row, but by its menu path instead of Ctrl+F3.
         menuinput::workspaceCommand(*t.main, "Arrange > Attach All", {}, 15000, 12000);
     },
     false},
    {"AttachAllByCtrlF3",
     [](auto &t, frmContainer &) {
         menuinput::workspaceCommand(*t.main, nullptr, Qt::ControlModifier | Qt::Key_F3, 0, 0);
     },
     false},
};

// gtest builds each test's name from the row's what, so that text must stay letters and digits
// with no spaces.
std::string rowName(const ::testing::TestParamInfo<DetachedPathRow> &info)
{
    return info.param.what;
}

} // namespace

TEST_P(DetachedPaths, DetachedByTheTitleMenuThenAttachedOrDeleted)
{
    const DetachedPathRow &row = GetParam();
    {
        menuinput::Chooser menus({"Detach..."});
        menuinput::rightClick(c().lblName[n], 300, 100);
        ASSERT_TRUE(menus.missed.isEmpty()) << menus.shown.join(" / ").toStdString();
    }
    frmContainer *w = window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Visible());
    ASSERT_FALSE(shown());

    // Stops the test if the row's action failed fatally, before the checks below read a half-done
    // state.
    ASSERT_NO_FATAL_FAILURE(row.act(*this, *w));
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(detached());
    EXPECT_EQ(shown(), !row.deleted);
}

INSTANTIATE_TEST_SUITE_P(Detached, DetachedPaths, ::testing::ValuesIn(rows), rowName);
