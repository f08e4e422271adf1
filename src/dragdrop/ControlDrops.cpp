#include "dragdrop/DragDrop.h"

#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <algorithm>

namespace dragdrop {

// Whatever is dragged over a container, the markers of a trade inside the old one go.
void DragDrop::grpBorder_DragOver(int, forms::Control *, double, double, int)
{
    HideDragMarkers();
    ShowLinkIcons();
}

// A drag leaving the background is over something else now: nothing here is for it.
void DragDrop::picBack_DragOver(forms::Control *Source, double, double, int State)
{
    if (!m_ws.isShortcutLabel(Source) || State == forms::vbLeave) return;
    HideDragMarkers();
    workspace::ContainerOps &c = m_ws.containers();
    c.ShrinkBackContainer();
    if (c.autoUnfolded() != -1) c.AutoFoldContainer(c.autoUnfolded());
    // A shortcut still in a folder-link container leaves the program as its file from here.
    const int k = m_ws.shortcuts().containerOf(Source->Index());
    if (k >= 0 && k < c.records().size() && !c.records()[k].CopyPath.isEmpty())
        dragLinkOut(Source->Index());
}

void DragDrop::grpBorder_DragDrop(int Index, forms::Control *Source, double X, double Y)
{
    workspace::ContainerOps &c = m_ws.containers();
    if (!Source) return;
    // A refused drop ends the drag all the same: the grid goes.
    if (!c.exists(Index) || c.records()[Index].IsRSS) {
        c.HideGrid();
        return;
    }
    m_window.setSurfaceAutoRedraw(true);
    const forms::PictureBox &inner = c.innerAreas()[Index];
    const bool container = m_ws.isContainerBody(Source);
    const bool ownArea = container && Source->isInside(inner.widget());
    if (ownArea) {
        // A container dropped on its own inner area, or on that of a container nested in it,
        // stays in its holder: it is placed at the drop point, measured from its own inner
        // area and brought into its holder's coordinates.
        const int own = Source->Index();
        const QPointF shift = c.surfacePosition(inner) - c.surfacePosition(c.innerAreas()[own]);
        X = Source->Left() + X + shift.x() - 700;
        Y = Source->Top() + Y + shift.y() - 100;
    } else {
        putDraggedInto(*Source, c.innerArea(Index));
    }
    m_state.CurrentContainer = Index;
    const workspace::PointerGesture &gesture = m_ws.gesture();
    moveDragged(*Source, X - gesture.DragAnchorX, Y - gesture.DragAnchorY);
    if (m_ws.isShortcutLabel(Source)) {
        // A shortcut let go near an edge keeps its icon and caption in sight.
        keepLabelInside(Source->Index());
        PlaceDroppedLink(c.innerArea(Index), *Source);
    } else if (container && !ownArea && (Source->Left() < 0 || Source->Top() < 0)) {
        // Let go over the title row: its own title stays in sight, and its corner inside, where
        // a later drag would otherwise take it out again at once.
        moveDragged(*Source, std::max(0.0, Source->Left()), std::max(0.0, Source->Top()));
    }
    c.HideGrid();
}

void DragDrop::picBack_DragDrop(forms::Control *Source, double X, double Y)
{
    if (!Source) return;
    workspace::ContainerOps &c = m_ws.containers();
    m_window.setSurfaceAutoRedraw(true);
    putDraggedInto(*Source, m_window.surface());
    const workspace::PointerGesture &gesture = m_ws.gesture();
    moveDragged(*Source, X - gesture.DragAnchorX, Y - gesture.DragAnchorY);
    if (m_ws.isShortcutLabel(Source)) {
        ShowLinkIcons();
        keepLabelInside(Source->Index());
        PlaceDroppedLink(m_window.surface(), *Source);
    }
    c.HideGrid();
}

namespace {
template <class T>
bool isElementOf(const forms::ControlArray<T> &array, const forms::Control &control)
{
    return array.exists(control.Index()) && &array[control.Index()] == &control;
}
} // namespace

// Shortcuts, containers and pictures are moved by their owners; any other control dragged
// here moves itself.
void DragDrop::moveDragged(forms::Control &Source, double x, double y)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    workspace::ContainerOps &c = m_ws.containers();
    workspace::PictureOps &p = m_ws.pictures();
    if (isElementOf(s.linkLabels(), Source))
        s.placeLink(Source.Index(), x, y);
    else if (isElementOf(c.bodies(), Source))
        c.placeContainer(Source.Index(), x, y);
    else if (isElementOf(p.pictureFrames(), Source))
        p.placeFrame(Source.Index(), x, y);
    else if (isElementOf(p.pictureFaces(), Source))
        p.placeFace(Source.Index(), x, y);
    else
        Source.Move(x, y);
}

void DragDrop::putDraggedInto(forms::Control &Source, forms::Holder &holder)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    workspace::ContainerOps &c = m_ws.containers();
    if (isElementOf(s.linkLabels(), Source))
        s.moveLinkInto(Source.Index(), holder);
    else if (isElementOf(c.bodies(), Source))
        c.moveContainerInto(Source.Index(), holder);
    else if (isElementOf(m_ws.pictures().pictureFrames(), Source))
        m_ws.pictures().moveFrameInto(Source.Index(), holder);
    else
        Source.setContainer(holder);
}

void DragDrop::DropOnHolderOf(const forms::Control &Over, forms::Control *Source, double X,
                              double Y)
{
    const workspace::ItemAt surface = m_ws.itemOf(Over.Container());
    X += Over.Left();
    Y += Over.Top();
    if (surface.is(workspace::ItemKind::Background))
        picBack_DragDrop(Source, X, Y);
    else if (surface.is(workspace::ItemKind::Container))
        grpBorder_DragDrop(surface.index, Source, X, Y);
}

// The dropped label shows the look of its new surface (selected or not); the other selected
// shortcuts are stacked under it, and the workspace is saved.
void DragDrop::PlaceDroppedLink(forms::Holder &Container, forms::Control &Source)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const int i = Source.Index();
    DraggedLink = -1;
    if (!s.exists(i)) return;
    s.MoveLinkIcon(Container, i);
    s.selectLink(i, s.GetSelection(s.linkLabels()[i]));
    s.StackSelectedLinks(Source, true);
}

} // namespace dragdrop
