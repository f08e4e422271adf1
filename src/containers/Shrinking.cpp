/*
 * Shrinks containers to tiles and expands them back. picShrink_MouseDown does both and chooses by
 * whether the face icon is visible: a shrunk container's face shows. Expanded containers are
 * tracked in m_state.ExpandedContainer, and ShrinkBackContainer closes the one tracked there.
 * Hover expansion (AutoExpand), press suspension (m_shrinkBackSuspended) and drag-over expansion
 * (ShrinkDisabled) are each held off by a flag that its own timer clears. The AutoExpand and
 * AutoShrink menu options switch each other off.
 */
#include "containers/Containers.h"

#include "core/dragdrop/PlacementRules.h"
#include "platform/forms/LightLayer.h"
#include "ui/CommonDialogs.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <cmath>
#include <limits>

using workspace::Option;

namespace containers {

using forms::PictureBox;

namespace {
// Where installed programs are listed with their icons: the face is usually one of theirs.
const QString kProgramsFolder = QStringLiteral("/usr/share/applications");

// Reads the control's live size, not the record's size.
bool isTile(const PictureBox &g)
{
    return g.Height() == ShrunkHeight && g.Width() == ShrunkWidth;
}
} // namespace

void Containers::picShrink_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (Button != 1 || !exists(Index)) return;
    m_state.CurrentContainer = Index;
    m_ws.interaction().leaveBackground();
    const ContainerInfo &r = m_records[Index];
    PictureBox &g = Group[Index];

    // The face shows only on a shrunk container, so this branch expands and the rest of the method
    // shrinks.
    if (ShrinkIcon[Index].Visible()) {
        if (!m_state.Loading) playSound(QStringLiteral("expand.wav"));
        FocusContainerNote(Index);
        if (r.IsRSS) {
            m_ws.feeds().feedContainerExpanded(Index);
            g.SetFocus();
        }
        // An earlier expanded container may be closed here, before this one is registered.
        resumeShrinkBack();
        // Only with AutoShrink is the container remembered, so that ShrinkBackContainer can close
        // it later.
        if (m_ws.options().value(Option::AutoShrink)) {
            m_state.ExpandedContainer = Index;
            m_ws.feeds().showFeedAge(Index);
        } else {
            m_state.ExpandedContainer = -1;
        }
        // Places the stored full size inside the parent. The top may not go above
        // lowestTopInParent.
        const ExpandPlan plan =
            expandPlan(r.Left, r.Top, r.OldWidth, r.OldHeight, parentWidth(Index),
                       parentHeight(Index), lowestTopInParent(Index));
        {
            auto e = m_records.edit(Index);
            // MovedLeft, Flipped and the old positions from the plan let the next shrink return
            // the tile to where it was.
            e->MovedLeft = plan.MovedLeft;
            if (plan.OldLeft) e->OldLeft = *plan.OldLeft;
            e->Flipped = plan.Flipped;
            if (plan.OldTop) e->OldTop = *plan.OldTop;
        }
        // The body stays hidden while its geometry and children change, and is shown again below.
        g.setVisible(false);
        g.ZOrder(0);
        setBodyGeometry(Index, plan.left, plan.top, r.OldWidth, r.OldHeight);
        SetObjectRelativeSize(Index);
        {
            auto e = m_records.edit(Index);
            e->Shrunk = false;
            e->Folded = false;
        }
        chkFold[Index].setVisible(true);
        ShrinkIcon[Index].setVisible(false);
        chkFold[Index].ZOrder(0);
        g.setVisible(true);
        if (r.RefreshOnExpand) RefreshFolderLink(Index);
        // A title row that is not at the top is moved back there. The note then gets the border
        // height less 440, never below 0: a border 2000 high gives a note 1560 high.
        if (chkFold[Index].Top() != TitleRowTop) {
            PositionContainerTitle(false, Index);
            txtNote[Index].setHeight(std::max(0.0, grpBorder[Index].Height() - 440));
        }
        return;
    }

    // Set during a drag-over expansion, so an open container is not shrunk until TimerDontShrink
    // clears it.
    if (ShrinkDisabled) return;
    if (picShrink[Index].Top() != TitleRowTop) PositionContainerTitle(false, Index);
    m_ws.shortcuts().HideLinkToolbar(false);
    // Stops hovering over the fresh tile from expanding it again at once. ShrinkBackContainer
    // clears it.
    JustShrunkContainer = Index;
    // A folded container keeps the full size stored when it was folded.
    if (chkFold[Index].Visible()) StoreGroupGeometry(Index);
    if (!m_state.Loading) playSound(QStringLiteral("shrink.wav"));
    setBodyGeometry(Index, r.Left, r.OldTop, ShrunkWidth, ShrunkHeight);
    // The border is kept 30 smaller than the tile in each direction.
    grpBorder[Index].setWidth(ShrunkWidth - 30);
    grpBorder[Index].setHeight(ShrunkHeight - 30);
    ShrinkIcon[Index].setVisible(true);
    {
        auto e = m_records.edit(Index);
        e->Shrunk = true;
        e->Folded = false;
    }
    chkFold[Index].setVisible(false);
    // A container shrunk here is no longer counted as auto-unfolded.
    AutoUnfolded = -1;
    ShrinkIcon[Index].ZOrder(0);
    keepTileInside(Index);
    // A folded parent's inner area is no higher than its title row: kept inside that, the tile
    // would lie over the title.
    const double top = pushedTop(r.Top, r.OldTop, lowestTopInParent(Index));
    placeContainer(Index, shrunkLeft(r.OldLeft), top);
    roundCorners(Index);
}

