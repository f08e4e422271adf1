/*
 * Folds and unfolds containers. Folding saves the container's geometry, hides its fold button and
 * shrinks the body to FoldedHeight at OldTop. Unfolding restores OldHeight at the top that
 * unfoldPlan chooses, and puts the title at the bottom when the plan flips the container.
 * AutoUnfolded records the one container opened by a drag or a double-click, so AutoFoldContainer
 * can close it again; folding any container resets it to -1. The menu, toolbar, label and drag
 * handlers all act through the two MouseDown handlers and pass button 1.
 */
#include "containers/Containers.h"

#include "platform/forms/LightLayer.h"
#include "workspace/Services.h"

using workspace::Option;

namespace containers {

using forms::PictureBox;

void Containers::chkFold_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    // Index -1 comes in through AutoFoldContainer(-1) when no container is auto-unfolded, and this
    // guard makes that call do nothing.
    if (Button != 1 || Index == -1 || !exists(Index)) return;
    if (m_records[Index].IsRSS) m_ws.feeds().feedContainerFolded(Index);
    StoreGroupGeometry(Index);
    chkFold[Index].setVisible(false);
    m_records.edit(Index)->Folded = true;
    // A title that is not at TitleRowTop, as after a flipped unfold, is put back before the body
    // shrinks.
    if (picShrink[Index].Top() != TitleRowTop) PositionContainerTitle(false, Index);
    const ContainerInfo &r = m_records[Index];
    setBodyGeometry(Index, r.Left, r.OldTop, r.Width, FoldedHeight);
    grpBorder[Index].setHeight(FoldedHeight - 30);
    // Folding any container ends the auto-unfold record, whichever container it named.
    AutoUnfolded = -1;
    if (m_state.ExpandedContainer == Index) m_state.ExpandedContainer = -1;
}

void Containers::chkUnfold_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    m_ws.interaction().leaveBackground();
    // The current container is set for any button, so a right click still leaves this container as
    // the target of menu handlers such as mnuRefreshFolder_Click.
    m_state.CurrentContainer = Index;
    if (Button != 1) return;
    const ContainerInfo &r = m_records[Index];
    PictureBox &g = Group[Index];
    // The plan gives whether the container is flipped, the top it opens at and, optionally, a new
    // OldTop to fold back to, all from its top, its unfolded height and its parent's height.
    const UnfoldPlan plan = unfoldPlan(r.Top, r.OldHeight, parentHeight(Index));
    m_records.edit(Index)->Flipped = plan.Flipped;
    m_records.edit(Index)->Folded = false;
    chkFold[Index].setVisible(true);
    setBodyGeometry(Index, r.Left, r.Top, r.Width, r.OldHeight);
    SetObjectRelativeSize(Index);
    if (r.Flipped) PositionContainerTitle(true, Index);
    if (r.IsRSS) m_ws.feeds().feedContainerUnfolded(Index);
    if (plan.OldTop) m_records.edit(Index)->OldTop = *plan.OldTop;
    placeContainer(Index, r.Left, plan.top);
    g.ZOrder(0);
    FocusContainerNote(Index);
    // The folder is listed again only after the container is open and placed; the listing then
    // runs in batches on the timer.
    if (r.RefreshOnExpand) RefreshFolderLink(Index);
}

// The sounds come with the release, so that a click is heard once it is complete.
void Containers::chkFold_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (Button == 1) playSound(QStringLiteral("fold.wav"));
}

void Containers::chkUnfold_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (Button == 1) playSound(QStringLiteral("unfold.wav"));
}

void Containers::AutoFoldContainer(int Index)
{
    if (!m_ws.options().value(Option::AutoFold)) return;
    // The container the drag opened folds again. With CaptureContainers on, the container holding
    // Index also folds, but only when it is that same opened container.
    if (AutoUnfolded == Index) {
        chkFold_MouseDown(AutoUnfolded, 1, 0, 1, 1);
        return;
    }
    if (!m_ws.options().value(Option::CaptureContainers)) return;
    const int holder = parentContainer(Index);
    if (holder != -1 && holder == AutoUnfolded) chkFold_MouseDown(AutoUnfolded, 1, 0, 1, 1);
}

void Containers::AutoUnfoldOnDragOver(int Index)
{
    if (!exists(Index)) return;
    if (m_records[Index].IsRSS || m_records[Index].NoteShown || !m_records[Index].Folded) return;
    // A folded container inside the one opened by this drag stays folded.
    if (AutoUnfolded != Index && parentContainer(Index) != -1 &&
        parentContainer(Index) == AutoUnfolded)
        return;
    // The container the drag opened before is closed first. When there is none, AutoUnfolded is
    // -1, so the call reaches chkFold_MouseDown(-1) and stops there.
    AutoFoldContainer(AutoUnfolded);
    chkUnfold_MouseDown(Index, 1, 0, 1, 1);
    AutoUnfolded = Index;
}

void Containers::holdOffTitleDrag()
{
    DblClickObnLabelDelay = true;
    TimerDblClickLabelDelay.setEnabled(true);
}

void Containers::lblName_DblClick(int Index)
{
    if (!exists(Index)) return;
    DblClickObnLabelDelay = true;
    TimerDblClickLabelDelay.setEnabled(true);
    if (chkFold[Index].Visible()) {
        chkFold_MouseDown(Index, 1, 0, 1, 1);
    } else {
        chkUnfold_MouseDown(Index, 1, 0, 1, 1);
        // This is recorded as though a drag had opened it, so that AutoFoldContainer can close it
        // again.
        AutoUnfolded = Index;
    }
}

void Containers::lblName_DragOver(int Index)
{
    AutoUnfoldOnDragOver(Index);
}

void Containers::mnuFoldAll_Click()
{
    const workspace::WorkspaceChanges::Hold oneSave(m_ws.changes());
    const forms::LightLayer::Batch oneRepaint;
    // Each container is toggled: open ones fold and folded ones unfold. Hold collects the many
    // changes into one save and Batch into one repaint.
    for (int i = 0; i <= Group.UBound(); ++i) {
        if (!exists(i) || !Group[i].Visible() || m_records[i].Shrunk) continue;
        if (chkFold[i].Visible())
            chkFold_MouseDown(i, 1, 0, 1, 1);
        else
            chkUnfold_MouseDown(i, 1, 0, 1, 1);
    }
    m_ws.changes().changed();
}

void Containers::mnuAutoFold_Click()
{
    m_ws.options().toggle(Option::AutoFold);
    m_ws.changes().changed();
}

void Containers::PicFoldUnfoldAllToolbar_MouseDown(int Button, int Shift, double X, double Y)
{
    if (Button == 1) m_window.invertToolbarButton(workspace::ToolbarButton::FoldUnfoldAll);
}

void Containers::PicFoldUnfoldAllToolbar_MouseUp(int Button, int Shift, double X, double Y)
{
    if (Button != 1) return;
    // The inverted look set in MouseDown is undone before the toggle runs.
    m_window.invertToolbarButton(workspace::ToolbarButton::FoldUnfoldAll);
    mnuFoldAll_Click();
    m_window.refreshToolbarButton(workspace::ToolbarButton::FoldUnfoldAll);
}

} // namespace containers
