#pragma once

#include "dragdrop/core/UndoMoveStack.h"

#include <QString>
#include <QtGlobal>

namespace app {
class Workspace;
class frmMain;
struct AppState;
} // namespace app

namespace forms {
class Control;
}

namespace dragdrop {

// The results of DeleteFileFromDisk besides a failure's error number.
enum DeleteResult : qint32 { DeleteDone = 0, DeleteRefused = 1, DeleteCancelled = 999 };

// Moving things with the mouse: tidying an item's place after a move, the undo of container
// moves, the drops that end a control drag on the workspace, and the file operations on disk.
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

    // --- file operations
    // Asks, then moves a file or folder to the trash: DeleteDone when it went or was not
    // there, DeleteRefused (No), DeleteCancelled (Cancel), or the system's error number when
    // the trash did not take it (the file stays). Never deletes anything for good.
    qint32 DeleteFileFromDisk(const QString &path);

private:
    void wireEvents();

    app::Workspace &m_ws;
    app::frmMain &m_main;
    app::AppState &m_state;
};

} // namespace dragdrop
