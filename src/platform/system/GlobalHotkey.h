#pragma once

#include <functional>

namespace sys {

// The desktop-wide hotkey Win+S (Super+S). Only one combination is ever taken, so the
// interface is just "take it" and "give it back".
class GlobalHotkey {
public:
    virtual ~GlobalHotkey() = default;
    // Takes Super+S for the whole desktop; onPressed runs from the event loop after each press.
    // False where the display has no key grabs (no X11) or another program holds the keys;
    // nothing is reported then, the presses simply never arrive.
    virtual bool registerHotkey(std::function<void()> onPressed) = 0;
    virtual void unregisterHotkey() = 0;
    virtual bool isRegistered() const = 0;
};

// The hotkey in force: the X11 one unless a test has installed another.
GlobalHotkey &globalHotkey();

// Installs a replacement for the lifetime of the object (tests).
class ScopedGlobalHotkey {
public:
    explicit ScopedGlobalHotkey(GlobalHotkey &replacement);
    ~ScopedGlobalHotkey();
    ScopedGlobalHotkey(const ScopedGlobalHotkey &) = delete;
    ScopedGlobalHotkey &operator=(const ScopedGlobalHotkey &) = delete;

private:
    GlobalHotkey *m_saved;
};

} // namespace sys
