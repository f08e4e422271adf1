#pragma once

#include "core/dragdrop/UndoMoveStack.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/Shape.h"
#include "platform/forms/Timer.h"
#include "workspace/DragOps.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

class QFileSystemWatcher;

struct TestAccess;
namespace app {
class Interaction;
}

namespace workspace {
class Services;
class WorkspaceWindow;
struct AppState;
} // namespace workspace

namespace forms {
class Control;
class Holder;
class OleData;
class PictureBox;
} // namespace forms

namespace dragdrop {

// Moving things with the mouse: dragging shortcuts inside their container (trading places,
// moving the selected ones together) and between containers, their hover look, tidying an
// item's place after a move, the undo of container moves, the drops that end a control drag
// on the workspace, drops of files and text from other programs, the file clipboard, dragging
// folder-link shortcuts out as files, and the file operations on disk.
// Its peers call what workspace::DragOps offers; the window also the background's handlers
// (picBack_*), UndoContainerMove and PasteCaption.
class DragDrop : public workspace::DragOps {
public:
    // The shortcut carried by a drag now; -1 when none.
    int DraggedLink = -1;
    void forgetDraggedLink() override { DraggedLink = -1; }
    explicit DragDrop(workspace::Services &ws);
    ~DragDrop();
    DragDrop(const DragDrop &) = delete;
    DragDrop &operator=(const DragDrop &) = delete;

    // --- the markers of a shortcut drag, in the dragged shortcut's container: where its icon
    // was at the press, a frame travelling with its icon, the icon of the shortcut it would
    // trade places with, and a line joining the two places
    forms::Shape ShapeMovingIcon;
    forms::Shape ShapeMove; // lies in an icon box
    forms::Shape ShapeIconFiller;
    forms::Line LinkLine;
    void placeDragMarkers(forms::Holder *holder, const forms::PictureBox *iconBox,
                          qint32 colour) override;
    void hideMoveFrame() override;
    void fitMoveFrameTo(forms::PictureBox &box) override;

    // --- dragging a shortcut by its label (X, Y in twips of the label)
    void Link_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Link_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void PicIcon_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void HideDragMarkers() override;

    // --- undo of container moves (Ctrl+Z)
    UndoMoveStack UndoMoves;
    void PushUndoMove(int Index, float X, float Y) override;
    void UndoContainerMove();

    // --- snapping and keeping items inside their holder
    void SnapAlignControl(const forms::Control &ctl, double X, double Y) override;
    void KeepInsideContainer(forms::Control &ctl) override;

    // --- control drags and drops (X, Y in twips of the target)
    void grpBorder_DragOver(int Index, forms::Control *Source, double X, double Y, int State);
    void grpBorder_DragDrop(int Index, forms::Control *Source, double X, double Y);
    void picBack_DragOver(forms::Control *Source, double X, double Y, int State);
    void picBack_DragDrop(forms::Control *Source, double X, double Y);
    void DropOnHolderOf(const forms::Control &Over, forms::Control *Source, double X, double Y);

    // --- drops from other programs (X, Y in twips of the target); Shift: 1 Shift, 2 Ctrl, 4 Alt
    // The hint "Copy to ..." / "Move to ..." beside the pointer over a folder-link container.
    forms::Label lblPath;
    void grpBorder_OLEDragOver(int Index, forms::OleData &Data, int &Effect, int Button, int Shift,
                               double X, double Y, int State);
    void grpBorder_OLEDragDrop(int Index, forms::OleData &Data, int &Effect, int Button, int Shift,
                               double X, double Y);
    void picBack_OLEDragOver(forms::OleData &Data, int &Effect, int Button, int Shift, double X,
                             double Y, int State);
    void picBack_OLEDragDrop(forms::OleData &Data, int &Effect, int Button, int Shift, double X,
                             double Y);

    // --- the file clipboard
    void mnuCopy_Click();
    void mnuPaste_Click();
    // The paste item's caption for what the clipboard holds now; "" when Paste does nothing.
    QString PasteCaption();

