#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "support/TestAccess.h"
#include "support/WaitFor.h"
#include "support/X11Session.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
using testing_support::kLoadedMachineMs;
using testing_support::waitFor;

// Where the tray shows the icon it docks, in screen pixels.
constexpr int kTrayX = 1200, kTrayY = 4, kTraySize = 24;

constexpr uint32_t kRequestDock = 0; // SYSTEM_TRAY_REQUEST_DOCK

// A notification area that appears late: on its own connection it takes the tray selection,
// announces itself (MANAGER) and records the icons that ask to dock.
class LateTray {
public:
    LateTray() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~LateTray()
    {
        if (m_box) xcb_destroy_window(m_c, m_box);
        if (m_window) xcb_destroy_window(m_c, m_window);
        xcb_disconnect(m_c);
    }

    bool appear()
    {
        if (xcb_connection_has_error(m_c)) return false;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S0");
        m_opcode = atom("_NET_SYSTEM_TRAY_OPCODE");
        xcb_set_selection_owner(m_c, m_window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(m_c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&manager));
        xcb_flush(m_c);
        return true;
    }

    // An icon window asked this tray to dock it.
    bool dockRequested()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(event);
                if (m->type == m_opcode && m->data.data32[1] == kRequestDock &&
                    m->data.data32[2] != 0) {
                    m_docked = true;
                    m_icon = m->data.data32[2];
                }
            }
            std::free(event);
        }
        return m_docked;
    }

    // Shows the docked icon in the tray's own box on the screen, as a panel does.
    bool embed()
    {
        if (!dockRequested()) return false;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_box = xcb_generate_id(m_c);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_box, screen->root, kTrayX, kTrayY, kTraySize,
                          kTraySize, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(m_c, m_box);
        xcb_reparent_window(m_c, m_icon, m_box, 0, 0);
        const uint32_t size[] = {kTraySize, kTraySize};
        xcb_configure_window(m_c, m_icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_map_window(m_c, m_icon);
        xcb_flush(m_c);
        return true;
    }

    // The docked icon is on the screen in the tray's box, where a click reaches it.
    bool iconShown()
    {
        if (!m_icon) return false;
        xcb_get_window_attributes_reply_t *r =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, m_icon), nullptr);
        const bool viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
        return viewable;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_window = 0;
    xcb_window_t m_icon = 0;
    xcb_window_t m_box = 0;
    xcb_atom_t m_opcode = XCB_ATOM_NONE;
    bool m_docked = false;
};

// No tray, as the program sees it. A tray that went away (an earlier test's) is gone for the
// program only once it has read the news; reading it after this test's tray came, it would make
// its icon anew, and the icon this test's tray docked and clicks would be gone.
bool traylessForTheProgram()
{
    return waitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, kLoadedMachineMs);
}

} // namespace

// Started before the panel (autostart): the workspace's icon docks once a tray appears.
TEST(TrayX11, TheIconAppearsInATrayThatComesLater)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(traylessForTheProgram()) << "the display must start trayless";
    app::Workspace ws;
    app::frmMain &main = ws.main();
    main.Load(); // adds the icon
    ws.state().Loading = false;
    ASSERT_TRUE(TestAccess::TrayIconShown(main));

    LateTray tray;
    ASSERT_TRUE(tray.appear());
    EXPECT_TRUE(waitFor([&] { return tray.dockRequested(); }, kLoadedMachineMs));
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());

    main.NoSave = true;
    main.Unload();
    EXPECT_FALSE(TestAccess::TrayIconShown(main));
}

// The icon in the tray as its user meets it: a click shows the hidden workspace; a right click
// opens the tray menu, whose rows hide the workspace and end the program.
TEST(TrayX11, AClickOnTheIconShowsTheWorkspaceAndItsMenuHidesItAndExits)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(traylessForTheProgram()) << "the display must start trayless";
    app::Workspace ws;
    app::frmMain &main = ws.main();
    main.Load();
    ws.state().Loading = false;
    LateTray tray;
    ASSERT_TRUE(tray.appear());
    ASSERT_TRUE(waitFor([&] { return tray.dockRequested(); }, kLoadedMachineMs));
    ASSERT_TRUE(tray.embed());
    ASSERT_TRUE(waitFor([&] { return tray.iconShown(); }, kLoadedMachineMs));
    const QPoint icon(kTrayX + kTraySize / 2, kTrayY + kTraySize / 2);

    main.Hide();
    ASSERT_TRUE(testing_support::clickAt(icon));
    EXPECT_TRUE(waitFor([&] { return main.Visible(); }, kLoadedMachineMs))
        << "a click shows the workspace";

    auto hidden =
        testing_support::chooseInMenus({QStringLiteral("Hide Quillfern (Click icon to show)")});
    ASSERT_TRUE(testing_support::clickAt(icon, 3));
    ASSERT_TRUE(waitFor([&] { return *hidden; }, kLoadedMachineMs));
    EXPECT_TRUE(waitFor([&] { return !main.Visible(); }, kLoadedMachineMs))
        << "Hide hides the workspace";

    main.NoSave = true; // the data folder is the user's own here
    auto exit = testing_support::chooseInMenus({QStringLiteral("Exit")});
    ASSERT_TRUE(testing_support::clickAt(icon, 3));
    ASSERT_TRUE(waitFor([&] { return *exit; }, kLoadedMachineMs));
    EXPECT_TRUE(waitFor([&] { return !main.Loaded(); }, kLoadedMachineMs))
        << "Exit ends the workspace";
    if (main.Loaded()) main.Unload();
}
