#include "dragdrop/DragDrop.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "dragdrop/core/PlacementRules.h"

namespace dragdrop {

void DragDrop::SnapAlignControl(forms::Control &ctl, double X, double Y)
{
    if (!m_main.mnuAlign.Checked) return;
    if (ctl.Name() == u"Group") {
        const containers::Containers &c = m_ws.containers();
        if (const auto left = snapToGrid(ctl.Left(), c.gridLineLefts())) ctl.setLeft(*left);
        if (const auto top = snapToGrid(ctl.Top(), c.gridLineTops())) ctl.setTop(*top);
    }
    // A shortcut label aligns with a neighbour in its container once shortcuts are built.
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
    const Place p = keepInside({ctl.Left(), ctl.Top(), ctl.Width(), ctl.Height()}, around->Width(),
                               around->Height(), topWhenAbove);
    if (p.left != ctl.Left() || p.top != ctl.Top()) ctl.Move(p.left, p.top);
    // With [DragToDetach] on, outside loading, a container dropped well beyond the workspace
    // (judged on its place before the clamps, dragToDetachPlace) opens in a window of its own
    // once detaching is built.
}

} // namespace dragdrop
