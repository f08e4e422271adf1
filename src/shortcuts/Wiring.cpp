#include "shortcuts/Shortcuts.h"
#include "workspace/Services.h"

namespace shortcuts {

void Shortcuts::wireEvents()
{
    Link.MouseDown = [this](int i, int b, int s, double x, double y) {
        Link_MouseDown(i, b, s, x, y);
    };
    Link.DblClick = [this](int i) { Link_DblClick(i); };
    // Drag and drop moves a pressed shortcut and settles where it is let go.
    Link.MouseMove = [this](int i, int b, int s, double x, double y) {
        m_window.ArmShowTimer(b);
        m_ws.dragDrop().Link_MouseMove(i, b, s, x, y);
    };
    Link.MouseUp = [this](int i, int b, int s, double x, double y) {
        m_ws.dragDrop().Link_MouseUp(i, b, s, x, y);
    };
    PicIcon.MouseDown = [this](int i, int b, int s, double x, double y) {
        m_ws.dragDrop().PicIcon_MouseDown(i, b, s, x, y);
    };
    Link.DragDrop = [this](int i, forms::Control *source, double x, double y) {
        Link_DragDrop(i, source, x, y);
    };
    PicIcon.MouseMove = [this](int i, int b, int s, double x, double y) {
        PicIcon_MouseMove(i, b, s, x, y);
    };
    // A shortcut dragged out as a file: drag and drop settles where it went.
    Link.OLECompleteDrag = [this](int i, int &effect) {
        m_ws.dragDrop().Link_OLECompleteDrag(i, effect);
    };
    PicIcon.OLECompleteDrag = [this](int i, int &effect) {
        m_ws.dragDrop().PicIcon_OLECompleteDrag(i, effect);
    };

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

void Shortcuts::unwirePeers()
{
    Link.MouseMove = nullptr;
    Link.MouseUp = nullptr;
    Link.OLECompleteDrag = nullptr;
    PicIcon.MouseDown = nullptr;
    PicIcon.OLECompleteDrag = nullptr;
}

} // namespace shortcuts
