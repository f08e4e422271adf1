/*
 * Connects the mouse events of the mini toolbar's picture boxes and of the colour swatch to the
 * Shortcuts handlers of the same names.
 */
#include "shortcuts/Shortcuts.h"
#include "workspace/Services.h"

namespace shortcuts {

void Shortcuts::wireEvents()
{
    // The toolbar handlers receive the picMiniToolbar element's index first; the PicLinkColor
    // handlers receive only the button, shift and position.
    picMiniToolbar.MouseDown = [this](int i, int b, int s, double x, double y) {
        picMiniToolbar_MouseDown(i, b, s, x, y);
    };
    picMiniToolbar.MouseMove = [this](int i, int b, int s, double x, double y) {
        picMiniToolbar_MouseMove(i, b, s, x, y);
    };
    picMiniToolbar.MouseUp = [this](int i, int b, int s, double x, double y) {
        picMiniToolbar_MouseUp(i, b, s, x, y);
    };
    PicLinkColor.events.MouseDown = [this](int b, int s, double x, double y) {
        PicLinkColor_MouseDown(b, s, x, y);
    };
    PicLinkColor.events.MouseMove = [this](int b, int s, double x, double y) {
        PicLinkColor_MouseMove(b, s, x, y);
    };
    PicLinkColor.events.MouseUp = [this](int b, int s, double x, double y) {
        PicLinkColor_MouseUp(b, s, x, y);
    };
}

} // namespace shortcuts
