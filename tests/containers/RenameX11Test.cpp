#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"
#include "support/Openbox.h"
#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace {

using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

using testing_support::clickSeen;

QPoint centreOf(const forms::Control &ctl)
{
    // Through the forms layer: a label has no widget of its own.
    const QRect r = ctl.pixelRect();
    return ctl.mapToGlobal(QPoint((r.width() - 1) / 2, (r.height() - 1) / 2));
}

bool typeKeys(const char *text)
{
    return xdotool({"type", "--delay", "20", QString::fromLatin1(text)});
}

class RenameX11 : public WorkspaceTest {};

} // namespace

// Under openbox: a new container's name is typed into its rename box; a click on the workspace
// or on another container ends the rename. The name is saved, later keys rename nothing, and
// the workspace's keys work again (F8 saves).
TEST_F(RenameX11, AClickOutsideTheBoxEndsTheRename)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1270, 1010}));

    app::frmMain &main = *this->main;
    containers::Containers &c = ws.containers();
    main.TimerHide.setEnabled(false);
    main.Move(0, 0, 15000, 10500);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget()));
    auto make = [&](double x, double y) {
        state.LastClickX = float(x);
        state.LastClickY = float(y);
        c.mnuNew_Click();
        return state.ContainerCount - 1;
    };
    const int other = make(6000, 600);
    c.groupName_LostFocus(other);
    // Without the floating toolbar, which a click on the background brings up and which takes
    // the focus when it appears: the click alone must end the rename.
    main.mnuAddNewToolbar.Checked = false;
    ASSERT_TRUE(clickSeen(centreOf(c.lblName[other])));
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); }, 3000));
    const QPoint background = main.picBack.widget()->mapToGlobal(QPoint(600, 600));

    const struct {
        const char *what;
        const char *name;
        std::function<QPoint()> where;
    } cases[] = {
        {"on the workspace", "Mail", [&] { return background; }},
        {"on another container's title", "Tools", [&] { return centreOf(c.lblName[other]); }},
        {"in another container", "Games",
         [&] { return c.grpBorder[other].widget()->mapToGlobal(QPoint(100, 150)); }},
    };
    double top = 600;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const int n = make(600, top);
        top += 3300;
        if (top > 7000) top = 600;
        ASSERT_TRUE(waitFor([&] { return c.renameBoxes()[n].widget()->hasFocus(); }, 3000));
        ASSERT_TRUE(typeKeys(k.name));
        ASSERT_TRUE(waitFor([&] { return c.lblName[n].Caption() == k.name; }, 3000))
            << c.lblName[n].Caption().toStdString();

        const int saves = store.tempSaves;
        ASSERT_TRUE(clickSeen(k.where()));
        EXPECT_TRUE(waitFor([&] { return !c.renameBoxes()[n].Visible(); }, 3000));
        EXPECT_TRUE(waitFor([&] { return store.tempSaves > saves; }, 3000)) << "not saved";
        bool named = false;
        for (const auto &saved : store.lastContainers)
            named |= saved.name == k.name;
        EXPECT_TRUE(named);

        // The keys are the workspace's again: typing renames nothing, F8 saves.
        const int finals = store.finalSaves;
        ASSERT_TRUE(typeKeys("zz"));
        ASSERT_TRUE(xdotool({"key", "F8"}));
        EXPECT_TRUE(waitFor([&] { return store.finalSaves > finals; }, 3000)) << "F8 lost";
        EXPECT_EQ(c.lblName[n].Caption(), k.name);
        ws.shortcuts().HideJumpToLink(); // the letters opened the quick search
    }
    main.NoSave = true;
    main.Unload();
}
