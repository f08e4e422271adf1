#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <cmath>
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget(), testing_support::kLoadedMachineMs));
    const QPoint inside = label.mapToGlobal(QPoint(10, 10));
    QCursor::setPos(inside);
    QTest::qWait(50);
    QCursor::setPos(inside + QPoint(5, 5));
    QElapsedTimer t;
    t.start();
    while (moves == 0 && t.elapsed() < testing_support::kLoadedMachineMs)
        QTest::qWait(20);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(buttons, 0);
}

// A real click on a label, drawn by its holder, reaches the label and not the picture box it
// lies on; one beside the label reaches the box.
TEST(HoverX11, ARealClickOnALabelReachesTheLabel)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    forms::Form form("frmClick");
    form.Move(1500, 1500, 6000, 4000);
    forms::PictureBox box(form, "picHolder");
    box.Move(300, 300, 4500, 3000);
    forms::Label label(box, "lblClick");
    label.Move(600, 600, 1500, 450);
    QStringList seen;
    label.events.MouseDown = [&](int b, int, double x, double y) {
        seen << QStringLiteral("label down %1 %2,%3")
                    .arg(b)
                    .arg(std::lround(x / forms::twipsPerPixelX()))
                    .arg(std::lround(y / forms::twipsPerPixelY()));
    };
    label.events.Click = [&] { seen << QStringLiteral("label click"); };
    box.events.Click = [&] { seen << QStringLiteral("box click"); };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget(), testing_support::kLoadedMachineMs));
    const auto clickAt = [&](QPoint global) {
        return testing_support::pointerTo(global) && testing_support::xdotool({"click", "1"});
    };
    ASSERT_TRUE(clickAt(label.mapToGlobal(QPoint(7, 5))));
    QElapsedTimer t;
    t.start();
    while (seen.size() < 2 && t.elapsed() < testing_support::kLoadedMachineMs)
        QTest::qWait(20);
    EXPECT_EQ(seen, QStringList({"label down 1 7,5", "label click"}));
    seen.clear();
    ASSERT_TRUE(clickAt(label.mapToGlobal(QPoint(-10, -10))));
    t.restart();
    while (seen.isEmpty() && t.elapsed() < testing_support::kLoadedMachineMs)
        QTest::qWait(20);
    EXPECT_EQ(seen, QStringList({"box click"}));
}
