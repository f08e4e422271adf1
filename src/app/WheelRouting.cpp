#include "app/Workspace.h"
#include "app/frmMain.h"
#include "shortcuts/Shortcuts.h"

namespace app {

namespace {
constexpr int MK_CONTROL = 0x0008;
}

// Ctrl and a notch over the workspace zoom the selected shortcuts: away from the user larger,
// towards the user smaller. Otherwise the headline list under the pointer scrolls, built with
// the feeds.
void frmMain::MouseWheel(int MouseKeys, int Rotation, int, int)
{
    shortcuts::Shortcuts &links = m_ws.shortcuts();
    if (MouseKeys != MK_CONTROL || links.SelectedLinks.isEmpty()) return;
    if (mnuLock.Checked) {
        const int top = links.GetSelectionTopmost();
        if (links.Link.exists(top)) ShowLockedWarning(links.Link[top], true);
        return;
    }
    if (Rotation < 1)
        links.ZoomOutLinks();
    else
        links.ZoomInLinks();
}

void frmMain::MouseHWheel(int, int, int, int) {}

} // namespace app
