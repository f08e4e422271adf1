#pragma once

#include "dragdrop/core/UndoMoveStack.h"

namespace app {
class Workspace;
class frmMain;
struct AppState;
} // namespace app

namespace forms {
class Control;
}

namespace dragdrop {

// Moving things with the mouse: tidying an item's place after a move, the undo of container
// moves, and the drops that end a control drag on the workspace.
class DragDrop {
public:
    explicit DragDrop(app::Workspace &ws);
    DragDrop(const DragDrop &) = delete;
    DragDrop &operator=(const DragDrop &) = delete;

    // --- undo of container moves (Ctrl+Z)
    UndoMoveStack UndoMoves;
    void PushUndoMove(int Index, float X, float Y);
    void UndoContainerMove();

    // --- snapping and keeping items inside their holder
    // X is ctl's Left as the caller read it; Y is not used.
    void SnapAlignControl(forms::Control &ctl, double X, double Y);
    void KeepInsideContainer(forms::Control &ctl);

    // --- control drops (X, Y in twips of the target)
    void grpBorder_DragDrop(int Index, forms::Control *Source, double X, double Y);
    void picBack_DragDrop(forms::Control *Source, double X, double Y);

private:
    void wireEvents();

    app::Workspace &m_ws;
    app::frmMain &m_main;
    app::AppState &m_state;
};

} // namespace dragdrop