    // --- dragging the shortcuts of a folder-link container out as files: the paths offered
    void Link_OLECompleteDrag(int Index, int Effect);
    void PicIcon_OLECompleteDrag(int Index, int Effect);
    // A receiver may move the files it was given once the drag is over: the folders of the
    // files offered stay watched, and a change there is looked at this much later, until the
    // files are gone or DraggedOutWatchMs have passed.
    forms::Timer TimerDraggedOut{QStringLiteral("TimerDraggedOut"), 150, false};
    static constexpr qint64 DraggedOutWatchMs = 10 * 60 * 1000;

    // --- file operations
    qint32 DeleteFileFromDisk(const QString &path) override;

private:
    void buildMarkers();
    void snapLinkToNeighbour(double X);
    double linkIconLead(int Index) const;
    // Where ctl goes to lie inside its holder: its top-left corner.
    QPointF placeInside(const forms::Control &ctl) const;
    // The dragged control moves to (x, y), or into holder, through its owner.
    void moveDragged(forms::Control &Source, double x, double y);
    void putDraggedInto(forms::Control &Source, forms::Holder &holder);
    // The hover look of a label: its underline, pointer and tooltip.
    void showHoverFeedback(int Index, int Button, int Shift);
    void dragStep(int Index, int Shift, double X, double Y);
    // Marks the shortcut the dragged one would trade places with; -1 when there is none.
    int markTradePartner(int Index);
    // Whether the dragged label has left its container, or entered one from the workspace.
    bool leavesContainer(int Index) const;
    bool sameContainer(int a, int b) const;
    qint32 foreColorOf(const forms::Holder *holder) const;
    // A dropped or pasted file's shortcut at (X, Y), selected; its index, or -1.
    int addDroppedLink(const QString &path, forms::Holder &Container, double X, double Y);
    bool isOwnLinkComingBack(const QString &firstPath, const forms::Holder &inner) const;
    // Whether the file was moved: copied here and sent to the trash where it was.
    bool copyIntoFolderLink(int n, const QString &path, const QString &folder, bool move);
    void pasteWebAddresses(const QStringList &addresses);
    void plainDropOnBackground(forms::OleData &Data, double X, double Y);
    void shiftDropOnBackground(forms::OleData &Data, double X, double Y);
    QString resolvedTarget(int j) const;
    QStringList dragOutPaths(int j, bool byLabel) const;
    // Runs the drag of the files out; returns when it ended.
    void dragLinkOut(int Index);
    void dragIconOut(int Index);
    // The files offered by a drag out of container k, still where they were.
    void watchDraggedOut(int k, const QStringList &paths);
    void stopWatchingDraggedOut();
    struct DraggedOut {
        int container;
        QString path;
    };
    std::vector<DraggedOut> m_draggedOut;
    std::unique_ptr<QFileSystemWatcher> m_draggedOutWatch;
    QElapsedTimer m_draggedOutSince;

    workspace::Services &m_ws;
    workspace::WorkspaceWindow &m_window;
    workspace::AppState &m_state;
    QMetaObject::Connection m_carryEnded;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The owner of pointer interaction wires the items' controls to their handlers.
    friend class app::Interaction;
    void DropLinksAtMarker();
    // --- moving the selected shortcuts of a container together (Ctrl drag)
    void MoveSelectedLinks(int Index, double X, double Y, bool Final);
    // The font size of the newest other shortcut in container Container, or the default size.
    int GetContainerLinkFontSize(int Container, int ExcludedLink) const;
    // Shortcut j's label back inside its holder, moved by the shortcuts.
    void keepLabelInside(int j);
    // A dropped shortcut takes its icon and the other selected shortcuts along, and is saved.
    void PlaceDroppedLink(forms::Holder &Container, forms::Control &Source);
    // A visible file shortcut lying directly in Container with exactly that target.
    bool LinkExistsInContainer(const forms::Holder &Container, const QString &Path) const;
    // --- the file clipboard
    bool CopyFilesToClipboard(const QStringList &paths);
    int GetClipboardFiles(QStringList &files);
    void PasteShortcutsFromClipboard(forms::Holder &Container);
    void TimerDraggedOut_Timer();
    // --- dragging a shortcut by its label
    void ShowLinkIcons();
    // --- dragging the shortcuts of a folder-link container out as files
    QStringList Link_OLEStartDrag(int Index, int &AllowedEffects);
    QStringList PicIcon_OLEStartDrag(int Index, int &AllowedEffects);
};

} // namespace dragdrop
