#include "dragdrop/LinkDragX11.h"
#include "support/TestAccess.h"

#include "platform/forms/Twips.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QTest>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

class DragsX11 : public LinkDragX11 {};

// With [Capture] on, a container dragged by its title into another of the same size is nested
// wherever the user lets go over the other: on its inner area, on its title, on one of its
// shortcuts, or over the dragged container's own title lying on it. The grid goes, and the
// next save writes the parent.
TEST_F(DragsX11, ATitleDragIntoAnotherContainerNestsIt)
{
    ws.options().set(workspace::Option::CaptureContainers, true);
    ws.options().set(workspace::Option::Align, true);
    ws.setStore(store); // written to the data folder
    enum Release { OnInnerArea, OnOwnTitle, OnTargetTitle, OnTargetShortcut };
    const struct {
        const char *what;
        Release where;
    } cases[] = {
        {"on the target's inner area", OnInnerArea},
        {"on its own title, lying over the target", OnOwnTitle},
        {"on the target's title", OnTargetTitle},
        {"on a shortcut of the target", OnTargetShortcut},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const int target = newContainer(600, 600), dragged = newContainer(5400, 600);
        ASSERT_EQ(c().Group[target].Width(), c().Group[dragged].Width());
        ASSERT_EQ(c().Group[target].Height(), c().Group[dragged].Height());
        const int shortcut = addFile("/etc/hosts", &inner(target), 900, 2400);

        // The title is pressed 100 twips in; the corner goes to 2400, 900 inside the target,
        // which puts the pointer over the target too.
        forms::Label &title = c().lblName[dragged];
        const QPoint press = screenAt(title, 100, 100);
        ASSERT_TRUE(pointerTo(press));
        QTest::qWait(40);
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        const QPoint shift(forms::twipsToPixelsX(2400 - 5400), forms::twipsToPixelsY(300));
        glide(press, press + shift);
        ASSERT_TRUE(waitFor(controlDragging, kLoadedMachineMs)) << "no nesting drag began";
        EXPECT_TRUE(TestAccess::gridRows(c())[0].Visible());

        QPoint release = press + shift;
        switch (k.where) {
        case OnInnerArea:
            release = screenAt(inner(target), 500, 2000);
            break;
        case OnOwnTitle:
            break;
        case OnTargetTitle:
            release = centreOf(c().lblName[target]);
            break;
        case OnTargetShortcut:
            release = centreOf(link(shortcut));
            break;
        }
        glide(press + shift, release, 2);
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(waitFor([&] { return !controlDragging(); }, kLoadedMachineMs));
        EXPECT_TRUE(
            waitFor([&] { return c().parentContainer(dragged) == target; }, kLoadedMachineMs))
            << "holder " << c().parentContainer(dragged);
        EXPECT_FALSE(TestAccess::gridRows(c())[0].Visible()) << "the grid stays";
        EXPECT_TRUE(c().Group[dragged].Visible());
        EXPECT_GE(c().Group[dragged].Left(), 0);
        EXPECT_GE(c().Group[dragged].Top(), 0);

        // Saved: the file of the dragged container names the target's file as its parent.
        c().setName(target, QStringLiteral("Target"));
        c().setName(dragged, QStringLiteral("Dragged"));
        ASSERT_TRUE(main->SaveDesktop(true, false));
        int targetFile = -1, draggedFile = -1;
        for (int n = 0; n < store.lastContainers->size(); ++n) {
            if (store.lastContainers[n].name == "Target") targetFile = n;
            if (store.lastContainers[n].name == "Dragged") draggedFile = n;
        }
        ASSERT_GE(targetFile, 0);
        ASSERT_GE(draggedFile, 0);
        const QByteArray file = readDataFile(QStringLiteral("Containers/%1.con").arg(draggedFile));
        const QByteArray parent = " " + QByteArray::number(targetFile) + " ";
        EXPECT_TRUE(file.contains("[Container]\r\n" + parent + "\r\n"))
            << file.left(80).toStdString();

        // Out of the way of the next case.
        c().DeleteContainer(dragged);
        c().DeleteContainer(target);
    }
}

