#include "dragdrop/DragDrop.h"

#include "workspace/Services.h"

namespace dragdrop {

void DragDrop::PushUndoMove(int Index, float X, float Y)
{
    UndoMoves.push({X, Y, static_cast<qint16>(Index)});
}

// The container goes back within whatever holds it now; a hidden one (detached, deleted) is
// left alone and its entry is used up all the same.
void DragDrop::UndoContainerMove()
{
    const std::optional<UndoMoveEntry> entry = UndoMoves.pop();
    if (!entry) return;
    workspace::ContainerOps &c = m_ws.containers();
    if (!c.exists(entry->Index) || !c.bodies()[entry->Index].Visible()) return;
    c.placeContainer(entry->Index, entry->Left, entry->Top);
}

} // namespace dragdrop
