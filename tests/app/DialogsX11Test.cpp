/*
 * Runs the workspace under openbox on a real X server and checks, through the window manager's own
 * properties, how dialogs are stacked and which window actions they offer. Small xcb helpers read
 * the root window's stacking list and a window's allowed actions. whenStacked polls until a dialog
 * of a given type is shown and listed, then runs checks on it. The checks are queued before the
 * call that opens each dialog, so they run from the event loop while that call waits.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "containers/frmConColors.h"
#include "platform/forms/Colors.h"
#include "platform/system/Services.h"
#include "support/ControlInput.h"
#include "support/Openbox.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Workspace.h"
#include "ui/TopmostRegistry.h"

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

// The X connection Qt itself uses; null when the application is not on the xcb platform.
xcb_connection_t *connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Asks the server for the atom of name and waits for the reply; XCB_ATOM_NONE when none comes. xcb
// allocates the reply with malloc, hence free.
xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Reads up to 4096 32-bit units of a window property of the given type; a reply not in 32-bit
// format, or none at all, gives an empty list.
std::vector<uint32_t> property(uint32_t window, const char *name, xcb_atom_t type)
{
    xcb_connection_t *c = connection();
    std::vector<uint32_t> values;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(name), type, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        // The value length is in bytes, so a format-32 property holds length / 4 entries.
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

// Where the window manager stacks a window among the ones it manages, 0 at the bottom; -1 for
// one it does not list (yet).
int stackPosition(const QWidget *w)
{
    // The stacking list is read from the root window of the first screen.
    const uint32_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    const std::vector<uint32_t> order =
        property(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == static_cast<uint32_t>(w->winId())) return static_cast<int>(i);
    return -1;
}

// True when the window manager lists action among the window's allowed actions.
bool allows(const QWidget *w, const char *action)
{
    const xcb_atom_t a = atom(action);
    for (uint32_t v :
         property(static_cast<uint32_t>(w->winId()), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM))
        if (v == a) return true;
    return false;
}

// The first shown top-level widget of type T.
template <class T> T *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Runs step once a shown T is stacked by the window manager; gives up when the time a loaded
// machine needs is up.
template <class T> void whenStacked(const std::function<void(T &)> &step)
{
    // The timer and start time outlive this call, which returns at once; the timer deletes itself
    // on either outcome.
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, step, started] {
        T *t = shown<T>();
        if (t && stackPosition(t) >= 0) {
            // Stopped before step runs, so a further tick cannot run step again while it is still
            // waiting.
            poll->deleteLater();
            poll->stop();
            step(*t);
        } else if (started->elapsed() > kLoadedMachineMs) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no dialog came up";
            // Closing the modal dialog lets the call that opened it return, so the test fails
            // instead of hanging.
            if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    poll->start(50);
}

} // namespace

// Under openbox, with the workspace always on top: the container colours dialog has neither
// minimise nor maximise, its colour dialog opens above it and the workspace at the swatch's
// colour, and a message box opens above the workspace.
TEST(DialogsX11, DialogsOpenAboveTheWorkspaceOnTop)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    testing_support::Openbox wm;
    ASSERT_TRUE(wm.running()) << "openbox (Debian package) must be installed";

    app::Workspace ws;
    app::frmMain &main = ws.main();
    ASSERT_TRUE(testing_support::showWorkspaceWindow(ws));
    ui::SetOnTop(&main, true, false, false);
    containers::Containers &c = ws.containers();
    ws.state().LastClickX = 600;
    ws.state().LastClickY = 400;
    c.mnuNew_Click();
    const int n = ws.records().ContainerCount - 1;
    TestAccess::groupName_LostFocus(c, n);
    c.setColors(n, 0x336699, c.records()[n].ForeColor);
    ws.state().CurrentContainer = n;

    bool colorsChecked = false, colorChecked = false;
    // Runs once control is back in the event loop, while mnuContainerColors_Click has not yet
    // returned; colorsChecked is read after that call does.
    QTimer::singleShot(0, [&] {
        auto *colors = static_cast<containers::frmConColors *>(
            forms::findLoadedForm(QStringLiteral("frmConColors")));
        ASSERT_NE(colors, nullptr);
        ASSERT_TRUE(
            waitFor([&] { return stackPosition(colors->widget()) >= 0; }, kLoadedMachineMs));
        colorsChecked = true;
        EXPECT_TRUE(
            waitFor([&] { return stackPosition(colors->widget()) > stackPosition(main.widget()); },
                    kLoadedMachineMs));
        EXPECT_TRUE(allows(colors->widget(), "_NET_WM_ACTION_CLOSE"));
        EXPECT_FALSE(allows(colors->widget(), "_NET_WM_ACTION_MINIMIZE"));
        EXPECT_FALSE(allows(colors->widget(), "_NET_WM_ACTION_MAXIMIZE_HORZ"));
        whenStacked<QColorDialog>([&](QColorDialog &dialog) {
            colorChecked = true;
            EXPECT_TRUE(waitFor(
                [&] {
                    return stackPosition(&dialog) > stackPosition(main.widget()) &&
                           stackPosition(&dialog) > stackPosition(colors->widget());
                },
                kLoadedMachineMs));
            EXPECT_EQ(dialog.currentColor(), forms::toQColor(0x336699));
            dialog.reject();
        });
        // The click on the swatch opens the colour dialog, which whenStacked checks and rejects;
        // only then is the colours dialog cancelled.
        controlinput::click(colors->picBack, 300, 300);
        colors->CancelButton_Click();
    });
    // Should a check end early before CancelButton_Click, this unloads the colours form once the
    // time limit is up so mnuContainerColors_Click can return.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (forms::Form *f = forms::findLoadedForm(QStringLiteral("frmConColors"))) f->Unload();
    });
    guard.start(kLoadedMachineMs);
    c.mnuContainerColors_Click();
    EXPECT_TRUE(colorsChecked);
    EXPECT_TRUE(colorChecked);

    bool boxChecked = false;
    whenStacked<QMessageBox>([&](QMessageBox &box) {
        boxChecked = true;
        EXPECT_TRUE(waitFor([&] { return stackPosition(&box) > stackPosition(main.widget()); },
                            kLoadedMachineMs));
        box.accept();
    });
    // The box checks are queued first because MsgBox returns only once the box is accepted.
    sys::MsgBox(QStringLiteral("Nothing to see here"), sys::vbInformation,
                QStringLiteral("Quillfern"));
    EXPECT_TRUE(boxChecked);
    main.Unload();
}