// A parent that is folded or shrunk shows a small part of its inner area, but the tile lies in
// the whole of it: kept inside the small part, it would stay moved once the parent opens.
void Containers::keepTileInside(int Index)
{
    // With an open parent, the usual drag-and-drop rule keeps the tile inside.
    const int parent = parentContainer(Index);
    if (!isFolded(parent) && !isShrunk(parent)) {
        m_ws.dragDrop().KeepInsideContainer(Group[Index]);
        return;
    }
    const ContainerInfo &open = m_records[parent];
    const ContainerInfo &g = m_records[Index];
    // The parent's full stored size, less 30, stands for the inner area the tile must fit in.
    const dragdrop::Place p = dragdrop::keepInside({g.Left, g.Top, g.Width, g.Height},
                                                   open.OldWidth - 30, open.OldHeight - 30, 0);
    if (p.left != g.Left || p.top != g.Top) placeContainer(Index, p.left, p.top);
}

double Containers::lowestTopInParent(int Index) const
{
    const int parent = parentContainer(Index);
    // Without an existing parent whose title row lies at the top, minus infinity puts no bound on
    // the top.
    if (!exists(parent) || picShrink[parent].Top() != TitleRowTop)
        return -std::numeric_limits<double>::infinity();
    return TitleRowHeight;
}

void Containers::picShrink_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    m_window.ArmShowTimer(Button);
    m_window.setMousePointer(forms::vbDefault);
    // A suspended hover or a band being drawn expands nothing.
    if (m_autoExpandSuspended || m_window.bandShown()) return;
    // Skips the tile just shrunk and the one already expanded.
    if (!exists(Index) || !m_ws.options().value(Option::AutoExpand) ||
        JustShrunkContainer == Index || m_state.ExpandedContainer == Index)
        return;
    // A tile inside the open container does not close its host.
    if (onWorkspace(Index) || parentContainer(Index) != m_state.ExpandedContainer)
        ShrinkBackContainer();
    // Only a tile expands on hover. A folded or open container does not.
    if (isTile(Group[Index])) {
        picShrink_MouseDown(Index, 1, 0, 1, 1);
        m_state.ExpandedContainer = Index;
    }
}

void Containers::ShrinkBackContainer()
{
    if (m_shrinkBackSuspended) return;
    JustShrunkContainer = -1;
    const int open = m_state.ExpandedContainer;
    if (open == -1 || !exists(open)) return;
    const ContainerInfo &g = m_records[open];
    if (g.Height != ShrunkHeight && g.Width != ShrunkWidth) {
        // On an open container the same call shrinks it.
        picShrink_MouseDown(open, 1, 0, 1, 1);
        m_state.ExpandedContainer = -1;
    }
}

bool Containers::IsOutsideExpandedContainer(int Index)
{
    // The expanded container and the containers nested directly in it count as inside.
    if (Index == m_state.ExpandedContainer) return false;
    if (!onWorkspace(Index) && parentContainer(Index) == m_state.ExpandedContainer) return false;
    return true;
}

void Containers::shrunkDraggedOver(int Index)
{
    // The index is checked against the records before they are read. Feed containers never expand
    // on drag-over.
    if (Index < m_records.count() && !m_records[Index].IsRSS) ExpandShrunkOnDragOver(Index);
}

void Containers::ExpandShrunkOnDragOver(int Index)
{
    if (!exists(Index) || m_records[Index].NoteShown) return;
    ShrinkBackContainer();
    // With ShrinkDisabled set, the press below can only expand: on a container that is not shrunk
    // it returns before shrinking.
    ShrinkDisabled = true;
    picShrink_MouseDown(Index, 1, 0, 1, 1);
    // Registered after the expand, which forgets the expanded container unless the
    // click-to-expand option is on: the drag moving on must close it again.
    m_state.ExpandedContainer = Index;
    // The timer clears ShrinkDisabled when it fires.
    TimerDontShrink.setEnabled(true);
}

void Containers::resumeShrinkBack()
{
    // Only a suspension that is actually in place is lifted, and the pending shrink-back then
    // runs.
    if (!m_shrinkBackSuspended) return;
    m_shrinkBackSuspended = false;
    ShrinkBackContainer();
}

void Containers::setAutoExpandSuspended(bool on)
{
    m_autoExpandSuspended = on;
}

void Containers::SuspendAutoShrink()
{
    // TimerSuspendShrink_Timer lifts the suspension when the timer fires.
    m_shrinkBackSuspended = true;
    // Counted from the latest press.
    TimerSuspendShrink.setEnabled(false);
    TimerSuspendShrink.setEnabled(true);
}

