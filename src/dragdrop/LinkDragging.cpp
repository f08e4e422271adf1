#include "dragdrop/DragDrop.h"

#include "core/containers/ContainerGeometry.h"
#include "core/dragdrop/LinkDragRules.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

using workspace::Option;

namespace dragdrop {

using containers::roundLong;

namespace {

// Ctrl alone: Ctrl with Shift or Alt counts as no Ctrl.
bool ctrlAlone(int Shift)
{
    return (Shift & 7) == forms::vbCtrlMask;
}

Box boxOf(const forms::Control &c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

} // namespace

bool DragDrop::sameContainer(int a, int b) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    return s.exists(a) && s.exists(b) && s.links()[a].Holder == s.links()[b].Holder;
}

qint32 DragDrop::foreColorOf(const forms::Holder *holder) const
{
    const forms::Control *c = holder ? holder->asControl() : nullptr;
    return c ? c->ForeColor() : m_state.SurfaceForeColor;
}

void DragDrop::Link_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    if (!m_ws.shortcuts().exists(Index)) return;
    showHoverFeedback(Index, Button, Shift);
    if (Button == 1) dragStep(Index, Shift, X, Y);
}

// The label follows the pointer from the first report away from the press point on: a press
// stays a click only while the pointer does not move. After each step the pointer lies at the
// press point of the label again.
void DragDrop::dragStep(int Index, int Shift, double X, double Y)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const workspace::PointerGesture &gesture = m_ws.gesture();
    if (X == gesture.DragAnchorX && Y == gesture.DragAnchorY) return;
    const forms::Label &label = s.linkLabels()[Index];

    s.hideTagButton();
    DraggedLink = Index;
    s.HideLinkToolbar(true);
    if (m_ws.options().value(Option::Lock)) {
        m_window.ShowLockedWarning(label, true);
        return;
    }
    if (s.tagFilterShown()) return; // nothing moves while the tag filter is shown

    const bool ctrl = ctrlAlone(Shift);
    if (ctrl) {
        for (forms::Control *marker : std::initializer_list<forms::Control *>{
                 &LinkLine, &ShapeIconFiller, &ShapeMovingIcon, &ShapeMove})
            marker->setVisible(false);
    } else {
        ShapeMovingIcon.setVisible(true);
        ShapeMove.setVisible(true);
        const int marked = markTradePartner(Index);
        if (marked < 0) {
            LinkLine.setVisible(false);
            ShapeIconFiller.setVisible(false);
        } else {
            LinkLine.setBorderColor(foreColorOf(label.Container()));
            const forms::Label &partner = s.linkLabels()[marked];
            const LineEnds line = tradeLine(boxOf(ShapeMovingIcon), boxOf(ShapeIconFiller),
                                            partner.Left() + partner.Width() / 2);
            LinkLine.setX1(line.x1);
            LinkLine.setY1(line.y1);
            LinkLine.setX2(line.x2);
            LinkLine.setY2(line.y2);
            LinkLine.setVisible(true);
            ShapeIconFiller.setVisible(true);
        }
    }

    s.placeLink(Index, s.links()[Index].Left + (X - gesture.DragAnchorX),
                s.links()[Index].Top + (Y - gesture.DragAnchorY));
    const forms::Holder *holder = label.Container();
    if (ctrl) {
        MoveSelectedLinks(Index, X, Y, false);
        s.AlignLinkIcon(Index);
    } else if (holder) {
        // An icon in a container looks the same wherever it lies; one on the workspace shows the
        // wallpaper behind it and is drawn again.
        s.MoveLinkIcon(Index, workspace::ShortcutOps::IconRedraw::WhenChanged);
    }
    s.raiseLink(Index);
    s.selectLink(Index, true);
    // A Ctrl drag never leaves the container.
    if (ctrl || !leavesContainer(Index)) return;

    // From here the drag carries the label to another container or the background; until it
    // is dropped the label waits at its place at the press.
    s.carryLinkFromPressPlace(Index);
    ShapeMove.setVisible(false);
    if (holder) s.MoveLinkIcon(Index);
}

// Positions are those before the step moves the label. Every icon box that is hit stays hidden
// until it is no longer hit; of several, the highest index is marked.
int DragDrop::markTradePartner(int Index)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const forms::ControlArray<forms::Label> &labels = s.linkLabels();
    const forms::ControlArray<forms::PictureBox> &icons = s.linkIcons();
    if (!icons.exists(Index)) return -1;
    const forms::Label &label = labels[Index];
    const forms::PictureBox &own = icons[Index];
    const DraggedStrip strip{own.Left(), own.Top(), own.Height(), label.Left() + label.Width()};
    const int ownIcon = s.links()[Index].IconIndex;
    int marked = -1;
    const int boxes = icons.UBound() + 1;
    for (int i = 0; i < boxes; ++i) {
        if (!icons.exists(i) || !labels.exists(i)) continue;
        const forms::PictureBox &box = icons[i];
        const bool filled = i < s.links().size() && !s.links()[i].LinkPath.isEmpty();
        const bool hit = i != ownIcon && coversForTrade(strip, {box.Left(), box.Top(), box.Height(),
                                                                labels[i].Left()});
        if (hit) {
            if (filled && sameContainer(i, Index)) {
                ShapeIconFiller.Move(box.Left(), box.Top(), box.Width(), box.Height());
                s.setIconShown(i, false);
                marked = i;
            }
        } else if (filled && !box.Visible()) {
            s.setIconShown(i, true);
        }
    }
    return marked;
}

