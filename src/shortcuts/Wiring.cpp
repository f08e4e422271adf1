#include "app/frmMain.h"
#include "shortcuts/Shortcuts.h"

namespace shortcuts {

void Shortcuts::wireEvents()
{
    Link.DblClick = [this](int i) { Link_DblClick(i); };
    Link.DragDrop = [this](int i, forms::Control *source, double x, double y) {
        Link_DragDrop(i, source, x, y);
    };
    PicIcon.MouseMove = [this](int i, int b, int s, double x, double y) {
        PicIcon_MouseMove(i, b, s, x, y);
    };
}

void Shortcuts::wireWorkspace()
{
    const std::pair<forms::MenuItem *, void (Shortcuts::*)()> commands[] = {
        {&m_main.mnuAddFileLink, &Shortcuts::mnuAddFileLink_Click},
        {&m_main.mnuAddFolderLink, &Shortcuts::mnuAddFolderLink_Click},
        {&m_main.mnuAddLink, &Shortcuts::mnuAddLink_Click},
        {&m_main.mnuStartSelected, &Shortcuts::mnuStartSelected_Click},
        {&m_main.mnuUnlockMenuStarttAllSelected, &Shortcuts::mnuStartSelected_Click},
        {&m_main.mnuStartAllWithTag, &Shortcuts::mnuStartAllWithTag_Click},
        {&m_main.mnuUnlockMenuStartAllTag, &Shortcuts::mnuStartAllWithTag_Click},
        {&m_main.mnuStartAll, &Shortcuts::mnuStartAll_Click},
        {&m_main.mnuOpenFileLocation, &Shortcuts::mnuOpenFileLocation_Click},
        {&m_main.mnuRelativePath, &Shortcuts::mnuRelativePath_Click},
        {&m_main.mnuLinkMakeExclusive, &Shortcuts::mnuLinkMakeExclusive_Click},
    };
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };
}

} // namespace shortcuts