void Containers::ShrinkIcon_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    m_state.CurrentContainer = Index;
    PictureBox &g = Group[Index];
    g.ZOrder(0);
    m_state.LastClickX = static_cast<float>(m_records[Index].Left);
    m_state.LastClickY = static_cast<float>(m_records[Index].Top);
    m_state.LastClickContainer = parentContainer(Index);
    // The face acts as the title: the right button opens the container menu there.
    if (Button == 2)
        lblName_MouseDown(Index, Button, Shift, X, Y);
    else
        m_ws.dragDrop().PushUndoMove(Index, m_state.LastClickX, m_state.LastClickY);
}

void Containers::ShrinkIcon_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    ShrinkBackContainer();
    lblName_MouseMove(Index, Button, Shift, X, Y);
}

void Containers::ShrinkIcon_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    lblName_MouseUp(Index, Button, Shift, X, Y);
}

void Containers::ShrinkIcon_DblClick(int Index)
{
    m_window.EnableDisableTimerHide(false);
    QString file = CommonDialog::ShowOpenFileDialog(
        &m_window.form(), QStringLiteral("Select Container Icon"),
        QStringLiteral("All Files (*.*)") + QChar(0) + QStringLiteral("*.*"), kProgramsFolder);
    // The icon goes to the current container, which ShrinkIcon_MouseDown sets on the press before
    // the double-click.
    if (!file.isEmpty()) AddShrinkIcon(file, m_state.CurrentContainer);
    m_window.EnableDisableTimerHide(true);
}

void Containers::mnuShrinkAll_Click()
{
    // The hold and the batch last until the method returns, across every toggle and the final
    // changed().
    const workspace::WorkspaceChanges::Hold oneSave(m_ws.changes());
    const forms::LightLayer::Batch oneRepaint;
    // Folded containers are skipped. A container that is already shrunk goes through the same call
    // and so expands.
    for (int i = 0; i <= Group.UBound(); ++i)
        if (exists(i) && Group[i].Visible() && !m_records[i].Folded)
            picShrink_MouseDown(i, 1, 0, 1, 1);
    m_ws.changes().changed();
}

void Containers::mnuAutoExpand_Click()
{
    workspace::WorkspaceOptions &options = m_ws.options();
    // Turning auto-expand on turns auto-shrink off. Turning it off leaves auto-shrink as it is.
    if (options.value(Option::AutoExpand)) {
        options.set(Option::AutoExpand, false);
    } else {
        options.set(Option::AutoExpand, true);
        options.set(Option::AutoShrink, false);
    }
    m_ws.changes().changed();
}

void Containers::mnuAutoShrink_Click()
{
    workspace::WorkspaceOptions &options = m_ws.options();
    // Turning auto-shrink on turns auto-expand off.
    if (options.value(Option::AutoShrink)) {
        options.set(Option::AutoShrink, false);
    } else {
        options.set(Option::AutoShrink, true);
        options.set(Option::AutoExpand, false);
    }
    m_ws.changes().changed();
}

void Containers::PicShrinkExpandAllToolbar_MouseDown(int Button, int Shift, double X, double Y)
{
    // The button is inverted on a left press and inverted back on release, before the toggle runs.
    if (Button == 1) m_window.invertToolbarButton(workspace::ToolbarButton::ShrinkExpandAll);
}

void Containers::PicShrinkExpandAllToolbar_MouseUp(int Button, int Shift, double X, double Y)
{
    if (Button != 1) return;
    m_window.invertToolbarButton(workspace::ToolbarButton::ShrinkExpandAll);
    mnuShrinkAll_Click();
    m_window.refreshToolbarButton(workspace::ToolbarButton::ShrinkExpandAll);
}

void Containers::TimerSuspendShrink_Timer()
{
    // One-shot: the timer disables itself after lifting the suspension.
    m_shrinkBackSuspended = false;
    TimerSuspendShrink.setEnabled(false);
}

void Containers::TimerDontShrink_Timer()
{
    ShrinkDisabled = false;
    TimerDontShrink.setEnabled(false);
}

void Containers::TimerSuspendAutoExpand_Timer()
{
    m_autoExpandSuspended = false;
    TimerSuspendAutoExpand.setEnabled(false);
}

void Containers::TimerDblClickLabelDelay_Timer()
{
    DblClickObnLabelDelay = false;
    TimerDblClickLabelDelay.setEnabled(false);
}

void Containers::FocusContainerNote(int Index)
{
    // Only an open note of a container that is not a feed container takes the focus.
    if (exists(Index) && !m_records[Index].IsRSS && m_records[Index].NoteShown)
        txtNote[Index].SetFocus();
}

void Containers::holdOffAutoExpand()
{
    // Restarting the timer makes the hold-off count from this call.
    m_autoExpandSuspended = true;
    TimerSuspendAutoExpand.setEnabled(false);
    TimerSuspendAutoExpand.setEnabled(true);
}

void Containers::focusContainer(int Index)
{
    if (!exists(Index)) return;
    // Takes the focus first, then brings the container to the front.
    Group[Index].SetFocus();
    Group[Index].ZOrder(0);
}

} // namespace containers
