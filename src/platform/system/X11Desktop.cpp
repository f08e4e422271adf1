/*
 * Reaches the X server through Qt's own xcb connection to read and change EWMH properties and to
 * send requests to the window manager. Each public function first fetches that connection and
 * answers 0, false or nothing without it, so callers need no platform test of their own. Atom
 * names are interned once and cached for the process. Properties are read as 32-bit lists that
 * come back empty on any failure, and callers treat that as unset. Requests go as client messages
 * to the root window and are flushed at once.
 */
#include "platform/system/X11Desktop.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace sys::x11 {

namespace {

// Null when there is no GUI application or Qt runs on another platform; this is the one test every
// public function relies on.
xcb_connection_t *connection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    // Takes the first screen of the connection's setup, so every root-level property below belongs
    // to that screen's root.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The cache is keyed by name alone and lives for the whole process, so each name costs at most
    // one round trip to the server.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(key.size()), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    // A failed lookup is not cached: it answers XCB_ATOM_NONE now and is asked of the server again
    // next time.
    if (a != XCB_ATOM_NONE) known.insert(key, a);
    return a;
}

// A 32-bit list property; empty when the window or the property is gone.
std::vector<uint32_t> property32(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                 xcb_atom_t type)
{
    std::vector<uint32_t> values;
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), &error);
    // A window that has just gone away is no fault: the error is taken here, not reported.
    std::free(error);
    // Any other format, including 0 for a missing property, leaves the list empty.
    if (reply && reply->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, so a 12-byte list gives three entries.
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

uint32_t firstOf(const std::vector<uint32_t> &values)
{
    return values.empty() ? 0 : values.front();
}

bool contains(const std::vector<uint32_t> &values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

bool available()
{
    return connection() != nullptr;
}

bool windowManagerRunning()
{
    xcb_connection_t *c = connection();
    if (!c) return false;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    // The root names a check window here; the line below reads the same property on that window.
    const uint32_t w = firstOf(property32(c, rootWindow(c), check, XCB_ATOM_WINDOW));
    // A window manager that has gone leaves the root's property behind, not its window.
    return w && firstOf(property32(c, w, check, XCB_ATOM_WINDOW)) == w;
}

quint32 activeWindow()
{
    xcb_connection_t *c = connection();
    if (!c) return 0;
    return firstOf(property32(c, rootWindow(c), atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW));
}

bool isActiveWindowChange(const void *xcbEvent)
{
    const auto *event = static_cast<const xcb_generic_event_t *>(xcbEvent);
    // The top bit of response_type marks an event sent by another client; masking it treats sent
    // and server-made notifications alike.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    xcb_connection_t *c = connection();
    if (!c) return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(xcbEvent);
    return change->window == rootWindow(c) && change->atom == atom(c, "_NET_ACTIVE_WINDOW");
}

namespace {
// The source field of a request to the window manager made by an ordinary program.
constexpr uint32_t OrdinaryProgram = 1;

// A request about `window` to the window manager: a client message sent to the root window.
void askWindowManager(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type,
                      std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), std::begin(event.data.data32));
    // The substructure masks on the root, as EWMH prescribes, make the window manager that
    // redirects the root's substructure receive the message.
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}
} // namespace

void requestActivation(quint32 window, quint32 currentlyActive)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return;
    // Source 2: a request made for the user (the hotkey), which window managers honour
    // without their focus-stealing checks.
    askWindowManager(c, window, atom(c, "_NET_ACTIVE_WINDOW"),
                     {2, XCB_CURRENT_TIME, currentlyActive});
}

void setInputFocus(quint32 window)
{
    xcb_connection_t *c = connection();
    if (!c) return;
    // Window 0 puts the focus on the root; should the target become unviewable, the focus reverts
    // to PointerRoot.
    const xcb_window_t target = window ? window : rootWindow(c);
    // An unmapped target refuses the focus; that is no fault worth a message.
    std::free(xcb_request_check(
        c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME)));
}

quint32 desktopWindow()
{
    xcb_connection_t *c = connection();
    if (!c) return 0;
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktop = atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
    // Answers the first managed window, in _NET_CLIENT_LIST order, whose type list includes the
    // desktop type.
    for (uint32_t w : property32(c, rootWindow(c), atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))
        if (contains(property32(c, w, type, XCB_ATOM_ATOM), desktop)) return w;
    return 0;
}

