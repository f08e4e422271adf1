#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "appearance/Appearance.h"
#include "appearance/frmToolbar.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "support/XdoTool.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

bool xrandr(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xrandr"), arguments) == 0;
}

// The X server's one screen divided into monitors, and made smaller, for one test; afterwards it
// is one monitor of its first size again. Monitors last only while a client stays connected
// (the server resets when the last one leaves): the test's own connection keeps them.
class Monitors {
public:
    Monitors() : m_size(QGuiApplication::primaryScreen()->virtualSize()) {}
    ~Monitors() { restore(); }
    // The one monitor of the whole screen, at its first size.
    bool restore()
    {
        bool ok = true;
        for (const QString &name : std::exchange(m_made, {}))
            ok = xrandr({"--delmonitor", name}) && ok;
        if (std::exchange(m_resized, false)) {
            ok = xrandr({"--output", "screen", "--mode", sizeName(m_size), "--fb",
                         sizeName(m_size)}) &&
                 ok;
            xrandr({"--delmode", "screen", "smaller"});
            xrandr({"--rmmode", "smaller"});
        }
        return ok;
    }
    // A monitor of `output` ("none" for a monitor of no output) covering r, in pixels.
    bool add(const QString &name, const QRect &r, const QString &output)
    {
        const QString geometry = QStringLiteral("%1/170x%2/270+%3+%4")
                                     .arg(r.width())
                                     .arg(r.height())
                                     .arg(r.x())
                                     .arg(r.y());
        if (!xrandr({"--setmonitor", name, geometry, output})) return false;
        m_made << name;
        return true;
    }
    bool remove(const QString &name)
    {
        m_made.removeAll(name);
        return xrandr({"--delmonitor", name});
    }
    // The screen's mode and size made smaller, as when the resolution is lowered.
    bool shrinkTo(QSize size)
    {
        const QString w = QString::number(size.width()), h = QString::number(size.height());
        m_resized = xrandr({"--newmode", "smaller", "0", w, "0", "0", "0", h, "0", "0", "0"}) &&
                    xrandr({"--addmode", "screen", "smaller"});
        return m_resized &&
               xrandr({"--output", "screen", "--mode", "smaller", "--fb", sizeName(size)});
    }

private:
    static QString sizeName(QSize s)
    {
        return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    }
    QSize m_size;
    QStringList m_made;
    bool m_resized = false;
};

