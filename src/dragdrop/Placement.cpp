#include "dragdrop/DragDrop.h"

#include "core/dragdrop/LinkDragRules.h"
#include "core/dragdrop/PlacementRules.h"
#include "core/shortcuts/IconPlacement.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <vector>

using workspace::Option;

namespace dragdrop {

void DragDrop::SnapAlignControl(const forms::Control &ctl, double X, double)
{
    if (!m_ws.options().value(Option::Align)) return;
    if (m_ws.isContainerBody(&ctl)) {
        workspace::ContainerOps &c = m_ws.containers();
        const double left = snapToGrid(ctl.Left(), c.gridLineLefts()).value_or(ctl.Left());
        const double top = snapToGrid(ctl.Top(), c.gridLineTops()).value_or(ctl.Top());
        if (left != ctl.Left() || top != ctl.Top()) c.placeContainer(ctl.Index(), left, top);
    } else if (m_ws.isShortcutLabel(&ctl)) {
        snapLinkToNeighbour(X);
    }
}

// The shortcut pressed last (the one the caller passes) takes the Left of the first shown
// shortcut of its container whose Left is near its own; its Top stays.
void DragDrop::snapLinkToNeighbour(double X)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const forms::ControlArray<forms::Label> &labels = s.linkLabels();
    const int current = m_state.CurrentLink;
    if (!s.exists(current)) return;
    const shortcuts::LinkInfo &moved = s.links()[current];
    std::vector<double> lefts;
    for (int i = 0; i <= labels.UBound(); ++i)
        if (i != current && s.exists(i) && labels[i].Visible() &&
            s.links()[i].Holder == moved.Holder)
            lefts.push_back(s.links()[i].Left);
    if (const auto left = snapToNeighbour(X, lefts)) s.placeLink(current, *left, moved.Top);
}

// How far a shortcut's icon box reaches left of its label: the box and the gap.
double DragDrop::linkIconLead(int Index) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    if (!s.exists(Index) || !s.linkIcons().exists(s.links()[Index].IconIndex)) return 0;
    return s.linkIcons()[s.links()[Index].IconIndex].Width() + shortcuts::IconGap;
}

QPointF DragDrop::placeInside(const forms::Control &ctl) const
{
    const forms::Holder *holder = ctl.Container();
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    if (!around) return {ctl.Left(), ctl.Top()};
    // A shortcut on the workspace never goes under the move grip.
    // Any shortcut label, a detached window's too, keeps its icon's lead.
    const bool label = ctl.Name() == u"Link";
    const double topWhenAbove =
        label && holder == &m_window.surface() ? m_window.titleBarBottom() : 0;
    const Box box{ctl.Left(), ctl.Top(), ctl.Width(), ctl.Height()};
    const double lead = label ? linkIconLead(ctl.Index()) : 0;
    const Place p = label
                        ? keepLinkInside(box, lead, around->Width(), around->Height(), topWhenAbove)
                        : keepInside(box, around->Width(), around->Height(), topWhenAbove);
    return {p.left, p.top};
}

void DragDrop::keepLabelInside(int j)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    if (!s.linkLabels().exists(j)) return;
    const forms::Label &label = s.linkLabels()[j];
    const QPointF p = placeInside(label);
    if (p.x() != label.Left() || p.y() != label.Top()) s.placeLink(j, p.x(), p.y());
}

void DragDrop::KeepInsideContainer(forms::Control &ctl)
{
    // A shortcut's place is its record's.
    if (m_ws.isShortcutLabel(&ctl)) return keepLabelInside(ctl.Index());
    const forms::Holder *holder = ctl.Container();
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    if (!around) return;
    const QPointF p = placeInside(ctl);
    const Place dropped{ctl.Left(), ctl.Top()};
    if (p.x() != ctl.Left() || p.y() != ctl.Top()) moveDragged(ctl, p.x(), p.y());
    // A container dropped well beyond the workspace opens in a window of its own, placed on
    // the screen from where its holder lies there.
    if (!m_ws.isContainerBody(&ctl) || m_state.Loading ||
        !m_ws.options().value(Option::DragToDetach))
        return;
    workspace::ContainerOps &c = m_ws.containers();
    QPointF origin = c.surfaceOnScreen();
    if (holder != &m_window.surface()) origin += c.surfacePosition(*around);
    const auto place = dragToDetachPlace(
        dropped, {ctl.Left(), ctl.Top(), ctl.Width(), ctl.Height()},
        {around->Left(), around->Top(), around->Width(), around->Height()}, origin.x(), origin.y());
    if (place) c.DetachContainer(ctl.Index(), place->x, place->y);
}

} // namespace dragdrop
