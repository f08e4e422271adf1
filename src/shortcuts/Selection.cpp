#include "shortcuts/Shortcuts.h"

#include "core/containers/ContainerGeometry.h"
#include "platform/forms/Events.h"
#include "workspace/Services.h"

using workspace::Option;

namespace shortcuts {

namespace {

// The colours of the surface a label lies on: a container's inner area, the workspace
// surface, or a detached window's area.
struct HolderColors {
    qint32 back = 0;
    qint32 fore = 0;
};

HolderColors colorsOf(forms::Holder *holder)
{
    if (!holder) return {};
    if (forms::Control *c = holder->asControl()) return {c->BackColor(), c->ForeColor()};
    if (forms::Form *f = holder->ownerForm()) return {f->BackColor(), f->ForeColor()};
    return {};
}

} // namespace

// A label in a detached window's area belongs to that window, which keeps its own shortcuts.
bool Shortcuts::isWorkspaceLabel(const forms::Label &label)
{
    return m_ws.itemOf(label).is(workspace::ItemKind::Shortcut);
}

void Shortcuts::SetSelection(forms::Label &CtlLink, bool sel)
{
    m_ws.feeds().setHoveredHeadline(-1);
    const bool onWorkspace = isWorkspaceLabel(CtlLink);
    const int index = CtlLink.Index();
    if (onWorkspace) SelectedLinks.Remove(index);
    const HolderColors around = colorsOf(CtlLink.Container());
    if (!sel) {
        qint32 own = -1;
        if (!onWorkspace)
            own = GlobalLink.Color;
        else if (index >= 0 && index < m_links.count())
            own = m_links[index].Color;
        drawLabel(CtlLink, forms::vbTransparent, around.back, own != -1 ? own : around.fore);
        return;
    }
    if (onWorkspace) SelectedLinks.AddFirst(index);
    drawLabel(CtlLink, forms::vbOpaque, around.fore, around.back);
}

// Selecting thousands at once stays quick: a label is restyled only where its look changes.
void Shortcuts::drawLabel(forms::Label &label, int backStyle, qint32 back, qint32 fore)
{
    if (label.BackStyle() != backStyle) label.setBackStyle(backStyle);
    if (label.BackColor() != back) label.setBackColor(back);
    if (label.ForeColor() != fore) label.setForeColor(fore);
}

bool Shortcuts::GetSelection(const forms::Label &CtlLink) const
{
    return CtlLink.BackStyle() == forms::vbOpaque;
}

bool Shortcuts::UnselectAllLinks(bool AllIncludingCurrent)
{
    bool any = false;
    // Walking down, removing the visited item leaves the positions still to come alone.
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (!Link.exists(i)) break; // the walk ends at the first failure
        if (!GetSelection(Link[i])) continue;
        if (i == m_state.CurrentLink && !AllIncludingCurrent) continue;
        SetSelection(Link[i], false);
        any = true;
    }
    HideLinkToolbar(false);
    return any;
}

qint32 Shortcuts::GetSelectionMinLeft() const
{
    qint32 least = 100000;
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (exists(i) && m_links[i].Left < least) least = containers::roundLong(m_links[i].Left);
    }
    return least;
}

qint32 Shortcuts::GetSelectionMaxWidth() const
{
    qint32 widest = 0;
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (Link.exists(i) && Link[i].Width() > widest)
            widest = containers::roundLong(Link[i].Width());
    }
    return widest;
}

int Shortcuts::GetSelectionTopmost() const
{
    double highest = 100000;
    int result = 0;
    // From the oldest: of equal Tops the oldest selected one stays.
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (exists(i) && m_links[i].Top < highest) {
            highest = m_links[i].Top;
            result = i;
        }
    }
    return result;
}

void Shortcuts::RemoveUnderlines(int CurrentLinkIndex, forms::ControlArray<forms::Label> &Links)
{
    // The few underlined are looked at, not thousands of shortcuts at each move of the pointer.
    for (forms::Control *c : forms::Control::underlined()) {
        const int i = c->Index();
        if (i == CurrentLinkIndex || !Links.exists(i) || &Links[i] != c) continue;
        Links[i].setFontUnderline(false);
    }
}

