#pragma once

#include <QString>
#include <QtGlobal>

namespace forms {
class Control;
class Holder;
class OleData;
class PictureBox;
} // namespace forms

namespace workspace {

// What the other subsystems ask of drag and drop: the drag and drop handlers of their controls,
// the markers of a shortcut drag, keeping items inside their holder, the undo of container moves
// and the file operations on disk.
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

    // --- dragging a shortcut by its label (X, Y in twips of the label)
    virtual void Link_MouseMove(int Index, int Button, int Shift, double X, double Y) = 0;
    virtual void Link_MouseUp(int Index, int Button, int Shift, double X, double Y) = 0;
    // The press on an icon box starts a drag of its shortcut to another container at once.
    virtual void PicIcon_MouseDown(int Index, int Button, int Shift, double X, double Y) = 0;
    virtual void HideDragMarkers() = 0;

    // --- undo of container moves (Ctrl+Z)
    virtual void PushUndoMove(int Index, float X, float Y) = 0;

    // --- snapping and keeping items inside their holder
    // X is ctl's Left as the caller read it; Y is not used. A container or shortcut is moved
    // by its owner.
    virtual void SnapAlignControl(const forms::Control &ctl, double X, double Y) = 0;
    // The caller's own control (a container, a picture's frame) back inside its holder.
    virtual void KeepInsideContainer(forms::Control &ctl) = 0;

    // --- control drags and drops (X, Y in twips of the target)
    virtual void grpBorder_DragOver(int Index, forms::Control *Source, double X, double Y,
                                    int State) = 0;
    virtual void grpBorder_DragDrop(int Index, forms::Control *Source, double X, double Y) = 0;
    // A drop over a control that is no place of its own (a shortcut under a dragged container)
    // lands on that control's holder, at the same point.
    virtual void DropOnHolderOf(forms::Control &Over, forms::Control *Source, double X,
                                double Y) = 0;

    // --- drops from other programs (X, Y in twips of the target); Shift: 1 Shift, 2 Ctrl, 4 Alt
    virtual void grpBorder_OLEDragOver(int Index, forms::OleData &Data, int &Effect, int Button,
                                       int Shift, double X, double Y, int State) = 0;
    virtual void grpBorder_OLEDragDrop(int Index, forms::OleData &Data, int &Effect, int Button,
                                       int Shift, double X, double Y) = 0;

    // --- dragging the shortcuts of a folder-link container out as files: the paths offered
    virtual void Link_OLECompleteDrag(int Index, int Effect) = 0;
    virtual void PicIcon_OLECompleteDrag(int Index, int Effect) = 0;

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