QList<QRect> screenRects()
{
    QList<QRect> rects;
    for (const QScreen *s : QGuiApplication::screens())
        rects << s->geometry();
    std::sort(rects.begin(), rects.end(),
              [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    return rects;
}

bool screensAre(const QList<QRect> &expected)
{
    return waitFor([&] { return screenRects() == expected; }, kLoadedMachineMs);
}

// Whether the user can reach a window where the X server shows it: nine tenths of it on the
// screens, or a strip of it at a side of a screen beyond which no screen lies (docked).
bool reachable(const QWidget *w)
{
    const QRect g = w->geometry();
    const double area = double(g.width()) * g.height();
    double shown = 0;
    QRect part;
    for (const QRect &s : screenRects()) {
        const QRect on = g & s;
        shown += double(on.width()) * on.height();
        if (!on.isEmpty()) part = on;
    }
    if (shown >= 0.9 * area) return true;
    if (shown != double(part.width()) * part.height()) return false; // shown on two screens
    const bool strip = (part.height() == g.height() && part.width() >= 2) ||
                       (part.width() == g.width() && part.height() >= 2);
    if (!strip) return false;
    // What is not shown lies beyond the desktop, not on another screen.
    for (const QRect &s : screenRects())
        if (!(g & s).isEmpty() && (g & s) != part) return false;
    return true;
}

std::string where(const QWidget *w)
{
    const QRect g = w->geometry();
    return QStringLiteral("at %1,%2 %3x%4")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .toStdString();
}

} // namespace

// Two monitors side by side: the workspace docks at the left of the left one and the right of
// the right one, never at the edge they share. Then the right monitor goes, and later the screen
// is made smaller, while the workspace, a detached container and the floating toolbar are shown
// and docked: each is within reach afterwards, docked windows at their edge.
TEST(ScreensX11, WindowsDockAtOuterEdgesAndStayWithinReachWhenScreensChange)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (screenRects() != QList<QRect>{QRect(0, 0, 1280, 1024)})
        GTEST_SKIP() << "needs one screen of 1280 x 1024";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(testing_support::xdotool({"mousemove", "600", "1010"}));
    // Another program in front: a detached window out of use docks at the edge it touches.
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.setGeometry(100, 600, 200, 150);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, kLoadedMachineMs));
    Monitors monitors;
    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    ws.options().set(workspace::Option::AnimateDock, false);
    const double tx = forms::twipsPerPixelX();
    const double W = 6000, H = 4000, strip = 40;
    main.Move(1500, 1500, W, H);

    // A click on the workspace's empty surface shows the floating toolbar.
    ws.options().set(workspace::Option::AddNewToolbar, true);
    const QPoint surface = main.picBack.widget()->mapToGlobal(QPoint(200, 133));
    ASSERT_TRUE(testing_support::xdotool(
        {"mousemove", QString::number(surface.x()), QString::number(surface.y()), "click", "1"}));
    ASSERT_TRUE(waitFor(
        [&] {
            const appearance::frmToolbar *t = TestAccess::floatingToolbar(ws.appearance());
            return t && t->Loaded();
        },
        kLoadedMachineMs));
    appearance::frmToolbar *toolbar = TestAccess::floatingToolbar(ws.appearance());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(toolbar->widget(), kLoadedMachineMs));
    // Dragged away from where it showed, it stays open.
    toolbar->Move(300 * tx, 800 * tx);
    ASSERT_TRUE(testing_support::xdotool({"mousemove", "600", "1010"}));

    ASSERT_TRUE(monitors.add("left", {0, 0, 640, 1024}, "screen"));
    ASSERT_TRUE(monitors.add("right", {640, 0, 640, 1024}, "none"));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}, {640, 0, 640, 1024}})) << screenRects().size();

    struct Case {
        const char *what;
        double left;
        bool docks;
        double dockedLeft;
    } cases[] = {
        {"over the left side of the left monitor", -100, true, strip - W},
        {"across the shared edge, mostly on the left", 640 * tx - W + 1500, false, 0},
        {"across the shared edge, mostly on the right", 640 * tx - 1500, false, 0},
        {"over the right side of the right monitor", 1280 * tx - W + 200, true, 1280 * tx - strip},
    };
    for (const Case &c : cases) {
        main.Move(c.left, 1500);
        main.DockMe(false);
        const double expected = c.docks ? c.dockedLeft : c.left;
        EXPECT_EQ(main.Left(), expected) << c.what;
        EXPECT_EQ(main.IsWindowDocked(main), c.docks) << c.what;
        EXPECT_TRUE(waitFor(
            [&] { return main.widget()->geometry().left() == forms::twipsToPixelsX(expected); },
            kLoadedMachineMs))
            << c.what << " " << where(main.widget());
    }
    // The workspace stays docked at the right of the right monitor.
    ASSERT_EQ(main.Left(), 1280 * tx - strip);

    containers::Containers &c = ws.containers();
    ws.state().LastClickX = 600;
    ws.state().LastClickY = 400;
    c.mnuNew_Click();
    const int n = ws.records().ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, n);
    c.DetachContainer(n, static_cast<qint32>(700 * tx), 3000);
    containers::frmContainer *detached = c.detachedWindow(n);
    ASSERT_NE(detached, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detached->widget(), kLoadedMachineMs));
    // Over the right side of the right monitor, it docks there once out of use.
    detached->Move(1280 * tx - 1500, 3000);
    sys::services().windows->forceForeground(&other);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }, kLoadedMachineMs));
    detached->TimerHide_Timer();
    ASSERT_TRUE(main.IsWindowDocked(*detached)) << detached->Left();
    const double detachedStrip = 1280 * tx - detached->Left();

    // The toolbar goes onto the right monitor.
    toolbar->Move(1000 * tx, 800 * tx);

    // The right monitor goes: each window comes onto the left one, docked ones at its right.
    ASSERT_TRUE(monitors.remove("right"));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}}));
    EXPECT_TRUE(waitFor([&] { return main.Left() == 640 * tx - strip; }, kLoadedMachineMs))
        << main.Left();
    EXPECT_EQ(main.DockWhere, ui::DockRight);
    EXPECT_EQ(detached->Left(), 640 * tx - detachedStrip);
    EXPECT_EQ(detached->DockWhere, ui::DockRight);
    for (const QWidget *w : {main.widget(), detached->widget(), toolbar->widget()})
        EXPECT_TRUE(waitFor([&] { return reachable(w); }, kLoadedMachineMs)) << where(w);
    EXPECT_TRUE(toolbar->Visible());

    // One monitor of the whole screen again, the windows docked at its right, the toolbar at its
    // bottom right; then the screen is made smaller.
    ASSERT_TRUE(monitors.remove("left"));
    ASSERT_TRUE(screensAre({{0, 0, 1280, 1024}}));
    main.Move(1280 * tx - W + 200, 1500);
    main.DockMe(false);
    ASSERT_EQ(main.Left(), 1280 * tx - strip);
    detached->Move(1280 * tx - 1500, 12000);
    detached->TimerHide_Timer();
    ASSERT_TRUE(main.IsWindowDocked(*detached)) << detached->Left();
    toolbar->Move(1200 * tx, 950 * tx);

    ASSERT_TRUE(monitors.shrinkTo({1024, 768}));
    ASSERT_TRUE(screensAre({{0, 0, 1024, 768}}));
    EXPECT_TRUE(waitFor([&] { return main.Left() == 1024 * tx - strip; }, kLoadedMachineMs))
        << main.Left();
    EXPECT_EQ(detached->Left(), 1024 * tx - detachedStrip);
    EXPECT_LE(detached->Top() + detached->Height(), 768 * tx);
    for (const QWidget *w : {main.widget(), detached->widget(), toolbar->widget()})
        EXPECT_TRUE(waitFor([&] { return reachable(w); }, kLoadedMachineMs)) << where(w);

    main.NoSave = true;
    TestAccess::AttachAllContainers(c);
    main.Unload();
    EXPECT_TRUE(monitors.restore());
    EXPECT_TRUE(screensAre({{0, 0, 1280, 1024}}));
}

