#include "appearance/Appearance.h"
#include "appearance/frmToolbar.h"
#include "containers/Containers.h"
#include "support/ControlInput.h"
#include "support/TestAccess.h"
#include "support/WorkspaceTest.h"

#include "platform/forms/Twips.h"

#include <QTest>

using appearance::frmToolbar;

namespace {

class FloatingToolbar : public ContainerTest {
protected:
    FloatingToolbar()
    {
        main->Move(1500, 1500, 12000, 9000);
        main->Show();
        ws.options().set(workspace::Option::AddNewToolbar, true);
    }
    frmToolbar *toolbar() { return TestAccess::floatingToolbar(ws.appearance()); }
    bool shown() { return toolbar() && toolbar()->Loaded(); }
    // A click on the empty surface, released at (x2, y2).
    void clickSurface(double x, double y, double x2 = -1, double y2 = -1)
    {
        controlinput::press(main->picBack, x, y);
        controlinput::release(main->picBack, x2 < 0 ? x : x2, y2 < 0 ? y : y2);
    }
    // The pointer somewhere away from the toolbar, or over its middle.
    void pointerAway() { fakes.cursor.position = QPoint(5, 5); }
    void pointerOver()
    {
        fakes.cursor.position =
            toolbar()->widget()->mapToGlobal(QPoint(20, forms::twipsToPixelsY(200)));
    }
};

// A click on the empty surface below the caption row shows the toolbar with the pointer over
// its first buttons; a click on the caption row, a drag, or the option off shows none.
TEST_F(FloatingToolbar, AClickOnTheEmptySurfaceShowsItAtThePointer)
{
    const struct {
        const char *name;
        double x, y, x2, y2;
        bool option, shows;
    } cases[] = {
        {"caption row", 3000, 345, 3000, 345, true, false},
        {"pointer moved", 3000, 1995, 3090, 1995, true, false},
        {"option off", 3000, 1995, 3000, 1995, false, false},
        {"a click", 3000, 1995, 3000, 1995, true, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ws.options().set(workspace::Option::AddNewToolbar, k.option);
        clickSurface(k.x, k.y, k.x2, k.y2);
        EXPECT_EQ(shown(), k.shows);
    }
    ASSERT_TRUE(shown());
    EXPECT_EQ(toolbar()->Left(), toolbar()->ToolbarX);
    EXPECT_EQ(toolbar()->ToolbarX, main->Left() + 3000 - 100);
    EXPECT_EQ(toolbar()->ToolbarY, main->Top() + 1995 - 250);
    EXPECT_EQ(toolbar()->Alpha(), 0) << "it fades in";
    EXPECT_TRUE(toolbar()->TimerFadeIn.Enabled());
}

// Fading in rests at 220; the pointer leaving fades it out in 20 steps and closes it, and the
// pointer coming back during the fade-out does not stop it.
TEST_F(FloatingToolbar, ItFadesInAndOutByItsTimers)
{
    clickSurface(3000, 1995);
    ASSERT_TRUE(shown());
    frmToolbar &t = *toolbar();
    QList<int> in;
    while (t.TimerFadeIn.Enabled()) {
        t.TimerFadeIn_Timer();
        in << t.Alpha();
    }
    ASSERT_EQ(in.size(), 18);
    EXPECT_EQ(in.mid(0, 3), QList<int>({13, 26, 39}));
    EXPECT_EQ(in.last(), 220);

    pointerOver();
    t.TimerHideToolbar_Timer();
    EXPECT_FALSE(t.TimerFadeOut.Enabled());
    pointerAway();
    t.TimerHideToolbar_Timer();
    ASSERT_TRUE(t.TimerFadeOut.Enabled());
    QList<int> out;
    pointerOver();
    while (t.TimerFadeOut.Enabled()) {
        t.TimerFadeOut_Timer();
        if (t.Loaded()) out << t.Alpha();
    }
    ASSERT_EQ(out.size(), 19);
    EXPECT_EQ(out.first(), 243);
    EXPECT_FALSE(t.Loaded());
    EXPECT_FALSE(state.ToolbarShown);
}

// Dragged away, it is kept open when the pointer leaves; a click on the surface then fades
// it out and lets the workspace slide away again.
TEST_F(FloatingToolbar, ADraggedToolbarStaysUntilTheSurfaceIsClicked)
{
    clickSurface(3000, 1995);
    frmToolbar &t = *toolbar();
    t.Move(t.Left() + 600, t.Top() + 300); // where the user dragged it
    pointerAway();
    t.TimerHideToolbar_Timer();
    EXPECT_TRUE(state.ToolbarShown);
    EXPECT_FALSE(t.TimerFadeOut.Enabled());

    main->TimerHide.setEnabled(false);
    clickSurface(6000, 3000);
    EXPECT_TRUE(t.TimerFadeOut.Enabled());
    EXPECT_TRUE(main->TimerHide.Enabled());
    EXPECT_TRUE(state.ToolbarShown) << "until the fade-out ends";
    while (t.TimerFadeOut.Enabled())
        t.TimerFadeOut_Timer();
    EXPECT_FALSE(state.ToolbarShown);
    EXPECT_FALSE(t.Loaded());
}

// The buttons run the workspace's commands and the toolbar stays; the tip follows the pointer.
TEST_F(FloatingToolbar, ButtonsRunTheWorkspacesCommands)
{
    clickSurface(3000, 1995);
    frmToolbar &t = *toolbar();
    const int before = records.ContainerCount;
    controlinput::click(t.ImgToolbar[0], 100, 100);
    EXPECT_EQ(records.ContainerCount, before + 1) << "New Container";
    controlinput::move(t.ImgToolbar[7], 100, 100);
    EXPECT_EQ(t.lblTip.Caption(), "Display Properties | F4");
    EXPECT_EQ(t.ShapeSel.Left(), t.ImgToolbar[7].Left() - 10);
    main->TimerShowProperties.setEnabled(false);
    controlinput::click(t.ImgToolbar[7], 100, 100);
    EXPECT_TRUE(main->TimerShowProperties.Enabled());
    main->TimerShowProperties.setEnabled(false);
    EXPECT_TRUE(t.Loaded());
}

// Each button runs the window's command its tip names.
TEST_F(FloatingToolbar, EachButtonRunsTheCommandItsTipNames)
{
    clickSurface(3000, 1995);
    ASSERT_TRUE(shown());
    frmToolbar &t = *toolbar();
    const struct {
        int button;
        const char *tip;
        const char *command;
    } cases[] = {
        {0, "New Container | Ctrl+C", "mnuNew"},
        {1, "New Note | Ctrl+N", "mnuNewNote"},
        {2, "New Reminder | Ctrl+R", "mnuAddReminder"},
        {3, "New Picture | Ctrl+P", "mnuAddPicture"},
        {4, "New File Shortcut | Ctrl+F", "mnuAddFileLink"},
        {5, "New Dir Shortcut | Ctrl+D", "mnuAddFolderLink"},
        {6, "New Web URL | Ctrl+W", "mnuAddLink"},
        {7, "Display Properties | F4", "mnuProperties"},
        {8, "Save Workspace | F8", "mnuSave"},
        {9, "Toggle Transparency | F9", "mnuTranslucent"},
        {10, "New RSS | Ctrl+E", "mnuAddRSS"},
    };
    QString ran;
    for (const auto &k : cases) {
        forms::MenuItem &item = main->menus.item(QString::fromLatin1(k.command));
        item.onClick = nullptr;
        item.onClick = [&ran, name = QString::fromLatin1(k.command)] { ran = name; };
    }
    for (const auto &k : cases) {
        SCOPED_TRACE(k.command);
        ran.clear();
        controlinput::move(t.ImgToolbar[k.button], 100, 100);
        EXPECT_EQ(t.lblTip.Caption(), k.tip);
        controlinput::click(t.ImgToolbar[k.button], 100, 100);
        EXPECT_EQ(ran.toStdString(), k.command);
    }
}

// A key goes to the workspace and closes the toolbar.
TEST_F(FloatingToolbar, AKeyIsTheWorkspacesAndClosesIt)
{
    clickSurface(3000, 1995);
    frmToolbar &t = *toolbar();
    main->TimerShowProperties.setEnabled(false);
    QTest::keyClick(t.widget(), Qt::Key_F4);
    EXPECT_TRUE(main->TimerShowProperties.Enabled());
    main->TimerShowProperties.setEnabled(false);
    EXPECT_FALSE(t.Loaded());
    EXPECT_FALSE(state.ToolbarShown);
}

// "x" turns the option off and says how to turn it on again.
TEST_F(FloatingToolbar, TheCloseLabelTurnsTheOptionOff)
{
    clickSurface(3000, 1995);
    controlinput::click(toolbar()->Label1, 50, 50);
    EXPECT_FALSE(toolbar()->Loaded());
    EXPECT_FALSE(main->mnuAddNewToolbar.Checked);
    ASSERT_EQ(fakes.msgBox.lastText(), "To show again: Right Click Menu >> Settings >> Global "
                                       "Settings >> Show Floating Toolbar");
    EXPECT_EQ(fakes.msgBox.calls().back().title, "Floating Toolbar");
    EXPECT_EQ(fakes.msgBox.calls().back().style,
              sys::vbOKOnly | sys::vbInformation | sys::vbSystemModal);
    clickSurface(3000, 1995);
    EXPECT_FALSE(shown());
}

} // namespace

namespace {
// Ctrl+N typed while the toolbar has the keys: the new container's rename box, opened while
// the workspace window is not the active one, is ended by the note taking over, as it is when
// the workspace has the keys.
TEST_F(FloatingToolbar, CtrlNWhileItHasTheKeysLeavesNoRenameOpen)
{
    clickSurface(3000, 1995);
    frmToolbar &t = *toolbar();
    t.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.widget()));
    const int before = records.ContainerCount;
    QTest::keyClick(t.widget(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(records.ContainerCount, before + 1);
    const int n = before;
    EXPECT_FALSE(c().renameBoxes()[n].Visible());
    EXPECT_EQ(c().lblName[n].Caption(), "Note");
    EXPECT_TRUE(c().txtNote[n].Visible());
}
} // namespace