// The top-left corner decides. On the workspace every container counts where it shows, also a
// nested one, and the pointer entering one counts as well: a label let go with the pointer
// inside a container belongs there, not across its border.
bool DragDrop::leavesContainer(int Index) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    const workspace::ContainerOps &c = m_ws.containers();
    const forms::Label &label = s.linkLabels()[Index];
    const double left = label.Left(), top = label.Top();
    const forms::Holder *holder = label.Container();
    if (holder == &m_window.surface()) {
        // After a step the pointer lies at the press point of the label again.
        const workspace::PointerGesture &gesture = m_ws.gesture();
        const QPointF points[] = {{left, top},
                                  {left + gesture.DragAnchorX, top + gesture.DragAnchorY}};
        for (int k = 0; k <= c.bodies().UBound(); ++k) {
            if (!c.exists(k)) continue;
            const QRectF area = c.shownArea(k);
            if (area.isEmpty()) continue;
            for (const QPointF &p : points)
                if (area.left() < p.x() && p.x() < area.right() && area.top() < p.y() &&
                    p.y() < area.bottom())
                    return true;
        }
        return false;
    }
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    if (!around || !m_ws.itemOf(holder).is(workspace::ItemKind::Container)) return false;
    return left < 0 || left > around->Width() || top < 0 || top > around->Height();
}

void DragDrop::Link_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    if (Button != 1 || !s.exists(Index)) return;
    const forms::Label &label = s.linkLabels()[Index];
    const bool ctrl = ctrlAlone(Shift);
    for (forms::Control *marker :
         std::initializer_list<forms::Control *>{&ShapeMove, &ShapeMovingIcon, &LinkLine})
        marker->setVisible(false);
    m_window.setSurfaceAutoRedraw(true);

    if (m_ws.gesture().PressedLink != Index) {
        if (m_ws.options().value(Option::Lock)) {
            m_window.ShowLockedWarning(label, true);
            DraggedLink = -1;
            return;
        }
        if (s.tagFilterShown()) {
            DraggedLink = -1;
            return;
        }
        ShowLinkIcons();
        keepLabelInside(Index);
        if (!ctrl) {
            SnapAlignControl(label, label.Left(), label.Top());
            if (s.selectedLinks().Count() > 1) s.StackSelectedLinks(label, true);
            DropLinksAtMarker();
        }
        s.MoveLinkIcon(Index);
        HideDragMarkers();
    }

    if (Shift == 0 && !m_ws.options().value(Option::DblClick))
        s.LinkClick(Index, m_window.form()); // launches only when the press did not become a drag
    else if (ctrl)
        MoveSelectedLinks(Index, X, Y, true);
    // The drag is over: Esc docks the workspace again.
    DraggedLink = -1;
}

// The dragged shortcut takes the marked one's place exactly, whatever keeping inside and
// snapping did before, and the marked one takes the dragged one's place at the press.
void DragDrop::DropLinksAtMarker()
{
    const int dragged = DraggedLink;
    if (dragged == -1) return;
    DraggedLink = -1;
    workspace::ShortcutOps &s = m_ws.shortcuts();
    if (!ShapeIconFiller.Visible() || !s.exists(dragged)) return;
    const forms::ControlArray<forms::Label> &labels = s.linkLabels();
    const forms::ControlArray<forms::PictureBox> &icons = s.linkIcons();
    for (int i = 0; i <= labels.UBound(); ++i) {
        if (i == dragged || !s.exists(i) || !labels[i].Visible() || !sameContainer(i, dragged))
            continue;
        const int icon = s.links()[i].IconIndex;
        if (!icons.exists(icon) || icons[icon].Left() != ShapeIconFiller.Left() ||
            icons[icon].Top() != ShapeIconFiller.Top())
            continue;
        s.placeLinkWithIcon(dragged, s.links()[i].Left, s.links()[i].Top);
        s.placeLinkAtPressPlace(i);
        if (sys::Sound *sound = sys::services().sound)
            sound->play(QStringLiteral("container_mouseup.wav"));
        return;
    }
}

void DragDrop::ShowLinkIcons()
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const forms::ControlArray<forms::PictureBox> &icons = s.linkIcons();
    const int boxes = icons.UBound() + 1;
    for (int i = 0; i < boxes && i < s.links().size(); ++i)
        if (icons.exists(i) && !s.links()[i].LinkPath.isEmpty() && !icons[i].Visible())
            s.setIconShown(i, true);
}

void DragDrop::HideDragMarkers()
{
    ShapeIconFiller.setVisible(false);
    ShapeMovingIcon.setVisible(false);
    LinkLine.setVisible(false);
}

// Any button. A shortcut of a folder-link container would leave the program as its file; any
// other is carried to another container with the control drag.
void DragDrop::PicIcon_MouseDown(int Index, int, int, double X, double Y)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    workspace::ContainerOps &c = m_ws.containers();
    if (!s.linkIcons().exists(Index)) return;
    const forms::PictureBox &box = s.linkIcons()[Index];
    if (m_ws.options().value(Option::Lock)) {
        m_window.ShowLockedWarning(box, true);
        return;
    }
    if (s.tagFilterShown()) return;
    s.hideToolbarStrip();
    int owner = -1;
    for (int j = 0; j < s.links().size() && owner < 0; ++j)
        if (s.links()[j].IconIndex == Index && s.exists(j)) owner = j;
    if (owner < 0) return;
    s.hideTagButton();
    const int k = s.containerOf(owner);
    if (k >= 0 && k < c.records().size() && !c.records()[k].CopyPath.isEmpty()) {
        // Its file leaves the program: the drag of the files out starts at the press.
        m_state.CurrentLink = owner;
        dragIconOut(Index);
        return;
    }
    s.startIconDrag(owner, m_window.dragPointer());
}

} // namespace dragdrop