namespace {

// A workspace W x H twips wide under openbox, with one container detached from it.
struct DockedPair {
    static constexpr double W = 6000, H = 4000;
    app::Workspace ws;
    containers::frmContainer *detached = nullptr;

    bool open()
    {
        if (!testing_support::showWorkspaceWindow(ws)) return false;
        ws.options().set(workspace::Option::AnimateDock, false);
        ws.main().Move(1500, 1500, W, H);
        containers::Containers &c = ws.containers();
        ws.state().LastClickX = 600;
        ws.state().LastClickY = 400;
        c.mnuNew_Click();
        const int n = ws.records().ContainerCount - 1;
        TestAccess::groupName_LostFocus(c, n);
        c.DetachContainer(n, 3000, 3000);
        detached = c.detachedWindow(n);
        return detached && QTest::qWaitForWindowExposed(detached->widget());
    }
    // Both windows docked at the right edge x (twips) of the screen they are on.
    bool dockRightAt(double x)
    {
        app::frmMain &main = ws.main();
        main.Move(x - W + 200, 1500);
        main.DockMe(false);
        detached->Move(x - ui::kWideStrip, 9000);
        return main.Left() == x - ui::kNarrowStrip && main.IsWindowDocked(*detached);
    }
    // Where the X server shows both: mostly beyond the right edge x (pixels), a strip of each
    // on the screen.
    bool shownDockedRightAt(int x)
    {
        for (const QWidget *w : {ws.main().widget(), detached->widget()}) {
            const QRect g = w->geometry();
            if (!reachable(w) || g.left() >= x || g.left() + g.width() / 2 < x) return false;
        }
        return true;
    }
    ~DockedPair()
    {
        ws.main().NoSave = true;
        TestAccess::AttachAllContainers(ws.containers());
        ws.main().Unload();
    }
};

} // namespace

// The workspace and a detached container docked at the right of the right monitor: when that
// monitor goes, both dock again at the right of the one left, whatever the window manager did
// with them meanwhile, and the X server shows them docked there.
TEST(ScreensX11, DockedWindowsDockAgainWhenTheirMonitorGoes)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (screenRects() != QList<QRect>{QRect(0, 0, 1280, 1024)})
        GTEST_SKIP() << "needs one screen of 1280 x 1024";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(testing_support::xdotool({"mousemove", "300", "1010"}));
    Monitors monitors;
    DockedPair pair;
    ASSERT_TRUE(pair.open());
    app::frmMain &main = pair.ws.main();
    const double tx = forms::twipsPerPixelX();
    ASSERT_TRUE(monitors.add("left", {0, 0, 640, 1024}, "screen"));
    ASSERT_TRUE(monitors.add("right", {640, 0, 640, 1024}, "none"));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}, {640, 0, 640, 1024}}));
    ASSERT_TRUE(pair.dockRightAt(1280 * tx));
    ASSERT_TRUE(waitFor([&] { return pair.shownDockedRightAt(1280); }, 30000))
        << where(main.widget()) << " " << where(pair.detached->widget());

    // The window manager moves the windows wholly onto the monitor left before the program,
    // busy meanwhile, hears that the other went; the program's own moves are answered by then.
    ASSERT_TRUE(waitFor(
        [&] {
            return !main.awaitingPlacementAnswer() && !pair.detached->awaitingPlacementAnswer();
        },
        30000));
    ASSERT_TRUE(monitors.remove("right"));
    for (const QWidget *w : {main.widget(), pair.detached->widget()})
        ASSERT_TRUE(
            testing_support::xdotool({"windowmove", "--sync", QString::number(w->winId()),
                                      QString::number(640 - w->width()), QString::number(w->y())}));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}}));
    EXPECT_TRUE(waitFor([&] { return main.Left() == 640 * tx - ui::kNarrowStrip; }, 30000))
        << main.Left();
    EXPECT_EQ(main.DockWhere, ui::DockRight);
    EXPECT_EQ(pair.detached->Left(), 640 * tx - ui::kWideStrip);
    EXPECT_EQ(pair.detached->DockWhere, ui::DockRight);
    EXPECT_TRUE(waitFor([&] { return pair.shownDockedRightAt(640); }, 30000))
        << where(main.widget()) << " " << where(pair.detached->widget());
    EXPECT_TRUE(monitors.restore());
    EXPECT_TRUE(screensAre({{0, 0, 1280, 1024}}));
}

