/*
 * Reads what the X server and window manager hold about the program's windows over Qt's own xcb
 * connection, and, in ServerView, over a separate connection. Each query interns the property's
 * atom, fetches the property as 32-bit values, and for atom lists turns each value back into a
 * name with a prefix removed. Stack order comes from the root window's _NET_CLIENT_LIST_STACKING
 * list, which both stackedAbove and WhenListed rely on. WhenListed only hands a form to its step
 * once the window manager both lists the window and has set its allowed actions.
 */
#include "support/X11Windows.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace testing_support::x11 {

namespace {

// Null when the application is not on xcb; every caller turns that into an empty, nullopt or -1
// result instead of failing.
xcb_connection_t *programConnection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// only_if_exists is 0, so the server creates an unknown atom rather than returning none; a failed
// request gives XCB_ATOM_NONE. Replies are malloc'd and freed with free.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Reads from offset 0 up to 4096 32-bit units, so longer values are cut off. An absent property or
// one of another type carries no data and comes back as an empty list.
std::vector<uint32_t> property(xcb_connection_t *c, uint32_t window, xcb_atom_t name,
                               xcb_atom_t type)
{
    std::vector<uint32_t> values;
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), &error);
    // The error is dropped unread: a failure only shows up as an empty result.
    std::free(error);
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

// Empty when the server does not answer.
QString atomName(xcb_connection_t *c, xcb_atom_t a)
{
    xcb_get_atom_name_reply_t *r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    if (!r) return {};
    const QString name =
        QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    std::free(r);
    return name;
}

// The atoms of a list property, named, with a common prefix taken off.
QStringList atomList(const QWidget *window, const char *name, const QString &prefix)
{
    // For example "_NET_WM_ACTION_CLOSE" becomes "CLOSE"; a name lacking the prefix is kept whole.
    xcb_connection_t *c = programConnection();
    QStringList names;
    if (!c || !window) return names;
    for (uint32_t a :
         property(c, static_cast<uint32_t>(window->winId()), atom(c, name), XCB_ATOM_ATOM)) {
        QString n = atomName(c, a);
        if (n.startsWith(prefix)) n.remove(0, prefix.size());
        names << n;
    }
    return names;
}

// The root of the connection's first screen.
uint32_t root(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

std::optional<MotifHints> motifHints(const QWidget *window)
{
    xcb_connection_t *c = programConnection();
    if (!c || !window) return std::nullopt;
    const xcb_atom_t name = atom(c, "_MOTIF_WM_HINTS");
    // The hints property is typed with its own atom, which is why the name is passed twice.
    const std::vector<uint32_t> v = property(c, static_cast<uint32_t>(window->winId()), name, name);
    // Only the flags, functions and decorations fields are read; a shorter value counts as no
    // hints.
    if (v.size() < 3) return std::nullopt;
    return MotifHints{v[0], v[1], v[2]};
}

QStringList allowedActions(const QWidget *window)
{
    return atomList(window, "_NET_WM_ALLOWED_ACTIONS", QStringLiteral("_NET_WM_ACTION_"));
}

QStringList windowTypes(const QWidget *window)
{
    return atomList(window, "_NET_WM_WINDOW_TYPE", QStringLiteral("_NET_WM_WINDOW_TYPE_"));
}

QStringList windowStates(const QWidget *window)
{
    return atomList(window, "_NET_WM_STATE", QStringLiteral("_NET_WM_STATE_"));
}

int stackPosition(const QWidget *window)
{
    return window ? stackPosition(static_cast<quint32>(window->winId())) : -1;
}

int stackPosition(quint32 window)
{
    xcb_connection_t *c = programConnection();
    if (!c || !window) return -1;
    // Bottom-first list; for [a, b, c], window c gives 2.
    const std::vector<uint32_t> order =
        property(c, root(c), atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == window) return static_cast<int>(i);
    return -1;
}

QPoint screenPlace(const QWidget *window)
{
    xcb_connection_t *c = programConnection();
    if (!c || !window) return {};
    // Translating the window's (0, 0) into root coordinates includes any offset the window
    // manager's frame adds.
    xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<uint32_t>(window->winId()), root(c), 0, 0),
        nullptr);
    if (!r) return {};
    const QPoint place(r->dst_x, r->dst_y);
    std::free(r);
    return place;
}

bool stackedAbove(const QWidget *upper, const QWidget *lower)
{
    // A window that is not listed makes the answer false instead of comparing against -1.
    const int u = stackPosition(upper), l = stackPosition(lower);
    return u >= 0 && l >= 0 && u > l;
}

ServerView::ServerView()
{
    // A null display name uses DISPLAY. A connection in error is closed and left null, so
    // connected() reports false.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (c && xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        c = nullptr;
    }
    m_connection = c;
}

ServerView::~ServerView()
{
    if (m_connection) xcb_disconnect(static_cast<xcb_connection_t *>(m_connection));
}

std::optional<int> ServerView::opacity(quint32 window) const
{
    auto *c = static_cast<xcb_connection_t *>(m_connection);
    if (!c) return std::nullopt;
    const std::vector<uint32_t> v =
        property(c, window, atom(c, "_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL);
    // An empty list means the window carries no opacity. With the rounding below, 0xFFFFFFFF gives
    // 255, 0 gives 0 and 0x80000000 gives 128; the 64-bit product keeps 0xFFFFFFFF * 255 from
    // overflowing.
    if (v.empty()) return std::nullopt;
    // The property spans 0..0xFFFFFFFF; the program's steps are 0..255.
    return static_cast<int>((static_cast<quint64>(v.front()) * 255 + 0x7FFFFFFF) / 0xFFFFFFFFu);
}

WhenListed::WhenListed(const QString &formName, std::function<void(forms::Form &)> step,
                       int timeoutMs, std::source_location where)
    : DialogWatch(
          formName,
          [formName]() -> forms::Form * {
              // Called on every poll of the watch, so a form that is not yet loaded or not yet
              // listed simply yields null until it is.
              forms::Form *f = forms::findLoadedForm(formName);
              // openbox lists a window before it has set its allowed actions: both mark a window
              // the window manager has finished taking in.
              return f && f->Visible() && stackPosition(f->widget()) >= 0 &&
                             !allowedActions(f->widget()).isEmpty()
                         ? f
                         : nullptr;
          },
          std::move(step), timeoutMs, Showing::Visible, where)
{
}

} // namespace testing_support::x11
