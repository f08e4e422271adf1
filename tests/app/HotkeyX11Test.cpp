#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "dragdrop/Peer.h"
#include "platform/system/GlobalHotkey.h"
#include "platform/system/Guard.h"
#include "platform/system/Services.h"
#include "platform/system/X11Desktop.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool xdotoolKey(const char *keys)
{
    return xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
}

// The window manager's record of the window's state holds _NET_WM_STATE_ABOVE.
bool keptAbove(WId window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window),
                                                atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
                               nullptr);
    bool found = false;
    if (r && r->format == 32) {
        const auto *v = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            found |= v[i] == above;
    }
    std::free(r);
    return found;
}

using testing_support::Openbox;

// For failure messages: the title of the window the X server has active, and our own shown
// top-level windows with their native ids.
QString windowsShown()
{
    QProcess p;
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
    p.waitForFinished(3000);
    QString text = QStringLiteral(" active title \"%1\", ours shown:")
                       .arg(QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed());
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        text += QStringLiteral(" %1 \"%2\" %3")
                    .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle())
                    .arg(w->winId(), 0, 16);
    }
    return text;
}

} // namespace

// On a real X server: Super+S typed by another client hides the workspace that has the focus,
// and the next one brings it back.
TEST(HotkeyX11, SuperSHidesTheWorkspaceInFrontAndShowsItAgainAlsoWithCapsLock)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    app::Workspace ws;
    workspace::AppState &state = ws.state();
    app::frmMain &main = ws.main();
    main.Load();
    state.Loading = false;
    main.TimerHide.setEnabled(false);
    main.Move(3000, 3000, 10065, 5265);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
    main.widget()->activateWindow();
    ASSERT_TRUE(
        waitFor([&] { return QApplication::activeWindow() == main.widget(); }, kLoadedMachineMs));

    TestAccess::RegisterHotkeyIfEnabled(main);
    ASSERT_TRUE(sys::globalHotkey().isRegistered());

    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return !main.Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return main.Visible(); }, kLoadedMachineMs));

    // Caps Lock on does not take the hotkey away.
    main.Hide();
    ASSERT_TRUE(xdotoolKey("Caps_Lock"));
    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return main.Visible(); }, kLoadedMachineMs));
    ASSERT_TRUE(xdotoolKey("Caps_Lock"));

    main.NoSave = true;
    main.Unload();
    EXPECT_FALSE(sys::globalHotkey().isRegistered());
}

// Press 1 docks the workspace in front and hands the focus away, so that press 2 reveals it
// and press 3 docks it again: under a real window manager, which must neither see a new
// window nor focus the docked one again, and on a bare X server.
TEST(HotkeyX11, PressesOneTwoThreeAtAnEdgeDockRevealAndDockAgain)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    constexpr double W = 10065, H = 5265;
    struct Case {
        const char *what;
        bool windowManager;
        bool otherWindow; // another window was active before the workspace came forward
        double left, top, dockedLeft, dockedTop;
    };
    const Case cases[] = {
        {"openbox, top, after another window", true, true, 3000, -100, 3000, 40 - H},
        {"openbox, left, after another window", true, true, -100, 1500, 40 - W, 1500},
        {"openbox, top, alone", true, false, 3000, -100, 3000, 40 - H},
        {"openbox, left, alone", true, false, -100, 1500, 40 - W, 1500},
        {"no window manager, top", false, false, 3000, -100, 3000, 40 - H},
    };
    // The pointer rests away from every window: without a window manager the focus follows it
    // once the root has it.
    ASSERT_TRUE(xdotool({"mousemove", "1270", "1010"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Openbox> wm;
        if (c.windowManager) {
            wm = std::make_unique<Openbox>();
            ASSERT_TRUE(wm->running()) << "openbox (Debian package) must be installed";
        }
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.setGeometry(700, 600, 300, 200);
        if (c.otherWindow) {
            other.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, kLoadedMachineMs));
            sys::services().windows->forceForeground(&other);
            ASSERT_TRUE(
                waitFor([&] { return QApplication::activeWindow() == &other; }, kLoadedMachineMs));
        }

        app::Workspace ws;
        app::frmMain &main = ws.main();
        main.Load();
        ws.state().Loading = false;
        main.TimerHide.setEnabled(false);
        ws.options().set(workspace::Option::AnimateDock, true);
        // The click on the docked strip below lands on the background, which would bring up
        // the floating toolbar; a window of its own, it takes the focus when it appears.
        ws.options().set(workspace::Option::AddNewToolbar, false);
        main.Move(c.left, c.top, W, H);
        main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget(), kLoadedMachineMs));
        TestAccess::ForceForeground(main, main.widget());
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); },
                            kLoadedMachineMs));
        const WId native = main.widget()->winId();
        TestAccess::RegisterHotkeyIfEnabled(main);
        ASSERT_TRUE(sys::globalHotkey().isRegistered());

        auto docked = [&] {
            return !main.TimerSlide.Enabled() && main.Left() == c.dockedLeft &&
                   main.Top() == c.dockedTop;
        };
        auto focusGone = [&] {
            QWidget *active = QApplication::activeWindow();
            return c.otherWindow ? active == &other : active == nullptr;
        };
        auto state = [&] {
            QWidget *active = QApplication::activeWindow();
            return QStringLiteral("at %1,%2 sliding %3 active %4 x11 active %5 native %6")
                .arg(main.Left())
                .arg(main.Top())
                .arg(main.TimerSlide.Enabled())
                .arg(active == main.widget() ? "workspace"
                     : active == &other      ? "other"
                     : active                ? qPrintable("? " + active->objectName())
                                             : "none")
                .arg(sys::x11::activeWindow(), 0, 16)
                .arg(native, 0, 16)
                .append(windowsShown())
                .toStdString();
        };
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE(press);
            ASSERT_TRUE(xdotoolKey("super+s"));
            if (press == 2) {
                EXPECT_TRUE(waitFor([&] { return main.Left() == c.left && main.Top() == c.top; },
                                    kLoadedMachineMs))
                    << state();
                EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); },
                                    kLoadedMachineMs))
                    << state();
            } else {
                EXPECT_TRUE(waitFor(docked, kLoadedMachineMs)) << state();
                EXPECT_TRUE(waitFor(focusGone, kLoadedMachineMs)) << state();
                EXPECT_TRUE(main.Visible());
                if (c.windowManager) {
                    EXPECT_TRUE(waitFor([&] { return keptAbove(native); }, kLoadedMachineMs));
                }
            }
            // The same native window throughout: nothing was re-created and mapped anew.
            EXPECT_EQ(main.widget()->winId(), native);
        }
        if (c.windowManager && !c.otherWindow) {
            // With nothing else to take the focus the docked workspace refused it; a click on
            // what shows of it makes it take the focus again.
            const QRect shown = main.widget()->geometry().intersected(QRect(0, 0, 1280, 1024));
            ASSERT_FALSE(shown.isEmpty()) << state();
            ASSERT_TRUE(xdotool({"mousemove", QString::number(shown.center().x()),
                                 QString::number(shown.center().y())}));
            ASSERT_TRUE(xdotool({"click", "1"}));
            EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); },
                                kLoadedMachineMs))
                << state();
            ASSERT_TRUE(xdotool({"mousemove", "1270", "1010"}));
        }
        main.NoSave = true;
        main.Unload();
        EXPECT_FALSE(sys::globalHotkey().isRegistered());
    }
}

