#include "dragdrop/DragDrop.h"

#include "app/Workspace.h"
#include "app/frmMain.h"
#include "containers/Containers.h"

namespace dragdrop {

void DragDrop::grpBorder_DragDrop(int Index, forms::Control *Source, double X, double Y)
{
    containers::Containers &c = m_ws.containers();
    if (!Source || !c.exists(Index) || c.ContainerList[Index].IsRSS) return;
    m_main.picBack.setAutoRedraw(true);
    forms::PictureBox &inner = c.grpBorder[Index];
    if (Source->Name() == u"Group" && Source->isInside(inner.widget())) {
        // A container dropped on its own inner area, or on that of a container nested in it,
        // stays in its holder: it is placed at the drop point, measured from its own inner
        // area and brought into its holder's coordinates.
        const int own = Source->Index();
        const QPointF shift = c.surfacePosition(inner) - c.surfacePosition(c.grpBorder[own]);
        X = Source->Left() + X + shift.x() - 700;
        Y = Source->Top() + Y + shift.y() - 100;
    } else {
        Source->setContainer(inner);
    }
    // A shortcut dropped here is placed by the shortcut code, and a picture takes its painted
    // copy along, once those are built.
    m_state.CurrentContainer = Index;
    Source->Move(X - c.DragAnchorX, Y - c.DragAnchorY);
    c.HideGrid();
}

void DragDrop::picBack_DragDrop(forms::Control *Source, double X, double Y)
{
    if (!Source) return;
    containers::Containers &c = m_ws.containers();
    m_main.picBack.setAutoRedraw(true);
    Source->setContainer(m_main.picBack);
    Source->Move(X - c.DragAnchorX, Y - c.DragAnchorY);
    // A shortcut is re-attached with its icon, and a picture takes its painted copy along, once
    // those are built.
    c.HideGrid();
}

} // namespace dragdrop
