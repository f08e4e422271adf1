#include "shortcuts/Shortcuts.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/core/ContainerGeometry.h"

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
    forms::Holder *holder = label.Container();
    forms::Control *c = holder ? holder->asControl() : nullptr;
    return !(c && c->Name() == u"GroupBorder");
}

void Shortcuts::SetSelection(forms::Label &CtlLink, bool sel)
{
    m_state.HoveredHeadline = -1;
    const bool onWorkspace = isWorkspaceLabel(CtlLink);
    const int index = CtlLink.Index();
    if (onWorkspace) SelectedLinks.Remove(index);
    const HolderColors around = colorsOf(CtlLink.Container());
    if (!sel) {
        CtlLink.setBackStyle(forms::vbTransparent);
        CtlLink.setBackColor(around.back);
        qint32 own = -1;
        if (!onWorkspace)
            own = GlobalLink.Color;
        else if (index >= 0 && index < LinkList.size())
            own = LinkList[index].Color;
        CtlLink.setForeColor(own != -1 ? own : around.fore);
        return;
    }
    if (onWorkspace) SelectedLinks.AddFirst(index);
    CtlLink.setBackStyle(forms::vbOpaque);
    CtlLink.setBackColor(around.fore);
    CtlLink.setForeColor(around.back);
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
    // The mini toolbar is hidden here (HideLinkToolbar(False)) once it is built.
    return any;
}

qint32 Shortcuts::GetSelectionMinLeft() const
{
    qint32 least = 100000;
    for (int p = SelectedLinks.Count(); p >= 1; --p) {
        const int i = SelectedLinks.Item(p);
        if (Link.exists(i) && Link[i].Left() < least) least = containers::roundLong(Link[i].Left());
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
        if (Link.exists(i) && Link[i].Top() < highest) {
            highest = Link[i].Top();
            result = i;
        }
    }
    return result;
}

void Shortcuts::RemoveUnderlines(int CurrentLinkIndex, forms::ControlArray<forms::Label> &Links)
{
    for (int i = 0; i <= Links.UBound(); ++i) {
        if (i == CurrentLinkIndex || !Links.exists(i)) continue;
        if (Links[i].FontUnderline()) Links[i].setFontUnderline(false);
    }
}

} // namespace shortcuts
