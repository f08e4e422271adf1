#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "platform/forms/Twips.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/WorkspaceX11Test.h"
#include "support/X11Person.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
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

namespace {

// Double-clicks the caption bar of the workspace where it shows now; whether the window reached
// the wanted state.
bool doubleClickCaption(app::frmMain &main, int wanted)
{
    const QWidget *bar = main.picMoveMe.widget();
    if (!pointerTo(bar->mapToGlobal(QPoint(20, bar->height() / 2)))) return false;
    if (!xdotool({"click", "--repeat", "2", "--delay", "80", "1"})) return false;
    return waitFor([&] { return main.WindowState() == wanted; }, 30000);
}

// The value line after the key in a settings file, trimmed.
QString settingOf(const QString &file, const QString &key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(no file)");
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    const qsizetype at = lines.indexOf(key);
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1].trimmed() : QStringLiteral("(none)");
}

// The exit save into a fresh data folder: [WindowState], [X], [Y], [W], [H] as written.
QString exitSaveBounds(app::Workspace &ws)
{
    QTemporaryDir data;
    if (!data.isValid()) return QStringLiteral("(no folder)");
    ws.state().DataPath = data.path();
    ws.main().NoSave = false;
    ws.main().SaveDesktop(false, true);
    ws.main().NoSave = true;
    const QString file = QDir(data.path()).filePath(QStringLiteral("Quillfern.ini"));
    QStringList values;
    for (const char *key : {"[WindowState]", "[X]", "[Y]", "[W]", "[H]"})
        values << settingOf(file, QString::fromLatin1(key));
    return values.join(u' ');
}

} // namespace

// Under openbox: maximised and restored by double-clicks on its caption, the workspace is back
// at its size with its frame laid out for it (the caption and the dock button inside the
// window, the right edge resizing it), and the exit save writes the restored bounds.
TEST(FrameX11, MaximisedAndRestoredTheFrameFitsTheWindowAgain)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1200, 1000}));

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    const QRect before = main.widget()->geometry();

    ASSERT_TRUE(doubleClickCaption(main, forms::vbMaximized));
    ASSERT_TRUE(waitFor([&] { return main.widget()->width() > before.width() + 100; }, 30000));
    EXPECT_GT(main.Width(), 10065);
    ASSERT_TRUE(doubleClickCaption(main, forms::vbNormal));
    ASSERT_TRUE(waitFor([&] { return main.widget()->geometry() == before; }, 30000))
        << main.widget()->width() << "x" << main.widget()->height();
    QTest::qWait(1500); // late answers of the window manager change nothing
    EXPECT_EQ(main.widget()->geometry(), before);
    EXPECT_EQ(main.Left(), 1500);
    EXPECT_EQ(main.Top(), 1500);
    EXPECT_EQ(main.Width(), 10065);
    EXPECT_EQ(main.Height(), 5265);
    EXPECT_EQ(main.picBack.Width(), main.Width() - 100);
    EXPECT_EQ(main.lblCaption.Width(), main.picMoveMe.Width());
    for (const forms::Control *c : {static_cast<const forms::Control *>(&main.PicDock),
                                    static_cast<const forms::Control *>(&main.lblCaption)}) {
        const QRect shown(c->mapToGlobal(QPoint(0, 0)), c->pixelRect().size());
        EXPECT_TRUE(before.contains(shown)) << c->Name().toStdString();
    }

    // The right edge sizes the window again.
    const QPoint edge(before.right() - 2, before.center().y());
    ASSERT_TRUE(pointerTo(edge));
    ASSERT_TRUE(xdotool({"mousedown", "1"}));
    for (int dx : {5, 20, 40, 60}) {
        ASSERT_TRUE(pointerTo(edge + QPoint(dx, 0)));
        QTest::qWait(100);
    }
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(waitFor([&] { return main.widget()->width() >= before.width() + 40; }, 30000))
        << main.widget()->width() << " from " << before.width();
    ASSERT_TRUE(waitFor([&] { return main.Width() == main.widget()->width() * 15.0; }, 30000));

    const QString width = QString::number(main.widget()->width() * 15);
    EXPECT_EQ(exitSaveBounds(ws).toStdString(), ("0 1500 1500 " + width + " 5265").toStdString());
    main.Unload();
}

// Under openbox: the exit save of a maximised workspace writes its state and the bounds it is
// restored to.
TEST(FrameX11, TheExitSaveOfAMaximisedWindowWritesItsRestoredBounds)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(pointerTo({1200, 1000}));

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    const QRect before = main.widget()->geometry();
    ASSERT_TRUE(doubleClickCaption(main, forms::vbMaximized));
    ASSERT_TRUE(waitFor([&] { return main.widget()->width() > before.width() + 100; }, 30000));
    EXPECT_EQ(exitSaveBounds(ws).toStdString(), "2 1500 1500 10065 5265");
    main.Unload();
}

namespace {
class AfterAMoveX11 : public WorkspaceX11Test {};

// A drag of the left button from a point by an offset: slowly, the window manager taking over
// on the way, or in one jump released at once, before it can take the pointer.
bool dragFrom(QPoint grip, QPoint by, bool quick)
{
    if (!pointerTo(grip) || !xdotool({"mousedown", "1"})) return false;
    if (quick) {
        if (!xdotool(
                {"mousemove_relative", "--", QString::number(by.x()), QString::number(by.y())}))
            return false;
    } else {
        for (int i = 1; i <= 3; ++i) {
            if (!pointerTo(grip + by * i / 3)) return false;
            QTest::qWait(100);
        }
    }
    return xdotool({"mouseup", "1"});
}
} // namespace

