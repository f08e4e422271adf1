#include "containers/Containers.h"

#include "core/containers/TitleTooltips.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

using workspace::Option;

namespace containers {

using forms::PictureBox;

namespace {
// Ctrl alone: Ctrl with Shift or Alt counts as a plain press.
bool ctrlAlone(int Shift)
{
    return (Shift & 7) == forms::vbCtrlMask;
}
} // namespace

void Containers::lblName_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (!exists(Index)) return;
    m_state.CurrentContainer = Index;
    if (Button == 2) {
        showContainerMenu(Index);
        return;
    }
    SuspendAutoShrink();
    m_state.LastClickX = static_cast<float>(m_records[Index].Left);
    m_state.LastClickY = static_cast<float>(m_records[Index].Top);
    m_state.LastClickContainer = parentContainer(Index);
    // Every press pushes a step, whether or not the container then moves.
    m_ws.dragDrop().PushUndoMove(Index, m_state.LastClickX, m_state.LastClickY);
    Group[Index].ZOrder(0);
    playSound(QStringLiteral("container_mousedown.wav"));
}

void Containers::lblName_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    m_window.ArmShowTimer(Button);
    if (!exists(Index)) return;
    workspace::FeedOps &feedLists = m_ws.feeds();
    feedLists.HideFeedTip();
    if (m_records[Index].IsRSS) {
        feedLists.setFocusedRSSGroup(Index);
        feedLists.ShowRSSRefresh();
    }
    if (Button != 1) {
        updateTitleTooltips(Index);
        return;
    }
    // A double-click just happened, the pointer has not left the press point, or the
    // workspace's band is being drawn.
    if (DblClickObnLabelDelay) return;
    const workspace::PointerGesture &gesture = m_ws.gesture();
    if (X == gesture.DragAnchorX && Y == gesture.DragAnchorY) return;
    if (m_window.bandShown()) return;
    PictureBox &g = Group[Index];
    if (m_ws.options().value(Option::Lock)) {
        m_window.ShowLockedWarning(g, true);
        return;
    }

    const bool ctrl = ctrlAlone(Shift);
    if (m_ws.options().value(Option::Align) && !HorS[0].Visible())
        if (forms::Holder *holder = g.Container()) ShowGrid(250, 250, *holder);
    // A plain drag moves this container alone.
    if (!ctrl) m_ws.shortcuts().HideLinkToolbar(true);
    placeContainer(Index, m_records[Index].Left + (X - gesture.DragAnchorX),
                   m_records[Index].Top + (Y - gesture.DragAnchorY));
    if (chkFold[Index].Top() != TitleRowTop) PositionContainerTitle(false, Index);
    moveGridIndicators(Index);
    if (ctrl) {
        if (!lblName[Index].FontBold()) SelectGroup(Index);
        MoveSelectedGroups(Index, X, Y, false);
    }
    // Placed by hand: the next fold or shrink rests here.
    {
        auto r = m_records.edit(Index);
        r->MovedLeft = false;
        r->Flipped = false;
    }
    if (m_ws.options().value(Option::CaptureContainers)) nestingTest(Index);
}

void Containers::lblName_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    if (Button != 1 || !exists(Index)) return;
    playSound(QStringLiteral("container_mouseup.wav"));
    PictureBox &g = Group[Index];
    const bool ctrl = ctrlAlone(Shift);
    const bool moved = m_records[Index].Left != double(m_state.LastClickX) ||
                       m_records[Index].Top != double(m_state.LastClickY);
    workspace::DragOps &dd = m_ws.dragDrop();
    if (moved) {
        if (!ctrl) dd.SnapAlignControl(g, m_records[Index].Left, m_records[Index].Top);
        if (lblName[Index].FontBold()) MoveSelectedGroups(Index, X, Y, true);
        HideGrid();
        dd.KeepInsideContainer(g);
    } else if (ctrl) {
        if (lblName[Index].FontBold())
            UnselectGroup(Index);
        else
            SelectGroup(Index);
    }
}

// The other selected containers take the same steps, each in its own holder; at the end every
// selected one, the dragged one too, is kept inside its holder. Only the dragged one snaps.
void Containers::MoveSelectedGroups(int Index, double X, double Y, bool Final)
{
    const workspace::PointerGesture &gesture = m_ws.gesture();
    for (int i = 0; i <= Group.UBound(); ++i) {
        if (!exists(i) || !Group[i].Visible() || !lblName[i].FontBold()) continue;
        if (Final) {
            m_ws.dragDrop().KeepInsideContainer(Group[i]);
        } else if (i != Index) {
            placeContainer(i, m_records[i].Left + (X - gesture.DragAnchorX),
                           m_records[i].Top + (Y - gesture.DragAnchorY));
        }
    }
}

// Rebuilt on every hover, so they always list what the container holds now.
void Containers::updateTitleTooltips(int Index)
{
    QStringList captions;
    if (!m_records[Index].IsRSS) {
        const workspace::ShortcutOps &links = m_ws.shortcuts();
        const forms::ControlArray<forms::Label> &labels = links.linkLabels();
        for (int j = 0; j <= labels.UBound(); ++j)
            if (links.exists(j) && labels[j].Visible() && links.containerOf(j) == Index)
                captions << links.links()[j].Caption;
    }
    const QString list = m_records[Index].IsRSS
                             ? headlineListTip(m_ws.feeds().headlineTitles(Index))
                             : shortcutListTip(captions);
    lblName[Index].setToolTipText(titleTooltip(list));
    ShrinkIcon[Index].setToolTipText(faceTooltip(m_records[Index].Name, list));
}

} // namespace containers
