#include "app/Workspace.h"
#include "app/frmMain.h"
#include "platform/forms/Twips.h"
#include "support/Openbox.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

using testing_support::pointerTo;
using testing_support::xdotool;

// Another program's window that notes the presses it gets.
class Other : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

// Under openbox: a click without a move on the workspace's bottom edge leaves the window
// manager in no resize (the window keeps its height, the next click reaches another window);
// a press, a move and a release resize the window.
TEST(FrameX11, AClickOnTheEdgeResizesNothingAndADragResizes)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1200, 1000}));

    Other other;
    other.setGeometry(100, 700, 600, 250);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, kLoadedMachineMs));

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    const QRect before = main.widget()->geometry();
    // The frame's margin along the bottom: the window's own surface below the workspace surface.
    const QPoint edge(before.center().x(), before.bottom() - 1);

    // Another program is active: its window takes the clicks it gets.
    const QPoint elsewhere(300, 850);
    ASSERT_TRUE(pointerTo(elsewhere));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(waitFor([&] { return other.presses == 1; }, kLoadedMachineMs));

    ASSERT_TRUE(pointerTo(edge));
    ASSERT_TRUE(xdotool({"click", "1"}));
    ASSERT_TRUE(pointerTo(elsewhere));
    ASSERT_TRUE(xdotool({"click", "1"}));
    EXPECT_TRUE(waitFor([&] { return other.presses == 2; }, kLoadedMachineMs))
        << "the window manager kept the pointer";
    EXPECT_EQ(main.widget()->geometry(), before);

    // Each step of the drag reaches the program before the next: the window manager takes
    // over from where the pointer is when the program hands the drag on.
    ASSERT_TRUE(pointerTo(edge));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    for (int dy : {5, 20, 40, 60}) {
        ASSERT_TRUE(pointerTo(edge + QPoint(0, dy)));
        QTest::qWait(100);
    }
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(
        waitFor([&] { return main.widget()->height() >= before.height() + 40; }, kLoadedMachineMs))
        << main.widget()->height() << " from " << before.height();
    main.Unload();
}

// A quick drag of the bottom-right corner, the pointer gone on before the program hands the drag
// to the window manager: the window ends where the corner was released, not short of it by the
// way the pointer had come meanwhile.
TEST(FrameX11, AFastCornerDragEndsWhereTheCornerIsReleased)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1200, 1000}));

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    const QRect before = main.widget()->geometry();
    // On the frame's margin, inside the window's rounded corner.
    const QPoint corner(before.x() + before.width() - 3, before.y() + before.height() - 3);
    const QPoint by(250, 200);
    ASSERT_TRUE(pointerTo(corner));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    for (const QPoint step : {QPoint(20, 20), QPoint(80, 80), QPoint(150, 150), QPoint(200, 170)})
        ASSERT_TRUE(pointerTo(corner + step));
    // The hand slows down for the last bit: the window manager has the drag by then.
    QTest::qWait(300);
    ASSERT_TRUE(pointerTo(corner + by));
    QTest::qWait(300);
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    const QSize wanted = before.size() + QSize(by.x(), by.y());
    EXPECT_TRUE(waitFor([&] { return main.widget()->size() == wanted; }, kLoadedMachineMs))
        << main.widget()->width() << "x" << main.widget()->height() << " for " << wanted.width()
        << "x" << wanted.height();
    // The surface follows the frame.
    QTest::qWait(500);
    EXPECT_EQ(main.widget()->size(), wanted);
    EXPECT_EQ(main.Width(), wanted.width() * forms::twipsPerPixelX());
    EXPECT_EQ(main.picBack.Width(), main.Width() - 100);
    EXPECT_EQ(main.picBack.Height(), main.Height() - 100);
    main.Unload();
}
