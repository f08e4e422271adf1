#include "dragdrop/LinkDragX11.h"

#include "support/RealClick.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QTest>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

// A shortcut's caption and icon are drawn by the container that holds them; the pointer of
// the X server reaches them through it.
class ShortcutMouseX11 : public LinkDragX11 {
protected:
    void SetUp() override
    {
        ws.options().set(workspace::Option::AddNewToolbar,
                         false); // no floating toolbar to take the focus
        LinkDragX11::SetUp();
    }
    int newContainer(double x, double y, const QString &name)
    {
        const int k = LinkDragX11::newContainer(x, y);
        c().setName(k, name);
        return k;
    }
    bool workspaceActive()
    {
        return waitFor([&] { return QApplication::activeWindow() == main->widget(); },
                       kLoadedMachineMs);
    }
};

// Pressed, carried over into another container and let go there, the caption lands in that
// container with its icon, and F8 saves it in that container's file.
TEST_F(ShortcutMouseX11, ACaptionDraggedIntoAnotherContainerLandsThereAndF8SavesIt)
{
    const int from = newContainer(600, 600, QStringLiteral("From"));
    const int to = newContainer(6000, 600, QStringLiteral("To"));
    const int j = addFile("/etc/hosts", &inner(from), 600, 600);
    forms::Label &label = link(j);
    ASSERT_TRUE(label.isLightweight());
    ASSERT_TRUE(icon(j).isLightweight());
    QTest::qWait(40);

    const QPoint press = centreOf(label);
    ASSERT_TRUE(pointerTo(press));
    QTest::qWait(40);
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    glide(press, screenAt(inner(to), 1200, 900), 10);
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([&] { return !controlDragging(); }, kLoadedMachineMs));
    ASSERT_TRUE(waitFor([&] { return label.Container() == &inner(to); }, kLoadedMachineMs))
        << "left at " << label.Left() << ", " << label.Top();
    EXPECT_EQ(icon(j).Container(), &inner(to));
    EXPECT_TRUE(label.Visible());
    EXPECT_TRUE(icon(j).Visible());

    ws.setStore(store); // written to the data folder
    ASSERT_TRUE(workspaceActive());
    ASSERT_TRUE(xdotool({"key", "F8"}));
    ASSERT_TRUE(
        waitFor([&] { return fakes.msgBox.lastText() == "Workspace Saved"; }, kLoadedMachineMs));
    int toFile = -1, fromFile = -1;
    for (int n = 0; n < store.lastContainers->size(); ++n) {
        if (store.lastContainers[n].name == "To") toFile = n;
        if (store.lastContainers[n].name == "From") fromFile = n;
    }
    ASSERT_GE(toFile, 0);
    ASSERT_GE(fromFile, 0);
    ASSERT_EQ(store.lastContainers[toFile].links.size(), 1);
    EXPECT_EQ(store.lastContainers[toFile].links[0].path, "/etc/hosts");
    EXPECT_TRUE(store.lastContainers[fromFile].links.isEmpty());
    EXPECT_TRUE(
        readDataFile(QStringLiteral("Containers/%1.con").arg(toFile)).contains("/etc/hosts"));
}

// A press on the icon carries the shortcut by the control drag; let go where it was, the
// shortcut stays and nothing is started, also by a double click. A double click on the caption
// starts the file.
TEST_F(ShortcutMouseX11, AClickOnTheIconCarriesTheShortcutADoubleClickOnTheCaptionStartsIt)
{
    const int k = newContainer(600, 600, QStringLiteral("Box"));
    const int j = addFile("/etc/hosts", &inner(k), 900, 900);
    forms::Label &label = link(j);
    ASSERT_TRUE(icon(j).isLightweight());
    const QPointF was = at(label);
    QTest::qWait(40);

    ASSERT_TRUE(pointerTo(centreOf(icon(j))));
    QTest::qWait(40);
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    EXPECT_TRUE(waitFor([&] { return dragging(label); }, kLoadedMachineMs)) << "no drag began";
    EXPECT_EQ(label.MousePointer(), forms::vbCustom);
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([&] { return !controlDragging(); }, kLoadedMachineMs));
    EXPECT_EQ(label.Container(), &inner(k));
    // Dropped where it was, up to the rounding of the grab point.
    EXPECT_NEAR(at(label).x(), was.x(), 15);
    EXPECT_NEAR(at(label).y(), was.y(), 15);
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());

    // A double click the same: the second press carries it again.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    QTest::qWait(300);
    EXPECT_FALSE(controlDragging());
    EXPECT_EQ(label.Container(), &inner(k));
    EXPECT_NEAR(at(label).x(), was.x(), 15);
    EXPECT_TRUE(fakes.launcher.opened.isEmpty());

    // In double-click mode a double click on the caption beside it starts the file.
    ASSERT_TRUE(main->mnuDblClick.Checked);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_TRUE(pointerTo(centreOf(label)));
    QTest::qWait(40);
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    EXPECT_TRUE(waitFor([&] { return !fakes.launcher.opened.isEmpty(); }, kLoadedMachineMs));
    EXPECT_EQ(fakes.launcher.opened, QStringList{"/etc/hosts"});
}

} // namespace
