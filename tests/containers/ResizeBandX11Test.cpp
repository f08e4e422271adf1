/*
 * Checks on a live X display under openbox that dragging a container's right edge shows the resize
 * band as an outline and leaves the container visible inside it. It makes one container, paints
 * its inner area a known green and waits until that green is on screen. It then drags from the rim
 * between the inner area and the body's right edge with xdotool, polling ResizeActive and
 * ResizeBand. Single screen pixels are sampled to check that the middle is still green and that
 * the band's right side is drawn. A release must end the resize.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "platform/forms/Colors.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

using testing_support::pointerTo;
using testing_support::xdotool;

// The colour the screen shows at a point.
QColor screenAt(QPoint p)
{
    // Window id 0 is the root window, so this reads what is actually on screen at p; a failed grab
    // gives an invalid QColor, which equals no real colour, so a waitFor on it just keeps polling.
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage();
    return shot.isNull() ? QColor() : QColor(shot.pixel(0, 0));
}

} // namespace

// On an X server without a compositor: while a container is resized by its right edge, its
// band shows as an outline, and the container stays in sight inside it.
TEST(ResizeBandX11, TheBandIsAnOutlineOverTheContainer)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1200, 1000}));

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    containers::Containers &c = ws.containers();
    ws.state().LastClickX = 600;
    ws.state().LastClickY = 400;
    c.mnuNew_Click();
    const int n = ws.records().ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, n);
    const QColor inside(0, 200, 0);
    c.setColors(n, forms::fromQColor(inside), c.records()[n].ForeColor);
    // The colour must be on screen before the drag, so that the later check on the middle compares
    // against pixels that were really painted and not against a screen still catching up.
    ASSERT_TRUE(waitFor(
        [&] {
            return screenAt(c.grpBorder[n].widget()->mapToGlobal(
                       c.grpBorder[n].widget()->rect().center())) == inside;
        },
        kLoadedMachineMs));

    // The body's edge to the right of its inner area.
    const QWidget *body = c.Group[n].widget();
    const QWidget *inner = c.grpBorder[n].widget();
    const int innerRight = inner->mapToGlobal(QPoint(inner->width() - 1, 0)).x();
    const int bodyRight = body->mapToGlobal(QPoint(body->width() - 1, 0)).x();
    // The x is halfway across the rim, from the first column right of the inner area to the body's
    // last column: with innerRight 400 and bodyRight 404 it is (401 + 404) / 2 = 402. The y is the
    // body's vertical centre.
    const QPoint edge((innerRight + 1 + bodyRight) / 2,
                      body->mapToGlobal(body->rect().center()).y());
    // A motion onto the edge before the press, as in a hover, lets the body pick its resize zone;
    // the press alone would start nothing.
    ASSERT_TRUE(pointerTo(edge - QPoint(3, 0)));
    ASSERT_TRUE(pointerTo(edge));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    // The drag goes in two steps, and the wait below asks for the band's right side at 50 or more
    // past the edge, which only the second step of 60 reaches.
    ASSERT_TRUE(pointerTo(edge + QPoint(40, 0)));
    ASSERT_TRUE(pointerTo(edge + QPoint(60, 0)));
    ASSERT_TRUE(waitFor([&] { return c.ResizeActive && c.ResizeBand.right() >= edge.x() + 50; },
                        kLoadedMachineMs));
    const QPoint middle = inner->mapToGlobal(inner->rect().center());
    // If the band were filled over the container, the inner area's centre would no longer show the
    // green.
    EXPECT_TRUE(waitFor([&] { return screenAt(middle) == inside; }, kLoadedMachineMs))
        << "the band covers the container: " << screenAt(middle).name().toStdString();
    // A drawn outline makes the band's right side differ in colour from the pixel 6 to its right.
    const QPoint outline(c.ResizeBand.right(), c.ResizeBand.center().y());
    EXPECT_TRUE(waitFor([&] { return screenAt(outline) != screenAt(outline + QPoint(6, 0)); },
                        kLoadedMachineMs))
        << "no outline drawn";
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([&] { return !c.ResizeActive; }, kLoadedMachineMs));
    main.Unload();
}
