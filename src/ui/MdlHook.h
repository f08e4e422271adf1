#pragma once

#include <Qt>
#include <functional>

namespace forms {
class Form;
}

// The program's own look at wheel input: every wheel notch over a hooked window (any of its
// controls) reaches that window's MouseWheel/MouseHWheel before the control under the pointer
// gets it as usual.
namespace ui::MdlHook {

// MouseWheel/MouseHWheel (MouseKeys, Rotation, Xpos, Ypos): the key state in MK bits, the
// signed rotation (120 a notch) and the pointer's screen position in pixels.
using WheelHandler = std::function<void(int MouseKeys, int Rotation, int Xpos, int Ypos)>;

enum MouseKeyBits {
    MK_LBUTTON = 0x1,
    MK_RBUTTON = 0x2,
    MK_SHIFT = 0x4,
    MK_CONTROL = 0x8,
    MK_MBUTTON = 0x10,
    MK_XBUTTON1 = 0x20,
    MK_XBUTTON2 = 0x40
};
int mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Only the first call takes effect until UnsubclassMainWindow.
void SubclassMainWindow(forms::Form &form, WheelHandler wheel, WheelHandler hwheel);
void UnsubclassMainWindow();
bool MainHooked();

// A detached container window, from its load to its unload.
void SubclassContainerWindow(forms::Form &form, WheelHandler wheel, WheelHandler hwheel);
void UnsubclassContainerWindow(forms::Form &form);

} // namespace ui::MdlHook