namespace {
QStringList &hotkeyReports()
{
    static QStringList reports;
    return reports;
}
} // namespace

// A hotkey handler that fails is stopped by the guard, and the next press is handled again.
TEST(HotkeyX11, AFailingHotkeyHandlerIsReportedAndTheNextPressIsHandled)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    hotkeyReports().clear();
    const auto previous = sys::setUnhandledExceptionReporter(
        [](const char *where, const char *) { hotkeyReports() << where; });
    int presses = 0;
    ASSERT_TRUE(sys::globalHotkey().registerHotkey([&] {
        ++presses;
        throw std::runtime_error("the workspace is gone");
    }));
    ASSERT_TRUE(xdotoolKey("super+s"));
    ASSERT_TRUE(waitFor([&] { return presses == 1; }, kLoadedMachineMs));
    ASSERT_TRUE(xdotoolKey("super+s"));
    ASSERT_TRUE(waitFor([&] { return presses == 2; }, kLoadedMachineMs));
    EXPECT_EQ(hotkeyReports(), QStringList({"hotkey", "hotkey"}));
    sys::globalHotkey().unregisterHotkey();
    sys::setUnhandledExceptionReporter(previous);
}

namespace {
// The window is mapped and all its ancestors are: on the screen of the current desktop, not
// kept away on another one.
bool viewable(WId window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    xcb_get_window_attributes_reply_t *r = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window)), nullptr);
    const bool shown = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return shown;
}

QString xdotoolActive(const char *what)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QLatin1String(what)});
    p.waitForFinished(3000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

QString currentDesktop()
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")});
    p.waitForFinished(3000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}
} // namespace

// The workspace docked on the first desktop; the user works in another program on the second
// one. Win+S shows the workspace there, in front, and the user stays on the
// desktop where they are.
TEST(HotkeyX11, SuperSOnAnotherDesktopShowsTheWorkspaceThere)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";
    ASSERT_TRUE(xdotool({"set_desktop", "0"}));
    ASSERT_TRUE(waitFor([] { return currentDesktop() == "0"; }, 30000));
    ASSERT_TRUE(xdotool({"mousemove", "1270", "1010"}));
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    app::Workspace ws;
    ws.state().DataPath = data.path();
    app::frmMain &main = ws.main();
    main.Load();
    main.LoadSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.widget()));
    ASSERT_TRUE(sys::globalHotkey().isRegistered());
    // Docked at the top by Esc, as it is left between uses.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); }, 30000));
    ASSERT_TRUE(xdotoolKey("Escape"));
    ASSERT_TRUE(waitFor([&] { return main.IsWindowDocked(main); }, 30000));

    ASSERT_TRUE(xdotool({"set_desktop", "1"}));
    ASSERT_TRUE(waitFor([] { return currentDesktop() == "1"; }, 30000));
    // Another program, in front on this desktop (a window of ours would share the workspace's
    // window group, which the window manager keeps together).
    Peer other({QStringLiteral("target"), QStringLiteral("700"), QStringLiteral("600")});
    ASSERT_TRUE(other.ready());
    ASSERT_TRUE(
        waitFor([&] { return xdotoolActive("getwindowpid") == QString::number(other.processId()); },
                30000));
    ASSERT_TRUE(xdotoolKey("super+s"));
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == main.widget(); }, 30000))
        << windowsShown().toStdString();
    EXPECT_TRUE(viewable(main.widget()->winId()));
    EXPECT_EQ(currentDesktop(), "1");

    xdotool({"set_desktop", "0"});
    main.NoSave = true;
    main.Unload();
}
