#include "app/MdlHook.h"
#include "app/frmMain.h"

namespace app {

void frmMain::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    if (MouseKeys == MdlHook::MK_CONTROL && ctrlWheelOnSelection && ctrlWheelOnSelection(Rotation))
        return;
    if (scrollFeedUnderMouse) scrollFeedUnderMouse(false, Rotation, Xpos, Ypos);
}

void frmMain::MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    if (MouseKeys == MdlHook::MK_CONTROL && ctrlWheelOnSelection && ctrlWheelOnSelection(Rotation))
        return;
    if (scrollFeedUnderMouse) scrollFeedUnderMouse(true, Rotation, Xpos, Ypos);
}

} // namespace app
