#include "dragdrop/LinkDragTest.h"
#include "support/TestAccess.h"

#include "platform/forms/Twips.h"
#include "support/ControlInput.h"

#include <QApplication>
#include <QTest>

namespace {

// Mouse events as the window system delivers them: the pressed label receives every move and
// the release, in its own coordinates, while it follows the pointer or while the control drag
// carries it.
class RealMouse : public LinkDragTest {
protected:
    void show()
    {
        main->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->widget()));
    }
    // The pointer at twips (x, y) of control `over`, reported to the label that has the mouse.
    void pointer(forms::Label &label, forms::Control &over, double x, double y, int type)
    {
        const QPoint global = over.clientWidget()->mapToGlobal(
            QPoint(forms::twipsToPixelsX(x), forms::twipsToPixelsY(y)));
        const bool release = type == QEvent::MouseButtonRelease;
        controlinput::sendMouse(label.surface(), type, label.surface()->mapFromGlobal(global),
                                release ? Qt::LeftButton : Qt::NoButton,
                                release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    }
};

TEST_F(RealMouse, ALabelDraggedOntoAnotherTradesPlacesWithIt)
{
    const int k = container(600, 600);
    const int a = addFile("/etc/hosts", &inner(k), 1005, 300);
    const int b = addFile("/etc/passwd", &inner(k), 1005, 1500);
    show();
    forms::Label &label = link(a);
    controlinput::press(label, 90, 60);
    controlinput::move(label, 90, 60 + 1200, Qt::LeftButton); // the label follows to 1500
    controlinput::move(label, 90, 60 + 15, Qt::LeftButton);   // measured at 1500: over b
    EXPECT_TRUE(dd().ShapeIconFiller.Visible());
    EXPECT_FALSE(icon(b).Visible());
    controlinput::release(label, 90, 60 + 15);
    EXPECT_EQ(at(link(a)), QPointF(1005, 1500));
    EXPECT_EQ(at(link(b)), QPointF(1005, 300));
    EXPECT_TRUE(icon(b).Visible());
    EXPECT_EQ(fakes.sound.played, QStringList{"container_mouseup.wav"});
}

TEST_F(RealMouse, ALabelDraggedOutOfItsContainerIsDroppedInAnother)
{
    const int from = container(600, 600), to = container(4200, 600);
    const int x = addFile("/etc/hosts", &inner(from), 300, 300);
    show();
    TestAccess::groupName_LostFocus(c(), to); // the new container's name is typed
    const int saves = tempSaves;
    forms::Label &label = link(x);
    controlinput::press(label, 90, 60);
    controlinput::move(label, 90 - 450, 60, Qt::LeftButton); // its corner leaves the container
    ASSERT_TRUE(dragging(label));
    EXPECT_EQ(at(label), QPointF(300, 300));

    pointer(label, inner(to), 600, 300, QEvent::MouseMove);
    pointer(label, inner(to), 1500, 750, QEvent::MouseButtonRelease);
    EXPECT_FALSE(forms::ControlDrag::instance().active());
    EXPECT_EQ(label.Container(), &inner(to));
    EXPECT_EQ(at(label), QPointF(1500 - 90, 750 - 60));
    EXPECT_EQ(icon(x).Container(), &inner(to));
    EXPECT_EQ(tempSaves, saves + 1);
}

