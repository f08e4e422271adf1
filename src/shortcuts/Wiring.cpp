#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "shortcuts/Shortcuts.h"

namespace shortcuts {

void Shortcuts::wireEvents()
{
    Link.MouseDown = [this](int i, int b, int s, double x, double y) {
        Link_MouseDown(i, b, s, x, y);
    };
    Link.DblClick = [this](int i) { Link_DblClick(i); };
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

    containers::Containers &c = m_ws.containers();
    c.grpBorder.MouseMove = [this](int i, int b, int s, double x, double y) {
        grpBorder_MouseMove(i, b, s, x, y);
    };
    c.grpBorder.MouseUp = [this](int i, int b, int s, double x, double y) {
        grpBorder_MouseUp(i, b, s, x, y);
    };
}

void Shortcuts::unwireContainers()
{
    containers::Containers &c = m_ws.containers();
    c.grpBorder.MouseMove = nullptr;
    c.grpBorder.MouseUp = nullptr;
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
        {&m_main.mnuSelectAll, &Shortcuts::mnuSelectAll_Click},
        {&m_main.mnuConSelectAll, &Shortcuts::mnuConSelectAll_Click},
        {&m_main.mnuUnselectAll, &Shortcuts::mnuUnselectAll_Click},
        {&m_main.mnuLinkSelect, &Shortcuts::mnuLinkSelect_Click},
        {&m_main.mnuAtoZ, &Shortcuts::mnuAtoZ_Click},
        {&m_main.mnuZtoA, &Shortcuts::mnuZtoA_Click},
        {&m_main.mnuLargeIcons, &Shortcuts::mnuLargeIcons_Click},
        {&m_main.mnuSmallIcons, &Shortcuts::mnuSmallIcons_Click},
        {&m_main.mnuSizeLink, &Shortcuts::mnuSizeLink_Click},
        {&m_main.mnuChooseColor, &Shortcuts::mnuChooseColor_Click},
        {&m_main.mnuColorFromIcon, &Shortcuts::mnuColorFromIcon_Click},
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
