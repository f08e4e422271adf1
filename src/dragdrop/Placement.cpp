#include "dragdrop/DragDrop.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "dragdrop/core/LinkDragRules.h"
#include "dragdrop/core/PlacementRules.h"
#include "shortcuts/Shortcuts.h"
#include "shortcuts/core/IconPlacement.h"

#include <vector>

namespace dragdrop {

void DragDrop::SnapAlignControl(forms::Control &ctl, double X, double)
{
    if (!m_main.mnuAlign.Checked) return;
    if (ctl.Name() == u"Group") {
        const containers::Containers &c = m_ws.containers();
        if (const auto left = snapToGrid(ctl.Left(), c.gridLineLefts())) ctl.setLeft(*left);
        if (const auto top = snapToGrid(ctl.Top(), c.gridLineTops())) ctl.setTop(*top);
    } else if (ctl.Name() == u"Link") {
        snapLinkToNeighbour(X);
    }
}

// The shortcut pressed last (the one the caller passes) takes the Left of the first shown
// shortcut of its container whose Left is near its own; its Top stays.
void DragDrop::snapLinkToNeighbour(double X)
{
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    const int current = m_state.CurrentLink;
    if (!s.Link.exists(current)) return;
    forms::Label &moved = s.Link[current];
    std::vector<double> lefts;
    for (int i = 0; i <= s.Link.UBound(); ++i)
        if (i != current && s.Link.exists(i) && s.Link[i].Visible() &&
            s.Link[i].Container() == moved.Container())
            lefts.push_back(s.Link[i].Left());
    if (const auto left = snapToNeighbour(X, lefts)) moved.setLeft(*left);
}

// How far a shortcut's icon box reaches left of its label: the box and the gap.
double DragDrop::linkIconLead(int Index) const
{
    const shortcuts::Shortcuts &s = m_ws.shortcuts();
    if (!s.exists(Index) || !s.PicIcon.exists(s.links()[Index].IconIndex)) return 0;
    return s.PicIcon[s.links()[Index].IconIndex].Width() + shortcuts::IconGap;
}

void DragDrop::KeepInsideContainer(forms::Control &ctl)
{
    forms::Holder *holder = ctl.Container();
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    if (!around) return;
    // A shortcut on the workspace never goes under the move grip.
    const double topWhenAbove = ctl.Name() == u"Link" && holder == &m_main.picBack
                                    ? m_main.picMoveMe.Top() + m_main.picMoveMe.Height()
                                    : 0;
    const Box box{ctl.Left(), ctl.Top(), ctl.Width(), ctl.Height()};
    const double lead = ctl.Name() == u"Link" ? linkIconLead(ctl.Index()) : 0;
    const Place p = ctl.Name() == u"Link"
                        ? keepLinkInside(box, lead, around->Width(), around->Height(), topWhenAbove)
                        : keepInside(box, around->Width(), around->Height(), topWhenAbove);
    const Place dropped{ctl.Left(), ctl.Top()};
    if (p.left != ctl.Left() || p.top != ctl.Top()) ctl.Move(p.left, p.top);
    // A container dropped well beyond the workspace opens in a window of its own, placed on
    // the screen from where its holder lies there.
    if (ctl.Name() != u"Group" || m_state.Loading || !m_main.mnuDragToDetach.Checked) return;
    containers::Containers &c = m_ws.containers();
    QPointF origin = c.surfaceOnScreen();
    if (holder != &m_main.picBack) origin += c.surfacePosition(*around);
    const auto place = dragToDetachPlace(
        dropped, {ctl.Left(), ctl.Top(), ctl.Width(), ctl.Height()},
        {around->Left(), around->Top(), around->Width(), around->Height()}, origin.x(), origin.y());
    if (place) c.DetachContainer(ctl.Index(), place->x, place->y);
}

} // namespace dragdrop
