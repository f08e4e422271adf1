#include "support/TestAccess.h"
#include "support/WorkspaceX11Test.h"

#include "appearance/Appearance.h"
#include "appearance/frmToolbar.h"
#include "containers/Containers.h"
#include "shortcuts/Shortcuts.h"
#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

namespace {

using testing_support::kLoadedMachineMs;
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

class RenameX11 : public WorkspaceX11Test {};

} // namespace

// Under openbox: a new container's name is typed into its rename box; a click on the workspace
// or on another container ends the rename. The name is saved, later keys rename nothing, and
// the workspace's keys work again (F8 saves).
TEST_F(RenameX11, AClickOutsideTheBoxEndsTheRename)
{
    app::frmMain &main = *this->main;
    containers::Containers &c = ws.containers();
    auto make = [&](double x, double y) {
        state.LastClickX = float(x);
        state.LastClickY = float(y);
        c.mnuNew_Click();
        return records.ContainerCount - 1;
    };
    const int other = make(6000, 600);
    TestAccess::groupName_LostFocus(c, other);
    // Without the floating toolbar, which a click on the background brings up and which takes
    // the focus when it appears: the click alone must end the rename.
    ws.options().set(workspace::Option::AddNewToolbar, false);
    ASSERT_TRUE(clickSeen(centreOf(c.lblName[other])));
    ASSERT_TRUE(
        waitFor([&] { return QApplication::activeWindow() == main.widget(); }, kLoadedMachineMs));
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
        ASSERT_TRUE(
            waitFor([&] { return c.renameBoxes()[n].widget()->hasFocus(); }, kLoadedMachineMs));
        ASSERT_TRUE(typeKeys(k.name));
        ASSERT_TRUE(waitFor([&] { return c.lblName[n].Caption() == k.name; }, kLoadedMachineMs))
            << c.lblName[n].Caption().toStdString();

        const int saves = store.tempSaves;
        ASSERT_TRUE(clickSeen(k.where()));
        EXPECT_TRUE(waitFor([&] { return !c.renameBoxes()[n].Visible(); }, kLoadedMachineMs));
        EXPECT_TRUE(waitFor([&] { return store.tempSaves > saves; }, kLoadedMachineMs))
            << "not saved";
        bool named = false;
        for (const auto &saved : store.lastContainers)
            named |= saved.name == k.name;
        EXPECT_TRUE(named);

        // The keys are the workspace's again: typing renames nothing, F8 saves.
        const int finals = store.finalSaves;
        ASSERT_TRUE(typeKeys("zz"));
        ASSERT_TRUE(xdotool({"key", "F8"}));
        EXPECT_TRUE(waitFor([&] { return store.finalSaves > finals; }, kLoadedMachineMs))
            << "F8 lost";
        EXPECT_EQ(c.lblName[n].Caption(), k.name);
        ws.shortcuts().HideJumpToLink(); // the letters opened the quick search
    }
    main.NoSave = true;
    main.Unload();
}

// Under openbox: a container made by the floating toolbar's button is named by typing at once;
// the toolbar, which had the keys, hands them to the rename box, and no letter is lost.
TEST_F(RenameX11, AContainerMadeFromTheFloatingToolbarIsNamedWithEveryLetter)
{
    app::frmMain &main = *this->main;
    containers::Containers &c = ws.containers();
    ASSERT_TRUE(main.mnuAddNewToolbar.Checked);

    // A click on the background brings the toolbar up under the pointer, which stays there.
    const QPoint background = main.picBack.widget()->mapToGlobal(QPoint(300, 300));
    fakes.cursor.position = background;
    ASSERT_TRUE(clickSeen(background));
    appearance::frmToolbar *toolbar = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            toolbar = TestAccess::floatingToolbar(ws.appearance());
            return toolbar && toolbar->Visible() &&
                   QApplication::activeWindow() == toolbar->widget();
        },
        kLoadedMachineMs))
        << "no toolbar with the keys";
    const QPoint newContainer = centreOf(toolbar->ImgToolbar[0]);
    fakes.cursor.position = newContainer;
    ASSERT_TRUE(clickSeen(newContainer));
    ASSERT_TRUE(waitFor([&] { return records.ContainerCount == 1; }, kLoadedMachineMs));
    ASSERT_TRUE(c.renameBoxes()[0].Visible());

    // The person looks at the new box, then types its name.
    QTest::qWait(300);
    ASSERT_TRUE(typeKeys("Pictures"));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    EXPECT_TRUE(waitFor([&] { return c.lblName[0].Caption() == "Pictures"; }, kLoadedMachineMs))
        << c.lblName[0].Caption().toStdString();
    EXPECT_FALSE(ws.shortcuts().PicJumpToLink.Visible()) << "a letter went to the quick search";
    main.NoSave = true;
    main.Unload();
}
