#include "containers/Containers.h"

#include "workspace/Services.h"

#include <utility>

using workspace::Option;

namespace containers {

using forms::PictureBox;

// Positions of nested controls are relative to their holder; walking up the holders gives the
// place on the workspace surface.
QPointF Containers::surfacePosition(const forms::Control &ctl) const
{
    QPointF at(ctl.Left(), ctl.Top());
    for (const forms::Holder *h = ctl.Container(); h && h != &m_window.surface();) {
        const forms::Control *around = h->asControl();
        if (!around) break;
        at += QPointF(around->Left(), around->Top());
        h = around->Container();
    }
    return at;
}

QRectF Containers::shownArea(int k) const
{
    const PictureBox &g = Group[k];
    if (!g.Visible()) return {};
    QRectF area(g.Left(), g.Top(), g.Width(), g.Height());
    for (const forms::Holder *h = g.Container(); h && h != &m_window.surface();) {
        const forms::Control *around = h->asControl();
        if (!around || !around->Visible()) return {};
        area = area.intersected(QRectF(0, 0, around->Width(), around->Height()))
                   .translated(around->Left(), around->Top());
        h = around->Container();
    }
    return area;
}

// Every position is compared on the workspace surface, so that a nested container is found
// where it shows, not at its position inside its parent.
void Containers::nestingTest(int Index)
{
    PictureBox &g = Group[Index];
    const forms::Holder *holder = g.Container();
    const forms::Control *around = holder ? holder->asControl() : nullptr;
    if (around && m_ws.itemOf(holder).is(workspace::ItemKind::Container)) {
        if (g.Left() < 0 || g.Left() > around->Width() || g.Top() < 0 || g.Top() > around->Height())
            g.Drag(1);
        return;
    }
    const QPointF corner = surfacePosition(g);
    for (int k = 0; k <= Group.UBound(); ++k) {
        if (k == Index || !exists(k)) continue;
        const QRectF area = shownArea(k);
        if (area.isEmpty()) continue;
        if (!(area.left() < corner.x() && corner.x() < area.right() && area.top() < corner.y() &&
              corner.y() < area.bottom()))
            continue;
        // Containers are nested by dragging only into one that lies on the workspace.
        if (!onWorkspace(k)) return;
        g.Drag(1);
        return;
    }
}

void Containers::mnuCaptureContainers_Click()
{
    workspace::WorkspaceOptions &options = m_ws.options();
    if (options.value(Option::CaptureContainers)) {
        options.set(Option::CaptureContainers, false);
        // Every visible nested container comes onto the workspace where it shows now, at any
        // depth. Hidden ones keep their holder.
        for (int i = 0; i <= Group.UBound(); ++i) {
            if (!exists(i) || !Group[i].Visible() || onWorkspace(i)) continue;
            const QPointF at = surfacePosition(Group[i]);
            placeContainer(i, at.x(), at.y());
            setParentContainer(i, -1);
        }
    } else {
        options.set(Option::CaptureContainers, true);
    }
    m_ws.changes().changed();
}

// The parents read from the container files; the bodies keep the positions read with them,
// which are relative to the parent's inner area. A parent that is no loaded container, the
// container itself or one of its own descendants leaves it on the workspace.
void Containers::RestoreNestedContainers()
{
    const QHash<int, int> parents = std::exchange(m_parentsFromFiles, {});
    const int count = m_records.count();
    for (int i = 0; i < count; ++i) {
        const int p = parents.value(i, -1);
        if (p == -1 || p == i || !exists(i) || !exists(p)) continue;
        bool loop = false;
        for (int q = p, steps = 0; q >= 0 && q < count && steps <= count; ++steps) {
            if (q == i) {
                loop = true;
                break;
            }
            q = parents.value(q, -1);
        }
        if (!loop) setParentContainer(i, p);
    }
}

void Containers::RevealContainer(int Index)
{
    if (!exists(Index)) return;
    if (AutoUnfolded != -1) chkFold_MouseDown(AutoUnfolded, 1, 0, 1, 1);
    ShrinkBackContainer();
    const ContainerInfo &g = m_records[Index];
    if (g.Height != FoldedHeight) {
        if (g.Height == ShrunkHeight && g.Width == ShrunkWidth) {
            picShrink_MouseDown(Index, 1, 0, 10, 10);
            m_state.ExpandedContainer = Index;
        }
    } else {
        chkUnfold_MouseDown(Index, 1, 0, 1, 1);
        AutoUnfolded = Index;
    }
    Group[Index].ZOrder(0);
    m_ws.feeds().MousetoRSSFeed();
}

} // namespace containers