// Docked at the right of the only monitor, the workspace and a detached container stand across
// the middle of the desktop once a monitor is added at that side: they dock at its right.
TEST(ScreensX11, DockedWindowsMoveToTheOuterEdgeWhenAMonitorComesBesideThem)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (screenRects() != QList<QRect>{QRect(0, 0, 1280, 1024)})
        GTEST_SKIP() << "needs one screen of 1280 x 1024";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(testing_support::xdotool({"mousemove", "300", "1010"}));
    Monitors monitors;
    DockedPair pair;
    ASSERT_TRUE(pair.open());
    app::frmMain &main = pair.ws.main();
    const double tx = forms::twipsPerPixelX();
    ASSERT_TRUE(monitors.add("left", {0, 0, 640, 1024}, "screen"));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}}));
    ASSERT_TRUE(pair.dockRightAt(640 * tx));
    ASSERT_TRUE(waitFor([&] { return pair.shownDockedRightAt(640); }, 30000))
        << where(main.widget()) << " " << where(pair.detached->widget());

    ASSERT_TRUE(monitors.add("right", {640, 0, 640, 1024}, "none"));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}, {640, 0, 640, 1024}}));
    EXPECT_TRUE(waitFor([&] { return main.Left() == 1280 * tx - ui::kNarrowStrip; }, 30000))
        << main.Left();
    EXPECT_TRUE(main.IsWindowDocked(main));
    EXPECT_EQ(pair.detached->Left(), 1280 * tx - ui::kWideStrip);
    EXPECT_TRUE(main.IsWindowDocked(*pair.detached));
    EXPECT_TRUE(waitFor([&] { return pair.shownDockedRightAt(1280); }, 30000))
        << where(main.widget()) << " " << where(pair.detached->widget());
    EXPECT_TRUE(monitors.restore());
    EXPECT_TRUE(screensAre({{0, 0, 1280, 1024}}));
}

// With the pointer on the other monitor, a message box opens centred on the primary one.
TEST(ScreensX11, MessageBoxesOpenCentredOnThePrimaryMonitor)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    if (screenRects() != QList<QRect>{QRect(0, 0, 1280, 1024)})
        GTEST_SKIP() << "needs one screen of 1280 x 1024";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    Monitors monitors;
    ASSERT_TRUE(monitors.add("left", {0, 0, 640, 1024}, "screen"));
    ASSERT_TRUE(monitors.add("right", {640, 0, 640, 1024}, "none"));
    ASSERT_TRUE(screensAre({{0, 0, 640, 1024}, {640, 0, 640, 1024}}));
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const QPoint elsewhere = primary.left() == 0 ? QPoint(960, 500) : QPoint(320, 500);
    ASSERT_TRUE(testing_support::xdotool(
        {"mousemove", QString::number(elsewhere.x()), QString::number(elsewhere.y())}));
    ASSERT_TRUE(waitFor([&] { return QCursor::pos() == elsewhere; }, 30000));

    std::optional<QRect> shownAt;
    QTimer poll;
    QElapsedTimer started;
    started.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->windowHandle() && box->windowHandle()->isExposed()) {
            shownAt = box->frameGeometry();
            box->accept();
        } else if (started.elapsed() > 30000 && box) {
            box->reject();
        }
    });
    poll.start(50);
    sys::MsgBox(QStringLiteral("Workspace Saved"), sys::vbInformation | sys::vbSystemModal);
    ASSERT_TRUE(shownAt.has_value()) << "no box came up";
    // The window manager's frame comes around the box after it is placed.
    EXPECT_LE((shownAt->center() - primary.center()).manhattanLength(), 60)
        << shownAt->x() << "," << shownAt->y() << " " << shownAt->width() << "x"
        << shownAt->height();
    EXPECT_TRUE(monitors.restore());
    EXPECT_TRUE(screensAre({{0, 0, 1280, 1024}}));
}