// With [Capture] on, a container dragged by its title into a larger one and then out onto the
// workspace is nested, then lies on the workspace again: each save writes its parent number as
// it is then, and its record holds the holder its body lies in.
TEST_F(DragsX11, ATitleDragIntoAnotherAndOutAgainIsSavedWithEachHolder)
{
    ws.options().set(workspace::Option::CaptureContainers, true);
    ws.options().set(workspace::Option::Align, false);
    ws.setStore(store); // written to the data folder
    const int target = newContainer(600, 600), dragged = newContainer(10500, 600);
    c().setBodyGeometry(target, 600, 600, 7000, 6000);
    TestAccess::SetObjectRelativeSize(c(), target);
    c().setName(target, QStringLiteral("Target"));
    c().setName(dragged, QStringLiteral("Dragged"));
    // The parent number in the file of the dragged container, as the last save wrote it.
    const auto savedParent = [&]() -> QByteArray {
        if (!main->SaveDesktop(true, false)) return "not saved";
        for (int n = 0; n < store.lastContainers->size(); ++n) {
            if (store.lastContainers[n].name != "Dragged") continue;
            const QByteArray file = readDataFile(QStringLiteral("Containers/%1.con").arg(n));
            const qsizetype at = file.indexOf("[Container]\r\n");
            if (at < 0) return file.left(40);
            const qsizetype from = at + 13;
            return file.mid(from, file.indexOf("\r\n", from) - from);
        }
        return "no file";
    };
    // The title pressed 100 twips in and carried by (dx, dy) pixels, let go there.
    const auto dragTitle = [&](QPoint shift) {
        const QPoint press = screenAt(c().lblName[dragged], 100, 100);
        if (!testing_support::pointerSeenAt(press)) return false;
        if (!xdotool({"mousedown", "1"})) return false;
        glide(press, press + shift, 8);
        const bool began = waitFor(controlDragging, kLoadedMachineMs);
        if (!xdotool({"mouseup", "1"})) return false;
        return began && waitFor([&] { return !controlDragging(); }, kLoadedMachineMs);
    };
    ASSERT_EQ(savedParent(), "-1");

    // In: the corner goes to about 2000, 1500 inside the target.
    ASSERT_TRUE(dragTitle(QPoint(forms::twipsToPixelsX(2600 - 10500), forms::twipsToPixelsY(1500))))
        << "no nesting drag";
    ASSERT_TRUE(waitFor([&] { return c().parentContainer(dragged) == target; }, kLoadedMachineMs))
        << "holder " << c().parentContainer(dragged);
    EXPECT_EQ(c().records()[dragged].ParentIndex, target);
    EXPECT_EQ(c().Group[dragged].Container(), &c().innerArea(target));
    int targetFile = -1;
    const QByteArray nested = savedParent();
    for (int n = 0; n < store.lastContainers->size(); ++n)
        if (store.lastContainers[n].name == "Target") targetFile = n;
    ASSERT_GE(targetFile, 0);
    EXPECT_EQ(nested, " " + QByteArray::number(targetFile) + " ");

    // Out: carried right past the target's edge onto the workspace.
    ASSERT_TRUE(dragTitle(QPoint(forms::twipsToPixelsX(7500), forms::twipsToPixelsY(300))))
        << "no drag out";
    ASSERT_TRUE(waitFor([&] { return c().parentContainer(dragged) == -1; }, kLoadedMachineMs))
        << "holder " << c().parentContainer(dragged);
    EXPECT_EQ(c().Group[dragged].Container(), &ws.window().surface());
    EXPECT_TRUE(c().Group[dragged].Visible());
    EXPECT_EQ(savedParent(), "-1");
}

// A shortcut dragged from the workspace into a container lands inside it wherever the pointer
// is let go over the container, also where the label's corner has not crossed the border yet,
// and it lies wholly inside.
TEST_F(DragsX11, AShortcutDraggedFromTheBackgroundIntoAContainerLandsInside)
{
    const int k = newContainer(3000, 1500); // the inner area spans 3030..6000, 1530..4500
    const struct {
        const char *what;
        QPointF start;   // the label's corner on the workspace
        QPointF release; // the pointer, in twips of the inner area
    } cases[] = {
        {"from the left, just over the border", {600, 2500}, {60, 1200}},
        {"from the left, on the title", {600, 1000}, {1200, 120}},
        {"from above, just over the border", {3600, 300}, {900, 60}},
        {"from the right, just over the border", {7500, 2500}, {2900, 1500}},
        {"from below, just over the border", {3600, 5200}, {900, 2940}},
        {"from the left, deep inside", {600, 2500}, {1500, 1500}},
        {"from the top left, by the corner", {1500, 600}, {90, 90}},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        const int j = addFile("/etc/hosts", &main->picBack, t.start.x(), t.start.y());
        forms::Label &label = link(j);
        QTest::qWait(40);
        const QPoint press = screenAt(label, 150, 90);
        ASSERT_TRUE(pointerTo(press));
        QTest::qWait(40);
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        glide(press, screenAt(inner(k), t.release.x(), t.release.y()), 8);
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(waitFor([&] { return !controlDragging(); }, kLoadedMachineMs));
        EXPECT_TRUE(waitFor([&] { return label.Container() == &inner(k); }, kLoadedMachineMs))
            << "left at " << label.Left() << ", " << label.Top();
        EXPECT_GE(label.Left(), 0);
        EXPECT_GE(label.Top(), 0);
        EXPECT_LE(label.Left() + label.Width(), inner(k).Width());
        EXPECT_LE(label.Top() + label.Height(), inner(k).Height());
        s().ClearLink(j);
    }
}

// A shortcut carried out of its container ends its drag however it is let go: on another
// shortcut (the question whether to open one with the other answered No), or outside the
// program's windows. Esc then docks the workspace again.
TEST_F(DragsX11, AfterADragEndedAnyWayEscDocksTheWorkspace)
{
    const QPoint outside(1260, 1000); // the window spans 1000 x 700 pixels from the corner
    const struct {
        const char *what;
        bool onShortcut;
    } cases[] = {
        {"let go on another shortcut", true},
        {"let go outside the windows", false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const int from = newContainer(600, 600), to = newContainer(5400, 600);
        const int dragged = addFile("/etc/hosts", &inner(from), 600, 900);
        const int other = addFile("/etc/passwd", &inner(to), 600, 900);
        fakes.msgBox.answer(sys::vbNo);
        QTest::qWait(40);
        const QPoint press = screenAt(link(dragged), 150, 90);
        ASSERT_TRUE(pointerTo(press));
        QTest::qWait(40);
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        glide(press, k.onShortcut ? centreOf(link(other)) : outside, 8);
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(waitFor([&] { return !controlDragging(); }, kLoadedMachineMs));
        if (k.onShortcut) {
            EXPECT_TRUE(fakes.msgBox.lastText().startsWith("Open: "));
        }

        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main->widget(); },
                            kLoadedMachineMs));
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        EXPECT_TRUE(waitFor([&] { return main->Top() < 0 && !main->TimerSlide.Enabled(); },
                            kLoadedMachineMs))
            << "not docked: " << main->Top();
        // Back for the next case.
        main->Move(0, 0, 15000, 10500);
        c().DeleteContainer(from);
        c().DeleteContainer(to);
    }
}

} // namespace
