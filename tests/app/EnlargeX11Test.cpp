/*
 * Checks on a real X server under openbox that content past the workspace's right edge is painted
 * whole once the window is maximized. Each test places something partly beyond the visible
 * background, maximizes through maximizeByCaption, then compares screen grabs with the expected
 * colour or image. waitFor is used throughout because painting follows the window manager's
 * resize.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "items/Pictures.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Globals.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// What lay beyond the workspace's edge shows once the window is enlarged: the window is
// maximized by a double-click on its caption, the way that enlarges it in one step.

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::pointerTo;
using testing_support::waitFor;
using testing_support::xdotool;

// Grabs the given screen rectangle from the whole desktop, in one pixel format so colours and
// images compare equal.
QImage screenRect(const QRect &r)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget's own rectangle on the screen.
QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Moves the pointer onto the caption strip, 20 pixels in and halfway down, and double-clicks
// button 1 with 80 ms between clicks; false when an xdotool step fails or the window is not
// maximized in time.
bool maximizeByCaption(app::frmMain &main)
{
    const QWidget *bar = main.picMoveMe.widget();
    if (!pointerTo(bar->mapToGlobal(QPoint(20, bar->height() / 2)))) return false;
    if (!xdotool({"click", "--repeat", "2", "--delay", "80", "1"})) return false;
    return waitFor([&] { return main.WindowState() == forms::vbMaximized; }, kLoadedMachineMs);
}

class EnlargeX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        wm = std::make_unique<testing_support::Openbox>();
        ASSERT_TRUE(wm->running()) << "openbox (Debian package) must be installed";
        // Puts the pointer at the same fixed spot before each test.
        ASSERT_TRUE(pointerTo({1270, 1010}));
        // The application path is the build's binary folder, where the second test finds
        // alarmclock.gif; TearDown clears it again.
        forms::App().setPath(qEnvironmentVariable("QUILLFERN_BIN_DIR"));
    }
    void TearDown() override { forms::App().setPath(QString()); }

    std::unique_ptr<testing_support::Openbox> wm;
};

} // namespace

// A container that the workspace's right edge cut off shows whole once the window is larger.
TEST_F(EnlargeX11, AContainerCutOffByTheEdgeShowsWholeOnceTheWindowIsLarger)
{
    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    containers::Containers &c = ws.containers();
    // A blue background, so the green of the container's inner area can only be seen where the
    // container is painted.
    main.picBack.setBackColor(forms::fromQColor(QColor(0, 0, 200)));
    // A click 1500 twips short of the background's right edge makes the new container run past
    // that edge, as the assertion below checks.
    ws.state().LastClickX = float(main.picBack.Width() - 1500);
    ws.state().LastClickY = 1500;
    c.mnuNew_Click();
    const int n = ws.records().ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, n);
    const QColor inside(0, 200, 0);
    c.setColors(n, forms::fromQColor(inside), c.records()[n].ForeColor);
    const QWidget *inner = c.grpBorder[n].widget();
    ASSERT_GT(onScreen(inner).right(), onScreen(main.picBack.widget()).right()) << "cut off";
    // 10 pixels in and 30 down from the inner area's corner, below the title row, on the part
    // already in sight; it must show green before maximizing.
    const QPoint shownPart = onScreen(inner).topLeft() + QPoint(10, 30);
    ASSERT_TRUE(waitFor(
        [&] { return screenRect(QRect(shownPart, QSize(1, 1))).pixelColor(0, 0) == inside; },
        kLoadedMachineMs));

    ASSERT_TRUE(maximizeByCaption(main));
    // Below the title row, inside the rounded corners: all of it the inner area's colour.
    EXPECT_TRUE(waitFor(
        [&] {
            // Inset 4 pixels at the sides and bottom and 30 at the top; every seventh pixel in
            // each direction is sampled.
            const QImage shown = screenRect(onScreen(inner).adjusted(4, 30, -4, -4));
            for (int y = 0; y < shown.height(); y += 7)
                for (int x = 0; x < shown.width(); x += 7)
                    if (shown.pixelColor(x, y) != inside) return false;
            return true;
        },
        kLoadedMachineMs))
        << "part of the inner area is not painted";
    main.Unload();
}

// A reminder made at a restart where the workspace's edge cuts its face off shows its whole
// face, time and date, once the window is larger: the face of one made in full sight.
TEST_F(EnlargeX11, AReminderCutOffByTheEdgeShowsItsWholeFaceOnceTheWindowIsLarger)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString image = QDir(forms::App().Path()).filePath("alarmclock.gif");
    ASSERT_TRUE(QFile::exists(image));
    QFile settings(QDir(data.path()).filePath("Quillfern.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Two reminders alike in image, date, time and note: one at 9500 twips across, past the edge,
    // the other at 1500, in full sight.
    settings.write(
        QStringLiteral("[1.05]\r\n[WindowState]\r\n 0 \r\n[X]\r\n 1500 \r\n[Y]\r\n"
                       " 1500 \r\n[W]\r\n 10065 \r\n[H]\r\n 5265 \r\n[Reminder]\r\n"
                       "[PicX]\r\n 9500 \r\n[PicY]\r\n 1500 \r\n[Date]\r\nJan-5-2040\r\n"
                       "[Time]\r\n03:05 PM\r\n[Note]\r\nCall\r\n[END Note]\r\n"
                       "[PicPath]\r\n%1\r\nTEMP\r\nTEMP\r\nTEMP\r\nTEMP\r\n[Reminder]\r\n"
                       "[PicX]\r\n 1500 \r\n[PicY]\r\n 1500 \r\n[Date]\r\nJan-5-2040\r\n"
                       "[Time]\r\n03:05 PM\r\n[Note]\r\nCall\r\n[END Note]\r\n"
                       "[PicPath]\r\n%1\r\nTEMP\r\nTEMP\r\nTEMP\r\nTEMP\r\n")
            .arg(image)
            .toUtf8());
    settings.close();

    app::Workspace ws;
    ws.state().DataPath = data.path();
    app::frmMain &main = ws.main();
    main.Load();
    main.LoadSettings();
    // Ticks of the hide timer are stopped here, and NoSave is set for the unload that ends the
    // test.
    main.TimerHide.setEnabled(false);
    main.NoSave = true;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    const items::Pictures &p = ws.pictures();
    ASSERT_EQ(ws.records().PictureCount, 2);
    const QWidget *face = p.picTemp[0].widget();
    ASSERT_GT(onScreen(face).right(), onScreen(main.picBack.widget()).right()) << "cut off";
    // The face of the reminder in full sight is the reference image.
    const QImage inSight = p.picTemp[1].Image().toImage().convertToFormat(QImage::Format_RGB32);

    ASSERT_TRUE(maximizeByCaption(main));
    // After enlarging, the cut-off reminder's stored image must match the reference pixel for
    // pixel, and then so must its grab from the screen.
    const QImage printed = p.picTemp[0].Image().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(printed, inSight) << "the face was printed only where it showed";
    EXPECT_TRUE(waitFor([&] { return screenRect(onScreen(face)) == inSight; }, kLoadedMachineMs))
        << "the face on the screen is not the printed face";
    main.Unload();
}