// In double-click mode a plain press on an unselected shortcut selects it alone, on a selected
// one unselects it, and a press with any modifier toggles it; in single-click mode only Ctrl
// toggles, and a plain press leaves the selection to the release (launch) or the drag.
void Shortcuts::Link_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    forms::Label &label = Link[Index];
    const bool doubleClickMode = m_ws.options().value(Option::DblClick);
    HideJumpToLink();
    if (doubleClickMode && Shift == 0 && !GetSelection(label)) UnselectAllLinks(true);

    m_state.CurrentLink = Index;
    const int container = containerOf(Index);
    if (container >= 0) m_state.CurrentContainer = container;

    workspace::DragOps &dd = m_ws.dragDrop();
    // A press starts afresh: whatever was dragged before has ended.
    dd.forgetDraggedLink();
    if (Button != 1) {
        dd.hideMoveFrame();
        dd.HideDragMarkers();
        ShortcutMenus &menus = m_menus;
        if (m_ws.options().value(Option::Lock)) {
            m_window.ShowLockedWarning(label, true);
            forms::PopupMenu(menus.UnlockMenu);
            return;
        }
        if (Shift == 0 && !GetSelection(label)) UnselectAllLinks(true);
        menus.mnuLinkEdit.Caption = QStringLiteral("&Properties");
        SetLinkMenuItems(true);
        // Copy puts files on the clipboard: a web address has none.
        menus.mnuCopy.Visible = m_links[Index].LinkType != 1;
        menus.mnuLinkMakeExclusive.Caption = m_links[Index].Exclusive.isEmpty()
                                                 ? QStringLiteral("Mark on &Launch...")
                                                 : QStringLiteral("Remove Mark on &Launch...");
        forms::PopupMenu(menus.mnuLink, &menus.mnuLinkEdit);
        return;
    }

    // The markers of a drag lie in the label's container, the place of its icon marked.
    forms::Holder *holder = label.Container();
    const int icon = m_links[Index].IconIndex;
    dd.placeDragMarkers(holder, PicIcon.exists(icon) ? &PicIcon[icon] : nullptr,
                        holder ? holderForeColor(*holder) : 0);
    m_window.setSurfaceAutoRedraw(false);
    DragStartLeft = containers::roundLong(m_links[Index].Left);
    DragStartTop = containers::roundLong(m_links[Index].Top);
    const bool ctrlAlone = Shift == forms::vbCtrlMask;
    if (!doubleClickMode && Shift == 0) {
        if (!SelectedLinks.isEmpty() && !GetSelection(label)) UnselectAllLinks(false);
    } else if (ctrlAlone || doubleClickMode) {
        if (GetSelection(label)) {
            SetSelection(label, false);
        } else {
            SetSelection(label, true);
            if (ctrlAlone && label.Container()) ShowLinkToolbar(*label.Container());
        }
    }
}

// The target is the container last pressed, or the workspace surface after a press on it. Every
// loaded label there is taken, hidden ones too.
void Shortcuts::mnuSelectAll_Click()
{
    workspace::ContainerOps &c = m_ws.containers();
    if (m_ws.gesture().LastClickOnBackground) {
        for (int i = 0; i <= Link.UBound(); ++i)
            if (Link.exists(i) && Link[i].Container() == &m_window.surface())
                SetSelection(Link[i], true);
        ShowLinkToolbar(m_window.surface());
        return;
    }
    const int k = m_state.CurrentContainer;
    if (c.exists(k)) {
        if (c.shrunkFaces()[k].Visible()) {
            c.toggleShrunk(k);
            m_state.ExpandedContainer = -1; // it stays open
        } else {
            if (m_state.ExpandedContainer == k) m_state.ExpandedContainer = -1;
            if (!c.foldButtons()[k].Visible()) c.unfoldContainer(k);
        }
    }
    if (!c.innerAreas().exists(k)) return;
    for (int i = 0; i <= Link.UBound(); ++i)
        if (Link.exists(i) && containerOf(i) == k) SetSelection(Link[i], true);
    ShowLinkToolbar(c.innerArea(k));
}

void Shortcuts::mnuConSelectAll_Click()
{
    workspace::ContainerOps &c = m_ws.containers();
    const int k = m_state.CurrentContainer;
    if (c.notes().exists(k) && c.notes()[k].Visible()) return;
    mnuSelectAll_Click();
}

void Shortcuts::mnuUnselectAll_Click()
{
    HideLinkToolbar(true);
    for (int i = 0; i <= Link.UBound(); ++i)
        if (Link.exists(i)) SetSelection(Link[i], false);
    m_ws.containers().clearTitleMarks();
}

void Shortcuts::mnuLinkSelect_Click()
{
    workspace::ContainerOps &c = m_ws.containers();
    if (m_ws.gesture().MenuForContainer) {
        for (int i = 0; i <= c.bodies().UBound(); ++i) {
            if (!c.exists(i) || !c.bodies()[i].Visible()) continue;
            if (c.titles()[i].FontBold())
                c.UnselectGroup(i);
            else
                c.SelectGroup(i);
        }
        return;
    }
    // Every loaded label, in every container and on the surface, shown or not.
    for (int i = 0; i <= Link.UBound(); ++i)
        if (Link.exists(i)) SetSelection(Link[i], !GetSelection(Link[i]));
    HideLinkToolbar(false);
}

} // namespace shortcuts

namespace shortcuts {

// Every loaded slot: each icon box sized for LargeIconSize and drawn again where its drawing
// changes, each label in the shortcut font (its size stays) and in its surface's present
// colours: reversed while it is selected, else the surface's text colour unless the shortcut
// has a colour of its own.
void Shortcuts::ApplyDisplayProperties()
{
    for (int i = 0; i <= Link.UBound(); ++i) {
        if (!Link.exists(i)) continue;
        forms::Label &label = Link[i];
        workspace::attempt([&] { label.setFontName(m_state.LinkFontName); });
        workspace::attempt([&] {
            const HolderColors around = colorsOf(label.Container());
            if (GetSelection(label))
                drawLabel(label, forms::vbOpaque, around.fore, around.back);
            else if (i < m_links.count() && m_links[i].Color == -1 &&
                     label.ForeColor() != around.fore)
                label.setForeColor(around.fore);
        });
    }
    // The icon boxes are sized there; those whose size, colour or backdrop changed are drawn
    // again.
    refreshLinks(IconRedraw::WhenChanged);
}

} // namespace shortcuts