// Under openbox: once a move that the program handed to the window manager ends (the workspace
// dragged by its caption, a detached container by its title), the next click and right click
// reach what they press, whether the window manager had the release or the button went up
// before it took the pointer (it then takes no more of the pointer).
TEST_F(AfterAMoveX11, TheNextClicksReachWhatTheyPress)
{
    containers::Containers &c = ws.containers();
    state.LastClickX = 600;
    state.LastClickY = 900;
    c.mnuNew_Click();
    const int k = records.ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, k);
    state.LastClickX = 6000;
    c.mnuNew_Click();
    const int d = records.ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, d);
    c.DetachContainer(d, 9000, 9000);
    containers::frmContainer *detached = c.detachedWindow(d);
    ASSERT_NE(detached, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detached->widget()));

    // What a right click on the container's title shows before any move.
    ASSERT_TRUE(testing_support::clickAt(testing_support::screenAt(c.lblName[k], 200, 100), 3));
    ASSERT_TRUE(waitFor([&] { return !fakes.popupMenus.popups.empty(); }, 30000));
    const QString containerMenu = fakes.popupMenus.popups.back().menu;
    fakes.popupMenus.popups.clear();

    struct Case {
        const char *what;
        const forms::Control *grip;
        QWidget *window;
        bool quick;
    };
    const Case cases[] = {
        {"the workspace by its caption, slowly", &main->lblCaption, main->widget(), false},
        {"the workspace by its caption, quickly", &main->lblCaption, main->widget(), true},
        {"a detached container by its title, slowly", &detached->lblName, detached->widget(),
         false},
        {"a detached container by its title, quickly", &detached->lblName, detached->widget(),
         true},
    };
    for (const Case &m : cases) {
        SCOPED_TRACE(m.what);
        const QPoint from = m.window->geometry().topLeft();
        ASSERT_TRUE(dragFrom(testing_support::screenAt(*m.grip, 150, 100), {40, 30}, m.quick));
        if (!m.quick) {
            ASSERT_TRUE(waitFor(
                [&] { return m.window->geometry().topLeft() == from + QPoint(40, 30); }, 30000))
                << "not moved by the window manager";
        }
        QTest::qWait(300);
        const QPoint movedTo = m.window->geometry().topLeft();

        // A click folds the container on the workspace.
        ASSERT_TRUE(
            testing_support::clickAt(testing_support::screenAt(c.foldButtons()[k], 100, 100)));
        EXPECT_TRUE(waitFor([&] { return c.unfoldButtons()[k].Visible(); }, 30000)) << "not folded";
        c.chkUnfold_MouseDown(k, 1, 0, 1, 1);
        // A right click on its title shows its menu.
        ASSERT_TRUE(testing_support::clickAt(testing_support::screenAt(c.lblName[k], 200, 100), 3));
        EXPECT_TRUE(waitFor([&] { return !fakes.popupMenus.popups.empty(); }, 30000));
        if (!fakes.popupMenus.popups.empty()) {
            EXPECT_EQ(fakes.popupMenus.popups.front().menu, containerMenu);
        }
        fakes.popupMenus.popups.clear();
        // The window stayed where the drag left it.
        EXPECT_EQ(m.window->geometry().topLeft(), movedTo);
    }
    main->NoSave = true;
    main->Unload();
}

// Under openbox: with the workspace docked at the left edge, a detached container dragged by
// its title and let go before the window manager took the pointer leaves the pointer free: the
// next hover over the workspace's strip brings the workspace out.
TEST_F(AfterAMoveX11, AfterAQuickDragTheDockedStripTakesTheHover)
{
    containers::Containers &c = ws.containers();
    state.LastClickX = 6000;
    state.LastClickY = 900;
    c.mnuNew_Click();
    const int d = records.ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, d);
    c.DetachContainer(d, 9000, 9000);
    containers::frmContainer *detached = c.detachedWindow(d);
    ASSERT_NE(detached, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detached->widget()));
    main->Move(-100, 1500, 10065, 5265);
    ASSERT_TRUE(main->DockMe(false));
    ASSERT_TRUE(waitFor([&] { return main->widget()->geometry().right() < 100; }, 30000));
    const QPoint strip(1, main->widget()->geometry().center().y());
    ASSERT_FALSE(main->ShowTimerArmed);

    ASSERT_TRUE(dragFrom(testing_support::screenAt(detached->lblName, 150, 100), {40, 30}, true));
    QTest::qWait(300);
    ASSERT_TRUE(pointerTo(strip));
    ASSERT_TRUE(pointerTo(strip + QPoint(0, 10)));
    EXPECT_TRUE(waitFor([&] { return main->ShowTimerArmed; }, 30000)) << "the hover was lost";
    const QWidget *under = QApplication::widgetAt(strip + QPoint(0, 10));
    EXPECT_FALSE(under && under->window() == detached->widget())
        << "the detached window followed the pointer";
    main->NoSave = true;
    main->Unload();
}
