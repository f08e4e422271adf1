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
        {&m_main.mnuLinkEdit, &Shortcuts::mnuLinkEdit_Click},
        {&m_main.mnuLinkReset, &Shortcuts::mnuLinkReset_Click},
        {&m_main.mnuTag, &Shortcuts::mnuTag_Click},
        {&m_main.mnuUnhideTags, &Shortcuts::mnuUnhideTags_Click},
        {&m_main.mnuShowShortcutTags, &Shortcuts::mnuShowShortcutTags_Click},
        {&m_main.mnuDeleteSelected, &Shortcuts::mnuDeleteSelected_Click},
        {&m_main.mnuConDeleteAll, &Shortcuts::mnuConDeleteAll_Click},
        {&m_main.mnuVerify, &Shortcuts::mnuVerify_Click},
        {&m_main.mnuExtractURL, &Shortcuts::mnuExtractURL_Click},
    };
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };
    m_main.mnuTagsItem.onClick = [this](int i) { mnuTagsItem_Click(i); };
    m_main.mnuSubItem.onClick = [this](int i) { mnuSubItem_Click(i); };
    m_main.mnuConItem.onClick = [this](int i) { mnuConItem_Click(i); };
}

} // namespace shortcuts
