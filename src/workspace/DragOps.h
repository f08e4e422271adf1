#pragma once

#include <QString>
#include <QtGlobal>

namespace forms {
class Control;
class Holder;
class PictureBox;
} // namespace forms

namespace workspace {

// What the other subsystems ask of drag and drop: the markers of a shortcut drag, keeping items
// inside their holder, the undo of container moves and the file operations on disk. The drags
// and drops themselves reach it from the owner of pointer interaction.
class DragOps {
public:
    // The results of DeleteFileFromDisk besides a failure's error number.
    enum DeleteResult : qint32 { DeleteDone = 0, DeleteRefused = 1, DeleteCancelled = 999 };

    // A press starts afresh: the shortcut carried by a drag before is forgotten.
    virtual void forgetDraggedLink() = 0;

    // --- the markers of a shortcut drag, in the dragged shortcut's container
    // A press on the label of a shortcut in `holder` readies the markers there, the place of its
    // icon box (if it has one) framed in `colour`.
    virtual void placeDragMarkers(forms::Holder *holder, const forms::PictureBox *iconBox,
                                  qint32 colour) = 0;
    // The travelling frame: hidden, or laid over the icon box laid out last while it shows.
    virtual void hideMoveFrame() = 0;
    virtual void fitMoveFrameTo(forms::PictureBox &box) = 0;

    virtual void HideDragMarkers() = 0;

    // --- undo of container moves (Ctrl+Z)
    virtual void PushUndoMove(int Index, float X, float Y) = 0;

    // --- snapping and keeping items inside their holder
    // X is ctl's Left as the caller read it; Y is not used. A container or shortcut is moved
    // by its owner.
    virtual void SnapAlignControl(const forms::Control &ctl, double X, double Y) = 0;
    // The caller's own control (a container, a picture's frame) back inside its holder.
    virtual void KeepInsideContainer(forms::Control &ctl) = 0;

    // --- file operations
    // Asks, then moves a file or folder to the trash: DeleteDone when it went or was not
    // there, DeleteRefused (No), DeleteCancelled (Cancel), or the system's error number when
    // the trash did not take it (the file stays). Never deletes anything for good.
    virtual qint32 DeleteFileFromDisk(const QString &path) = 0;

protected:
    DragOps() = default;
    ~DragOps() = default;
    DragOps(const DragOps &) = delete;
    DragOps &operator=(const DragOps &) = delete;
};

} // namespace workspace
