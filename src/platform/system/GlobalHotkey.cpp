/*
 * Grabs Super+S on every X11 root window and turns matching key presses into queued calls of a
 * handler. registerHotkey finds the keycode that carries the keysyms named for S in the server's
 * keyboard mapping. It grabs that key with Super and with each Caps Lock and Num Lock variant, and
 * keeps the grab only if the plain Super grab succeeded; it then filters Qt's native xcb events.
 * nativeEventFilter matches the keycode and modifiers and posts the handler through a context
 * object, which unregisterHotkey deletes. globalHotkey returns a replacement installed by
 * ScopedGlobalHotkey, or else one static X11 instance.
 */
#include "platform/system/GlobalHotkey.h"

#include "platform/system/Guard.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace sys {

namespace {

constexpr xcb_keysym_t kKeysymLowerS = 0x73;
constexpr xcb_keysym_t kKeysymUpperS = 0x53;
// Caps Lock and Num Lock (Mod2 on every common layout) must not stop the hotkey, and a grab
// matches modifiers exactly, so each combination with them is grabbed too.
constexpr uint16_t kGrabbedModifiers[] = {
    XCB_MOD_MASK_4,
    XCB_MOD_MASK_4 | XCB_MOD_MASK_LOCK,
    XCB_MOD_MASK_4 | XCB_MOD_MASK_2,
    XCB_MOD_MASK_4 | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2,
};
// Lock and Mod2 are masked out of a press's state, so Super+S with Caps Lock or Num Lock on still
// matches.
constexpr uint16_t kIgnoredModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
// After masking, exactly Super must remain: Super+Shift+S and Ctrl+Super+S are not taken.
constexpr uint16_t kModifierKeys = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                   XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 |
                                   XCB_MOD_MASK_5 | XCB_MOD_MASK_LOCK;

// Returns null without a GUI application, or when Qt runs on a platform other than xcb.
xcb_connection_t *x11Connection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_keycode_t keycodeOfS(xcb_connection_t *c)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    // With min_keycode 8 and max_keycode 255, count is 248 keycodes, all fetched in one request.
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
    if (!reply) return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    // The first keycode in mapping order carrying either keysym wins; 0 is returned for none, and
    // callers treat it as failure.
    for (int i = 0; i < count && !found; ++i)
        for (int j = 0; j < perCode; ++j) {
            const xcb_keysym_t s = syms[i * perCode + j];
            if (s == kKeysymLowerS || s == kKeysymUpperS) {
                found = static_cast<xcb_keycode_t>(first + i);
                break;
            }
        }
    // xcb allocates replies with malloc, so free releases them.
    std::free(reply);
    return found;
}

// A passive key grab on the root windows, seen through Qt's xcb event stream.
class X11GlobalHotkey : public GlobalHotkey, public QAbstractNativeEventFilter {
public:
    ~X11GlobalHotkey() override
    {
        // At process exit the connection may already be gone; the server drops the grab then.
        if (m_registered && QCoreApplication::instance()) unregisterHotkey();
    }

    bool registerHotkey(std::function<void()> onPressed) override
    {
        // Registering again first releases an earlier grab and handler.
        unregisterHotkey();
        xcb_connection_t *c = x11Connection();
        if (!c) return false;
        const xcb_keycode_t key = keycodeOfS(c);
        if (!key) return false;
        std::vector<xcb_window_t> roots;
        for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
             xcb_screen_next(&it))
            roots.push_back(it.data->root);
        bool plainTaken = false;
        for (xcb_window_t root : roots)
            for (uint16_t mods : kGrabbedModifiers) {
                // Each grab is checked synchronously, so a grab refused by the server, for example
                // because another client holds it, arrives here as an error.
                xcb_generic_error_t *error = xcb_request_check(
                    c, xcb_grab_key_checked(c, 0, root, mods, key, XCB_GRAB_MODE_ASYNC,
                                            XCB_GRAB_MODE_ASYNC));
                if (error)
                    std::free(error);
                else if (mods == XCB_MOD_MASK_4)
                    plainTaken = true;
            }
        // Kept even on failure so that releaseGrabs knows which grabs to undo.
        m_connection = c;
        m_roots = roots;
        m_keycode = key;
        if (!plainTaken) {
            // Another program holds Super+S: give back whatever lock-key variants we got.
            releaseGrabs();
            return false;
        }
        m_onPressed = std::move(onPressed);
        // Qt does not run a queued call whose context object has been deleted, which ties pending
        // presses to this registration.
        m_context = new QObject;
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_registered = true;
        return true;
    }

    void unregisterHotkey() override
    {
        if (!m_registered) return;
        m_registered = false;
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        // Presses still queued are dropped along with the context.
        delete m_context.data();
        m_onPressed = nullptr;
        releaseGrabs();
    }

    bool isRegistered() const override { return m_registered; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!m_registered || eventType != "xcb_generic_event_t") return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        // The high bit marks events sent by another client; it is masked so those presses match
        // too.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (key->detail != m_keycode) return false;
        if ((key->state & kModifierKeys & ~kIgnoredModifiers) != XCB_MOD_MASK_4) return false;
        // Run after the event has been dispatched: the handler moves, hides and shows windows.
        QMetaObject::invokeMethod(
            m_context.data(),
            [cb = m_onPressed] {
                if (cb) runGuarded("hotkey", cb);
            },
            Qt::QueuedConnection);
        // Returning true consumes the press, so Qt does not deliver it to a window as well.
        return true;
    }

private:
    void releaseGrabs()
    {
        // Grabs are undone only through the connection they were made on, and only while Qt still
        // has it.
        if (!m_connection || x11Connection() != m_connection) return;
        for (xcb_window_t root : m_roots)
            for (uint16_t mods : kGrabbedModifiers)
                xcb_ungrab_key(m_connection, m_keycode, root, mods);
        xcb_flush(m_connection);
        m_roots.clear();
    }

    bool m_registered = false;
    xcb_connection_t *m_connection = nullptr;
    std::vector<xcb_window_t> m_roots;
    xcb_keycode_t m_keycode = 0;
    std::function<void()> m_onPressed;
    QPointer<QObject> m_context; // drops presses still queued when the hotkey is released
};

// Null unless a ScopedGlobalHotkey is alive.
GlobalHotkey *&installed()
{
    static GlobalHotkey *current = nullptr;
    return current;
}

} // namespace

GlobalHotkey &globalHotkey()
{
    if (GlobalHotkey *g = installed()) return *g;
    // Made on the first call without a replacement and kept until exit.
    static X11GlobalHotkey x11;
    return x11;
}

// The previous pointer is saved, so nested scopes restore in reverse order.
ScopedGlobalHotkey::ScopedGlobalHotkey(GlobalHotkey &replacement) : m_saved(installed())
{
    installed() = &replacement;
}

ScopedGlobalHotkey::~ScopedGlobalHotkey()
{
    installed() = m_saved;
}

} // namespace sys
