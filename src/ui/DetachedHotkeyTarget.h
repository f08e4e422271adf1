#pragma once

namespace ui {

// What Win+S needs of a detached container window ("frmContainer"): the window derives from
// this next to forms::Form, and the hotkey finds it among the loaded forms.
class DetachedHotkeyTarget {
public:
    virtual ~DetachedHotkeyTarget() = default;
    // Tells the window that it is being revealed by the hotkey, not by the pointer.
    bool JustUsedHotKey = false;
    virtual bool Undock() = 0;
};

} // namespace ui
