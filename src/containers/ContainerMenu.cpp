#include "containers/Containers.h"

#include "ui/MouseFlush.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

using workspace::Option;

namespace containers {

// The item menu in its container form, rebuilt before every popup.
void Containers::showContainerMenu(int Index)
{
    ContainerMenus &menus = m_menus;
    menus.mnuLinkEdit.Caption = QStringLiteral("Rename");
    m_ws.shortcuts().SetLinkMenuItems(false);
    FillContainerItemsMenu(Index);
    m_ws.shortcuts().UpdateStartAllMenu(Index);

    for (forms::MenuItem *item : {&menus.mnuRefreshFolder, &menus.mnuRefreshOnExpand,
                                  &menus.mnuOpenFolder, &menus.mnuSepCopyPath})
        item->Visible = false;
    menus.mnuLinkSelect.Visible = true;
    menus.mnuLinkDelete.Visible = true;

    const ContainerInfo &r = m_records[Index];
    if (!r.CopyPath.isEmpty() && !r.IsRSS) {
        m_ws.options().set(Option::RefreshOnExpand, r.RefreshOnExpand);
        for (forms::MenuItem *item : {&menus.mnuRefreshFolder, &menus.mnuRefreshOnExpand,
                                      &menus.mnuOpenFolder, &menus.mnuSepCopyPath})
            item->Visible = true;
    }

    const bool locked = m_ws.options().value(Option::Lock);
    if (locked) {
        for (forms::MenuItem *item :
             {&menus.mnuConMenuSep, &menus.mnuOpenFolder, &menus.mnuRefreshFolder,
              &menus.mnuRefreshOnExpand, &menus.mnuSepCopyPath, &menus.mnuDetachContainer,
              &menus.mnuContainerColors, &menus.mnuSep87, &menus.mnuSetContainerSize,
              &menus.mnuSetContainerLeft, &menus.mnuSetContainerTop, &menus.mnuSepRSS,
              &menus.mnuRSSOpenWebsite, &menus.mnuRSSRefreshSelected, &menus.mnuRSSCopyURL,
              &menus.mnuRSSResetIcon, &menus.mnuLinkSelect, &menus.mnuLinkDelete})
            item->Visible = false;
        m_window.ShowLockedWarning(Group[Index], false);
    }
    // A locked container only offers its shortcuts, so without them no menu opens.
    if (!locked || menus.mnuConMenu.Visible) forms::PopupMenu(menus.mnuLink);
}

void Containers::FillContainerItemsMenu(int Index)
{
    forms::MenuArray &items = m_menus.mnuConItem;
    for (int k = items.UBound(); k >= 1; --k)
        items.Unload(k);
    items[0].Caption = QStringLiteral("[No Items]");
    const int current = m_state.CurrentContainer;
    if (exists(current) && m_records[current].IsRSS) return;
    // One item per visible shortcut with a caption lying in grpBorder(Index), in index order.
    const workspace::ShortcutOps &links = m_ws.shortcuts();
    int n = 0;
    for (int j = 0; j <= links.linkLabels().UBound(); ++j) {
        if (!links.exists(j)) continue;
        const QString &caption = links.links()[j].Caption;
        if (!links.linkLabels()[j].Visible() || caption.isEmpty() || links.containerOf(j) != Index)
            continue;
        forms::MenuItem &item = n > 0 ? items.Load(n) : items[0];
        item.Caption = caption;
        item.Visible = true;
        ++n;
    }
}

void Containers::grpBorder_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    // New items made from the menu appear at the press point, in the inner area.
    m_state.LastClickX = static_cast<float>(X);
    m_state.LastClickY = static_cast<float>(Y);
    m_state.LastClickContainer = Index;
    Group[Index].ZOrder(0);
    m_state.CurrentContainer = Index;
    // An RSS container's inner area belongs to its headline list.
    if (m_records[Index].IsRSS) return;
    SuspendAutoShrink();
    if (Button == 2) {
        m_ws.shortcuts().hideContainerBand();
        lblName_MouseDown(Index, Button, Shift, X, Y);
    }
}

void Containers::grpBorder_DblClick(int Index)
{
    m_shrinkBackSuspended = false;
    ShrinkBackContainer();
    // The double-click must not act twice through the presses queued meanwhile.
    FlushMouseEvents();
}

} // namespace containers
