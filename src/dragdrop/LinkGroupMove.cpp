#include "dragdrop/DragDrop.h"

#include "core/containers/ContainerGeometry.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

namespace dragdrop {

// The other selected shortcuts of the dragged one's container take the same steps; selected
// shortcuts elsewhere and hidden ones stay. At the release each is brought back inside.
void DragDrop::MoveSelectedLinks(int Index, double X, double Y, bool Final)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const forms::ControlArray<forms::Label> &labels = s.linkLabels();
    if (!labels.exists(Index)) return;
    const workspace::PointerGesture &gesture = m_ws.gesture();
    const double dx = X - gesture.DragAnchorX, dy = Y - gesture.DragAnchorY;
    for (int i = 0; i <= labels.UBound(); ++i) {
        if (i == Index || !s.exists(i)) continue;
        const forms::Label &label = labels[i];
        if (!label.Visible() || !s.GetSelection(label) || !sameContainer(i, Index)) continue;
        if (Final) {
            keepLabelInside(i);
            s.MoveLinkIcon(i);
        } else {
            s.placeLink(i, s.links()[i].Left + dx, s.links()[i].Top + dy);
            s.AlignLinkIcon(i);
        }
    }
}

// The newest shortcut of the container, hidden ones too; shortcuts on the workspace never
// count.
int DragDrop::GetContainerLinkFontSize(int Container, int ExcludedLink) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    if (Container >= 0) {
        const forms::ControlArray<forms::Label> &labels = s.linkLabels();
        for (int i = labels.UBound(); i >= 0; --i) {
            if (i == ExcludedLink || !labels.exists(i) || s.containerOf(i) != Container) continue;
            return containers::roundLong(s.links()[i].Size);
        }
    }
    return m_state.LinkFontSize;
}

} // namespace dragdrop
