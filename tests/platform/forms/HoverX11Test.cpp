#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

// On a real X server a pointer that merely hovers over a control raises its MouseMove, with
// no button: docking, tooltips and hover feedback all rely on it.
TEST(HoverX11, HoveringRaisesMouseMoveWithoutAButton)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    forms::Form form("frmHover");
    form.Move(1500, 1500, 6000, 4000);
    forms::Label label(form, "lblHover");
    label.Move(600, 600, 3000, 1500);
    int moves = 0, buttons = -1;
    label.events.MouseMove = [&](int b, int, double, double) {
        ++moves;
        buttons = b;
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    const QPoint inside = label.mapToGlobal(QPoint(10, 10));
    QCursor::setPos(inside);
    QTest::qWait(50);
    QCursor::setPos(inside + QPoint(5, 5));
    QElapsedTimer t;
    t.start();
    while (moves == 0 && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(buttons, 0);
}