// Opening one shortcut with another follows the rules of starting the target: a web
// shortcut whose address names a local program opens it with the desktop, never runs it.
TEST_F(RealMouse, AShortcutDroppedOnAWebShortcutOfAProgramOnlyOpensIt)
{
    const QString program = programFile("Tools/run me.sh", true);
    const int from = container(600, 600), to = container(4200, 600);
    const int x = addFile("/etc/hosts", &inner(from), 300, 300);
    const int web = addWeb(program, &inner(to), 600, 600);
    show();
    forms::Label &label = link(x);
    controlinput::press(label, 90, 60);
    controlinput::move(label, 90 - 450, 60, Qt::LeftButton); // out of its container
    ASSERT_TRUE(dragging(label));
    fakes.msgBox.answer(sys::vbYes);
    const QPointF over(link(web).Left() + 30, link(web).Top() + 30);
    pointer(label, inner(to), over.x(), over.y(), QEvent::MouseMove);
    pointer(label, inner(to), over.x(), over.y(), QEvent::MouseButtonRelease);
    ASSERT_EQ(fakes.msgBox.calls().size(), 1u);
    EXPECT_EQ(fakes.msgBox.lastText(), "Open: hosts with: " + program + "?");
    EXPECT_TRUE(fakes.launcher.started.empty()) << "run as a program";
    EXPECT_EQ(fakes.launcher.opened, QStringList{program});
}

// A shortcut let go near a container's edge stays wholly inside: its icon clear of the left
// border, its caption clear of the right one.
TEST_F(RealMouse, AShortcutDroppedNearAnEdgeKeepsIconAndCaptionInside)
{
    const int from = container(600, 600), to = container(4200, 600);
    const int x = addFile("/etc/hosts", &inner(from), 300, 300);
    const int y = addFile("/tmp/annual report.txt", &inner(from), 300, 1300);
    show();
    const double lead = icon(x).Width() + 50;
    ASSERT_LT(link(y).Width() + lead, 2800);
    const struct {
        int shortcut;
        double dropX;
        double left; // -1: its right edge 100 twips inside
    } cases[] = {
        {x, 60, 100 + lead},
        {y, 2000, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shortcut);
        forms::Label &label = link(c.shortcut);
        controlinput::press(label, 90, 60);
        controlinput::move(label, 90 - 450, 60, Qt::LeftButton);
        ASSERT_TRUE(dragging(label));
        pointer(label, inner(to), c.dropX, 750, QEvent::MouseMove);
        pointer(label, inner(to), c.dropX, 750, QEvent::MouseButtonRelease);
        ASSERT_EQ(label.Container(), &inner(to));
        if (c.left >= 0) {
            EXPECT_EQ(label.Left(), c.left);
        } else {
            EXPECT_EQ(label.Left() + label.Width(), 3000 - 100);
        }
        EXPECT_EQ(icon(c.shortcut).Left(), label.Left() - lead);
        EXPECT_EQ(label.Top(), 750 - 60);
    }
}

// Ctrl+F after a press inside a container makes the shortcut there, at the press point, kept
// inside like a dropped one.
TEST_F(RealMouse, CtrlFAfterAPressInAContainerPutsTheShortcutThere)
{
    const int k = container(600, 600);
    TestAccess::groupName_LostFocus(c(), k); // the new container's name is typed
    show();
    fakes.dialogs.file = "/tmp/annual report.txt";
    const struct {
        QPointF press;
        bool nearRight;
    } cases[] = {{{600, 795}, false}, {{2955, 1500}, true}}; // whole pixels
    for (const auto &c : cases) {
        SCOPED_TRACE(c.press.x());
        controlinput::click(inner(k), c.press.x(), c.press.y());
        // The key goes where the window system sends it: to the widget with the focus.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : main->widget(), Qt::Key_F, Qt::ControlModifier);
        const int n = records.LinkCount - 1;
        ASSERT_GE(n, 0);
        forms::Label &label = link(n);
        EXPECT_EQ(label.Container(), &inner(k));
        EXPECT_EQ(icon(n).Container(), &inner(k));
        EXPECT_EQ(label.Top(), c.press.y());
        if (c.nearRight) {
            EXPECT_EQ(label.Left() + label.Width(), 3000 - 100);
        } else {
            EXPECT_EQ(label.Left(), c.press.x());
        }
        EXPECT_EQ(icon(n).Left(), label.Left() - icon(n).Width() - 50);
    }
}

} // namespace
