#include "support/TestAccess.h"
#include "support/WorkspaceX11Test.h"

#include "containers/Containers.h"
#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/X11Person.h"
#include "support/XdoTool.h"

#include <QTest>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

class ContainerRecordsX11 : public WorkspaceX11Test {};

} // namespace

// Under openbox: a container named by typing, dragged by its title and given a note by typing
// is saved with that name, that place and that note, which its record holds.
TEST_F(ContainerRecordsX11, TheTypedNameTheDraggedPlaceAndTheTypedNoteAreSaved)
{
    containers::Containers &c = ws.containers();
    ws.options().set(workspace::Option::Align, false);
    ws.options().set(workspace::Option::AddNewToolbar, false);
    state.LastClickX = 600;
    state.LastClickY = 600;
    c.mnuNew_Click();
    ASSERT_EQ(records.ContainerCount, 1);
    const int n = 0;

    ASSERT_TRUE(waitFor([&] { return c.renameBoxes()[n].widget()->hasFocus(); }, kLoadedMachineMs));
    ASSERT_TRUE(testing_support::typeText("Plans"));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(waitFor([&] { return !c.renameBoxes()[n].Visible(); }, kLoadedMachineMs));
    EXPECT_EQ(c.records()[n].Name, "Plans");

    // The title pressed 100 twips in and carried 120 pixels right and 40 down.
    const QPoint press = testing_support::screenAt(c.lblName[n], 100, 100);
    ASSERT_TRUE(testing_support::pointerSeenAt(press));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(testing_support::pointerSeenAt(press + QPoint(30 * step, 10 * step)));
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    ASSERT_TRUE(waitFor([&] { return c.records()[n].Left == 600 + 120 * 15; }, kLoadedMachineMs))
        << c.records()[n].Left;
    EXPECT_EQ(c.records()[n].Top, 600 + 40 * 15);

    // The note opened by its button takes the keys.
    ASSERT_TRUE(testing_support::clickAt(
        testing_support::screenAt(c.notePinButtons()[n], c.notePinButtons()[n].Width() / 2,
                                  c.notePinButtons()[n].Height() / 2)));
    ASSERT_TRUE(waitFor([&] { return c.txtNote[n].widget()->hasFocus(); }, kLoadedMachineMs));
    ASSERT_TRUE(testing_support::typeText("milk eggs"));
    ASSERT_TRUE(waitFor([&] { return c.records()[n].Note == "milk eggs"; }, kLoadedMachineMs))
        << c.records()[n].Note.toStdString();

    // The note loses the keys to a click on the workspace, which saves.
    const int saves = store.tempSaves;
    ASSERT_TRUE(testing_support::clickSeen(main->picBack.widget()->mapToGlobal(QPoint(600, 500))));
    ASSERT_TRUE(waitFor([&] { return store.tempSaves > saves; }, kLoadedMachineMs)) << "not saved";
    ASSERT_EQ(store.lastContainers->size(), 1);
    const storage::ContainerFileData &saved = store.lastContainers[0];
    EXPECT_EQ(saved.name, "Plans");
    EXPECT_EQ(saved.note, "milk eggs");
    EXPECT_EQ(saved.left, 600 + 120 * 15);
    EXPECT_EQ(saved.top, 600 + 40 * 15);
    EXPECT_EQ(saved.width, 3000);
}
