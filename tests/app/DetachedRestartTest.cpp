#include "support/TestAccess.h"
#include "support/WorkspaceFixture.h"

#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"
#include "support/WaitFor.h"

#include <memory>

namespace {

using testing_support::waitFor;

// One run of the program on the fixture's data folder: started, then ended with its save.
class ProgramRun {
public:
    explicit ProgramRun(const QString &dataPath)
    {
        ws.state().DataPath = dataPath;
        ws.main().Load();
        ws.main().LoadSettings();
    }
    ~ProgramRun()
    {
        ws.main().NoSave = true;
        ws.main().Unload();
    }
    app::Workspace ws;
};

class DetachedRestart : public testing_support::WorkspaceFixture {};

// A detached container reopens in its window where the user left it, with its shortcuts; the
// fold state of the moment of detaching is not kept.
TEST_F(DetachedRestart, ADetachedContainerReopensWhereItWasDraggedTo)
{
    QPoint dragged;
    int n = -1;
    {
        ProgramRun first(dataPath());
        containers::Containers &c = first.ws.containers();
        first.ws.state().LastClickX = 600;
        first.ws.state().LastClickY = 400;
        c.mnuNew_Click();
        TestAccess::groupName_LostFocus(c, c.Group.UBound());
        n = first.ws.records().ContainerCount - 1;
        QString path = dataPath();
        first.ws.shortcuts().AddLink(path, c.grpBorder[n]);
        c.chkFold_MouseDown(n, 1, 0, 0, 0);
        c.DetachSelectedContainer(n);
        containers::frmContainer *w = c.detachedWindow(n);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(c.records()[n].FoldedOnDetach);

        // The user drags the window by its title; the window manager moves it.
        w->lblName_MouseDown(1, 0, 100, 100);
        dragged = QPoint(300, 200);
        w->widget()->move(dragged);
        ASSERT_TRUE(waitFor([&] { return c.records()[n].DetachedX == 300 * 15; }, 3000));
        EXPECT_EQ(c.records()[n].DetachedY, 200 * 15);
        ASSERT_TRUE(first.ws.main().SaveDesktop(false, false));
    }
    ProgramRun second(dataPath());
    containers::Containers &c = second.ws.containers();
    containers::frmContainer *w = c.detachedWindow(n);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Left(), 300 * 15);
    EXPECT_EQ(w->Top(), 200 * 15);
    EXPECT_TRUE(c.records()[n].Detached);
    EXPECT_FALSE(c.Group[n].Visible());
    ASSERT_EQ(w->windowLinkCount(), 1);
    EXPECT_EQ(w->windowLinks()[0].LinkPath, dataPath());

    w->lblClose_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(c.Group[n].Visible());
    EXPECT_FALSE(TestAccess::isFolded(c, n)) << "it was detached again from its open state";
}

// A window never dragged reopens where "Detach" opened it, not at the screen's corner.
TEST_F(DetachedRestart, AWindowNeverDraggedReopensWhereItOpened)
{
    QPoint opened;
    int n = -1;
    {
        ProgramRun first(dataPath());
        containers::Containers &c = first.ws.containers();
        first.ws.main().Move(1500, 900, 10065, 5265);
        first.ws.state().LastClickX = 600;
        first.ws.state().LastClickY = 400;
        c.mnuNew_Click();
        TestAccess::groupName_LostFocus(c, c.Group.UBound());
        n = first.ws.records().ContainerCount - 1;
        first.ws.state().CurrentContainer = n;
        first.ws.main().mnuDetachContainer.Click();
        containers::frmContainer *w = c.detachedWindow(n);
        ASSERT_NE(w, nullptr);
        opened = QPoint(int(w->Left()), int(w->Top()));
        ASSERT_NE(opened, QPoint(0, 0));
        ASSERT_TRUE(first.ws.main().SaveDesktop(false, false));
    }
    ProgramRun second(dataPath());
    containers::frmContainer *w = second.ws.containers().detachedWindow(n);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QPoint(int(w->Left()), int(w->Top())), opened);
}

} // namespace
