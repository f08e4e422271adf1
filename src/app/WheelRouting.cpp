#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "feeds/Feeds.h"
#include "shortcuts/Shortcuts.h"

namespace app {

namespace {
constexpr int MK_CONTROL = 0x0008;
}

// Ctrl alone and a notch zoom the selected shortcuts: away from the user larger, towards the
// user smaller. Otherwise the headline list of the current feed scrolls, wherever the pointer
// is.
void frmMain::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    if (MouseKeys != MK_CONTROL || links.SelectedLinks.isEmpty()) {
        m_ws.feeds().MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
        return;
    }
    if (m_ws.options().value(Option::Lock)) {
        const int top = links.GetSelectionTopmost();
        if (links.Link.exists(top)) ShowLockedWarning(links.Link[top], true);
        return;
    }
    if (Rotation < 1)
        links.ZoomOutLinks();
    else
        links.ZoomInLinks();
}

void frmMain::MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    m_ws.feeds().MouseHWheel(MouseKeys, Rotation, Xpos, Ypos);
}

} // namespace app