bool isActivatable(quint32 window)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return false;
    if (!contains(property32(c, rootWindow(c), atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW),
                  window))
        return false;
    if (contains(property32(c, window, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM),
                 atom(c, "_NET_WM_STATE_HIDDEN")))
        return false;
    // Activating a window on another virtual desktop would take the user there.
    const std::vector<uint32_t> current =
        property32(c, rootWindow(c), atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    const std::vector<uint32_t> its =
        property32(c, window, atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
    constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
    // With no virtual desktops one list is empty and the window counts as present. Otherwise
    // current 1 with its 1 or 0xFFFFFFFF gives true, and its 2 gives false.
    return current.empty() || its.empty() || its.front() == kAllDesktops ||
           its.front() == current.front();
}

void setPaletteWindowType(quint32 window)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return;
    // Listed in order of preference, as EWMH reads it: a window manager that does not know the
    // toolbar type takes the utility type.
    const xcb_atom_t types[] = {atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                atom(c, "_NET_WM_WINDOW_TYPE_UTILITY")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 2, types);
    xcb_flush(c);
}

void setOnEveryDesktop(quint32 window)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return;
    const uint32_t everyDesktop = 0xFFFFFFFF;
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    // A window already on every desktop is left alone: nothing is written, sent or flushed.
    if (firstOf(property32(c, window, desktop, XCB_ATOM_CARDINAL)) == everyDesktop) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1,
                        &everyDesktop);
    // The data words are the new desktop and the request's source.
    askWindowManager(c, window, desktop, {everyDesktop, OrdinaryProgram});
}

namespace {
constexpr uint32_t kMoveResizeCancel = 11;

void sendMoveResize(xcb_connection_t *c, xcb_window_t window, int rootX, int rootY,
                    uint32_t direction)
{
    // Data words: root coordinates, direction, the left button and the source. The coordinates go
    // as their 32-bit pattern, so negative ones wrap.
    askWindowManager(c, window, atom(c, "_NET_WM_MOVERESIZE"),
                     {static_cast<uint32_t>(rootX), static_cast<uint32_t>(rootY), direction,
                      XCB_BUTTON_INDEX_1, OrdinaryProgram});
}
} // namespace

bool startMoveResize(quint32 window, int rootX, int rootY, Qt::Edges edges)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return false;
    const xcb_atom_t moveResize = atom(c, "_NET_WM_MOVERESIZE");
    // Only a window manager that lists _NET_WM_MOVERESIZE in _NET_SUPPORTED is asked; otherwise
    // nothing is sent.
    if (!contains(property32(c, rootWindow(c), atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM),
                  moveResize))
        return false;
    // The directions of _NET_WM_MOVERESIZE: the eight sizes clockwise from the top-left, then
    // the move.
    uint32_t direction = 8;
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    // Top with Right gives 2, Bottom with Left gives 6, Left alone gives 7, and no edges keep 8, a
    // move. Top outranks Bottom, and Left outranks Right.
    if (edges & Qt::TopEdge)
        direction = left ? 0 : right ? 2 : 1;
    else if (edges & Qt::BottomEdge)
        direction = left ? 6 : right ? 4 : 5;
    else if (left)
        direction = 7;
    else if (right)
        direction = 3;
    // The window manager grabs the pointer for the gesture: the program's grab goes first.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    sendMoveResize(c, window, rootX, rootY, direction);
    return true;
}

void cancelMoveResize(quint32 window)
{
    if (xcb_connection_t *c = connection(); c && window)
        sendMoveResize(c, window, 0, 0, kMoveResizeCancel);
}

bool leftButtonDown()
{
    xcb_connection_t *c = connection();
    if (!c) return false;
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr);
    // Asked of the root, whose reply mask holds the buttons held now; a failed query counts as not
    // down.
    const bool down = reply && (reply->mask & XCB_BUTTON_MASK_1);
    std::free(reply);
    return down;
}

void sendLeftButtonRelease(quint32 window, quint32 time)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return;
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
    if (!reply) return;
    xcb_button_release_event_t event{};
    event.response_type = XCB_BUTTON_RELEASE;
    event.detail = XCB_BUTTON_INDEX_1;
    event.time = time;
    event.root = reply->root;
    event.event = window;
    event.child = XCB_NONE;
    event.root_x = reply->root_x;
    event.root_y = reply->root_y;
    event.event_x = reply->win_x;
    event.event_y = reply->win_y;
    // The state before the release: the left button down, with the keys held now.
    event.state = static_cast<uint16_t>((reply->mask & 0xFF) | XCB_BUTTON_MASK_1);
    event.same_screen = reply->same_screen;
    std::free(reply);
    // No event mask: the event goes to the client that made the window, this program.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

void setMoveOnlyWindow(quint32 window)
{
    xcb_connection_t *c = connection();
    if (!c || !window) return;
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE_SPLASH");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &type);
    // flags (functions, decorations), functions (move), decorations (none), input mode, status
    constexpr uint32_t kFunctions = 1, kDecorations = 2, kMove = 4;
    // Flags 3 make the functions and decorations words count. Functions 4 allows moving alone, and
    // decorations 0 asks for no frame.
    const uint32_t hints[] = {kFunctions | kDecorations, kMove, 0, 0, 0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
    xcb_flush(c);
}

void flush()
{
    if (xcb_connection_t *c = connection()) xcb_flush(c);
}

} // namespace sys::x11
