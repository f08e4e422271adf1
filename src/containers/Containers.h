#pragma once

#include "core/containers/ContainerGeometry.h"
#include "core/containers/ContainerInfo.h"
#include "core/containers/FolderListing.h"
#include "core/containers/ResizeRules.h"
#include "core/shortcuts/LinkSnapshot.h"
#include "core/ui/ScreenRules.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextSizeLookAhead.h"
#include "platform/forms/Timer.h"
#include "ui/ShellIcon.h"
#include "workspace/ContainerOps.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QObject;
class QWidget;

struct TestAccess;
namespace app {
class Interaction;
}

namespace ui {
class OutlineBand;
}

struct ContainersTestAccess;

namespace workspace {
class Services;
struct AppState;
class WorkspaceWindow;
template <class Record> class RecordList;
} // namespace workspace

namespace appearance {
struct ButtonPictures;
}

namespace storage {
struct ContainerFileData;
struct ContainerSet;
} // namespace storage

namespace containers {

class frmContainer;

// The rows of the workspace window's item menu the containers fill and pop for a container,
// handed to them by the workspace. The shortcuts hold the same menu for a shortcut: they switch
// the rows between the two forms and start what mnuConItem names.
struct ContainerMenus {
    forms::MenuItem &mnuLink, &mnuLinkEdit, &mnuLinkSelect, &mnuLinkDelete;
    forms::MenuItem &mnuOpenFolder, &mnuRefreshFolder, &mnuRefreshOnExpand, &mnuSepCopyPath,
        &mnuConMenu, &mnuConMenuSep, &mnuDetachContainer, &mnuContainerColors, &mnuSep87,
        &mnuSetContainerSize, &mnuSetContainerLeft, &mnuSetContainerTop, &mnuSepRSS,
        &mnuRSSOpenWebsite, &mnuRSSRefreshSelected, &mnuRSSCopyURL, &mnuRSSResetIcon;
    // The container's shortcuts by caption, filled before each popup.
    forms::MenuArray &mnuConItem;
    // The display properties' command, run when a cleared workspace is to take another theme.
    forms::MenuItem &mnuProperties;
};

// The containers of the workspace: their records, the controls that draw them, and creation,
// layout, folding, shrinking, moving, resizing, selection, the alignment grid, nesting, the
// container menu, renaming, deleting, folder links, colours, detached windows and their files.
// Slots are never removed: a container's index stays its own until the program ends.
// Its peers see it through workspace::ContainerOps.
class Containers : public workspace::ContainerOps {
public:
    Containers(workspace::Services &ws, const ContainerMenus &menus);
    ~Containers();
    Containers(const Containers &) = delete;
    Containers &operator=(const Containers &) = delete;

    // --- the controls of container i (Group in picBack or a grpBorder, the rest in grpBorder(i))
    forms::ControlArray<forms::PictureBox> Group;
    forms::ControlArray<forms::PictureBox> grpBorder;
    forms::ControlArray<forms::TextBox> txtNote;
    // The controls are declared in the order they are made, which is their stacking order.
private:
    forms::ControlArray<forms::PictureBox> ShrinkIcon;
    forms::ControlArray<forms::PictureBox> chkFold, chkUnfold, picShrink, picPin, picPinNote;
    forms::ControlArray<forms::PictureBox> picCopy2, picCopy1;

public:
    forms::ControlArray<forms::Label> lblName;

private:
    forms::ControlArray<forms::TextBox> groupName;

public:
    const QList<ContainerInfo> &records() const override;
    // The folded container a drag hovering over it unfolded for now; -1 when none.
    int AutoUnfolded = -1;
    int autoUnfolded() const override { return AutoUnfolded; }
    void forgetAutoUnfolded() { AutoUnfolded = -1; }
    void setHiddenByTag(int g, bool hidden) override;

    // --- what container g's record holds and its controls show
    void setName(int g, const QString &name);
    // The inner area's colour and the title's.
    void setColors(int g, qint32 back, qint32 fore);
    void setNoteText(int g, const QString &text);
    // The body's place and size in its holder.
    void setBodyGeometry(int g, double left, double top, double width, double height);

    // --- what other subsystems do to container g's controls
    void placeContainer(int g, double x, double y) override;
    void moveContainerInto(int g, forms::Holder &holder) override;
    forms::Holder &innerArea(int g) override;
    const forms::Holder &innerArea(int g) const override { return grpBorder[g]; }
    void printLinksAsText(int g) override;
    void endLinksAsText(int g) override;
    // The body flashes in colour, then takes its own colour back.
    void flashBody(int g, qint32 colour);
    void restoreBodyColor(int g);
    void resetBodyPointer(int g) override;
    void appendToNote(int g, const QString &text) override;
    void clearTitleMarks() override;
    // The shrunk face of container g takes its inner area's colour.
    void matchFaceToInnerArea(int g);
    const forms::ControlArray<forms::PictureBox> &bodies() const override { return Group; }
    const forms::ControlArray<forms::PictureBox> &innerAreas() const override { return grpBorder; }
    const forms::ControlArray<forms::Label> &titles() const override { return lblName; }
    const forms::ControlArray<forms::TextBox> &notes() const override { return txtNote; }
    const forms::ControlArray<forms::PictureBox> &shrinkButtons() const override
    {
        return picShrink;
    }
    const forms::ControlArray<forms::PictureBox> &shrunkFaces() const override
    {
        return ShrinkIcon;
    }
    const forms::ControlArray<forms::PictureBox> &foldButtons() const override { return chkFold; }
    // The other controls, for reading.
    const forms::ControlArray<forms::PictureBox> &unfoldButtons() const { return chkUnfold; }
    const forms::ControlArray<forms::PictureBox> &pinButtons() const { return picPin; }
    const forms::ControlArray<forms::PictureBox> &notePinButtons() const { return picPinNote; }
    // "Turn ON Folder Link" and "Turn OFF Folder Link".
    const forms::ControlArray<forms::PictureBox> &folderLinkOnButtons() const { return picCopy1; }
    const forms::ControlArray<forms::PictureBox> &folderLinkOffButtons() const { return picCopy2; }
    const forms::ControlArray<forms::TextBox> &renameBoxes() const { return groupName; }

    // --- the alignment grid: lines in the holder of the dragged container
private:
    forms::ControlArray<forms::Shape> VerS, HorS;
    forms::Shape VerSIndic, HorSIndic;

public:
    int VerSCount = 0, HorSCount = 0;

    // --- state of the automatic fold, expand and shrink
    int JustShrunkContainer = -1;
    bool DblClickObnLabelDelay = false;

    // --- creation
    void NewGroup(int groupContainer) override;
    void AddShrinkIcon(QString &sPath, int Index) override;
    void mnuNew_Click() override;

    // --- layout
    void SetColors(int Index, qint32 containerForeColor);

    // --- folding
    void chkFold_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void chkUnfold_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void foldContainer(int Index) override { chkFold_MouseDown(Index, 1, 0, 1, 1); }
    void unfoldContainer(int Index) override { chkUnfold_MouseDown(Index, 1, 0, 1, 1); }
    void AutoFoldContainer(int Index) override;
    void mnuFoldAll_Click();
    void mnuAutoFold_Click();
    void PicFoldUnfoldAllToolbar_MouseDown(int Button, int Shift, double X, double Y);
    void PicFoldUnfoldAllToolbar_MouseUp(int Button, int Shift, double X, double Y);

    // --- selection: a container is selected while its title is bold
    bool GroupsSelected = false;
    void SelectGroup(int i) override;
    void UnselectGroup(int i) override;
    bool UnselectAllGroups() override;
    void UnselectGroupsWithToolbar() override;

    // --- the alignment grid
    void HideGrid() override;
    std::vector<double> gridLineLefts() const override;
    std::vector<double> gridLineTops() const override;

    // --- nesting
    void mnuCaptureContainers_Click();
    void RestoreNestedContainers();
    void RevealContainer(int Index) override;
    QPointF surfacePosition(const forms::Control &ctl) const override;
    QRectF shownArea(int k) const override;

    // --- shrinking and expanding
    void picShrink_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void toggleShrunk(int Index) override { picShrink_MouseDown(Index, 1, 0, 1, 1); }
    void ShrinkBackContainer() override;
    void SuspendAutoShrink() override;
    // The open container held from shrinking back by a press on or in it shrinks back now: the
    // next press on the surface or on a shrunk face.
    void resumeShrinkBack();
    bool shrinkBackSuspended() const { return m_shrinkBackSuspended; }
    void setAutoExpandSuspended(bool on) override;
    bool autoExpandSuspended() const { return m_autoExpandSuspended; }
    void mnuShrinkAll_Click();
    void mnuAutoExpand_Click();
    void mnuAutoShrink_Click();
    void PicShrinkExpandAllToolbar_MouseDown(int Button, int Shift, double X, double Y);
    void PicShrinkExpandAllToolbar_MouseUp(int Button, int Shift, double X, double Y);
    forms::Timer TimerSuspendShrink{QStringLiteral("TimerSuspendShrink"), 2000, false};
    forms::Timer TimerSuspendAutoExpand{QStringLiteral("TimerSuspendAutoExpand"), 500, false};
    forms::Timer TimerDontShrink{QStringLiteral("TimerDontShrink"), 20, false};
    forms::Timer TimerDblClickLabelDelay{QStringLiteral("TimerDblClickLabelDelay"), 100, false};
    // Set while a drag over a shrunk container holds off shrinking (TimerDontShrink ends it).
    bool ShrinkDisabled = false;

private:
    // The open container does not shrink back: set by a press on or in it, cleared by its
    // timer, the next press on the surface or a shrunk face, or a double-click in it.
    bool m_shrinkBackSuspended = false;
    // No shrunk container opens on hover: set while the quick search shows, and for a moment
    // after holdOffAutoExpand; cleared when the search closes or by that timer.
    bool m_autoExpandSuspended = false;

public:
    // --- notes: txtNote(i) is shown while container i's note is open
    void mnuHideNote_Click();
    void mnuNewNote_Click();
    void PasteTextFromClipboard(const QString &str, const QString &sbj) override;
    void NewNoteFromFile(const QString &Path) override;
    // Ctrl+A while a note has the keys: its whole text.
    void SelectNoteText(int Index);

    // --- resizing by the edges of the body; the picture frames' handlers call the same three
    // operations
    bool ResizeActive = false;
    QString ResizeZone;                        // the edge zone last found under the pointer
    QRect ResizeRect;                          // the frame at the press, screen pixels
    QRect ResizeBand;                          // the band now shown, screen pixels
    QPoint ResizePoint;                        // the last cursor position read, screen pixels
    double ResizeStartX = 0, ResizeStartY = 0; // the cursor at the press, twips
    void BeginResize(forms::Control &Obj) override;
    void UpdateResizeCursor(forms::Control &Obj, double X, double Y) override;
    // A container's body: its record takes the new frame.
    void EndResize(forms::Control &Obj);
    // Any other frame (a picture's), which lay at before at the press: the frame the resize
    // makes of it, for its owner to take; nothing when no resize was on.
    std::optional<FrameRect> EndResize(forms::Control &Obj, const FrameRect &before) override;

    // --- align and match size: the selected containers follow CurrentContainer
    void mnuSetContainerLeft_Click();
    void mnuSetContainerTop_Click();
    void mnuSetContainerSize_Click();

    // --- presses in the inner area
    void grpBorder_DblClick(int Index);

    // --- renaming in place, deleting and clearing
    void StartRename() override;
    // Hides and blanks container Index; the containers nested in it stay, hidden with it. Neither
    // asks nor saves.
    void DeleteContainer(int Index);
    void mnuLinkDelete_Click();
    void mnuClearWorkSpace_Click();

    // --- folder links: the container holds one shortcut per file and sub-folder of CopyPath.
    // A listing adds its shortcuts a batch at a time on the event loop (TimerFolderListing),
    // so that a folder of thousands of entries never holds the window for long.
    forms::Timer TimerFolderListing{QStringLiteral("TimerFolderListing"), 1, false};
    void mnuHideFolderLink_Click();
    void mnuOpenFolder_Click();
    void mnuRefreshFolder_Click();
    void mnuRefreshOnExpand_Click();
    void RemoveMovedFolderLinks(int ContainerIndex) override;

    // --- colours: the dialog frmConColors edits CurrentContainer's two colours
    void mnuContainerColors_Click();
    void ApplyDisplayProperties(bool recolourContainers) override;

    // --- detached windows (frmContainer): one per detached container
    void DetachContainer(int Index, qint32 X, qint32 Y) override;
    void DetachSelectedContainer(int Index) override;
    void mnuDetachContainer_Click();
    void mnuAttachAll_Click();
    // Deletes the closed windows one a tick, after Attach All closed them all: deleting 180 at
    // once would hold the window for tens of milliseconds after it shows them attached.
    forms::Timer TimerDisposeWindows{QStringLiteral("TimerDisposeWindows"), 1, false};
    // Brings every detached window back within reach after the screens changed.
    void KeepDetachedOnScreen(const ui::ScreenList &before, const ui::ScreenList &now);
    void rememberDetachedPlacesForScreens(bool remember);
    // The loaded window that shows container Index, or nullptr.
    frmContainer *detachedWindow(int Index) const;
    int detachedContainerOf(const forms::Form &form) const override;
    void PreLaunchDetached(int Index) override;
    void UndockDetached(int Index) override;
    forms::Label *detachedLink(int Index, int j) override;
    QPointF surfaceOnScreen() const override;

    // --- files and buttons
    QList<storage::ContainerFileData> collectContainers();
    // The container files without their shortcuts, and the holder of each file's shortcuts.
    QList<storage::ContainerFileData> collectContainers(QList<const forms::Holder *> &holders);
    // The shortcuts as a save writes them now; those a running listing has not placed yet are
    // marked.
    shortcuts::LinkSnapshot snapshotLinks() const;
    // Each file's records are let go once they are loaded.
    void loadContainers(storage::ContainerSet set);
    void SetButtonPictures(const appearance::ButtonPictures &p) override;

    // --- what the feeds ask of the containers
    void makeFeedContainer(int Index, const QString &URL, int FeedIndex) override;
    void placeNewFeedContainer(int Index) override;
    void focusContainer(int Index) override;
    void holdOffAutoExpand() override;
    void holdOffTitleDrag() override;
    void setTitle(int Index, const QString &Title) override;
    void setFaceFile(int Index, const QString &Path) override;
    void paintOverFace(int Index, const QPixmap &Picture, int XPixels, int YPixels) override;
    void setNoteFromText(int Index, const QString &Text, const QString &Title) override;

    // --- questions about container i
    bool exists(int Index) const override;
    int parentContainer(int Index) const override;
    bool onWorkspace(int Index) const;

    // The containers' controls stop calling the subsystems, which go first.
    void unwirePeers();

private:
    // The body of g goes into container parent's inner area (-1: onto the workspace surface),
    // keeping its Left and Top numbers. Refused where g would hold itself.
    void setParentContainer(int g, int parent);
    // Where a body with that ParentIndex lies.
    forms::Holder &holderOf(int parent);
    // The holders the last loaded container files name, by slot, until the nesting is restored.
    QHash<int, int> m_parentsFromFiles;
    // Tests set a control's state up directly.
    friend struct ::ContainersTestAccess;

    void buildTemplate();
    // The controls of container Index take what its record holds where they differ.
    void showRecord(int Index);
    // The record takes what the user typed; the view need not read it back.
    void txtNote_Change(int Index);
    int m_noteTaken = -1;
    QMetaObject::Connection m_recordsShown;
    void placeNewContainer(int n);
    // A new note has the keys: the user must see where the typing goes.
    void keepNewNoteInView(int Index);
    void wireEvents();
    // The timers, and the border's drags, which the shortcuts handle.
    void wireTimers();
    void roundCorners(int Index);
    // Keeps a shrunk container inside its parent's inner area as it is when open.
    void keepTileInside(int Index);
    // How high a push to fit may lift container Index in its parent: not over the title row of
    // a parent whose row is at the top.
    double lowestTopInParent(int Index) const;
    double parentWidth(int Index) const;
    double parentHeight(int Index) const;
    void playSound(const QString &name);
    void loadOne(const storage::ContainerFileData &c, int base);
    void MoveSelectedGroups(int Index, double X, double Y, bool Final);
    void updateTitleTooltips(int Index);
    void buildGridTemplate();
    void moveGridIndicators(int Index);
    // Starts the control drag that nests or un-nests the dragged container when its corner has
    // left its parent or entered another container on the workspace.
    void nestingTest(int Index);
    // A folded or shrunk container body keeps its size.
    bool resizeRefused(const forms::Control &Obj) const;
    void showResizeBand();
    void hideResizeBand();
    // Ends the resize of Obj, which lay at before at the press: the frame the pointer makes of
    // it, kept inside the holder; nothing when no resize was on. negative: a side of it, or of
    // the frame before the holder's clamps, came out below zero.
    std::optional<FrameRect> finishResize(forms::Control &Obj, const FrameRect &before,
                                          bool &negative);
    // Selected for the align commands: a bold title on a visible body.
    bool isSelected(int Index) const;
    void alignSelected(bool Left, const QString &Caption);
    // The right press on a title or in the inner area: the container menu.
    void showContainerMenu(int Index);
    void FillContainerItemsMenu(int Index);

    // Refused detaches show their message here; true when the container may be detached.
    bool mayDetach(int Index);
    void purgeUnloadedWindows();

    // One batch of the first listing in the queue; true when a listing has just placed its last
    // shortcut.
    bool addFolderListingBatch();
    // The shortcuts the running listings have made but not placed yet: they wait hidden on one
    // spot, and a save meanwhile leaves them out.
    QSet<int> linksNotYetListed() const;
    // Each step does what fits in one batch; true once the step is complete.
    bool readListedFolder(FolderListingJob &job);
    bool clearListedContainer(FolderListingJob &job);
    // Add, gather or place what fits in one batch; the step is complete once none is left.
    void addFolderEntries(FolderListingJob &job);
    void gatherListedLinks(FolderListingJob &job);
    void placeListedLinks(FolderListingJob &job);
    // False when none of the new shortcuts is left to stack.
    bool beginPlacing(FolderListingJob &job);
    bool listedLinkStillHere(const FolderListingJob &job, int j) const;
    void showListedLink(int j, bool shown);
    bool listingStillWanted(const FolderListingJob &job) const;
    void wireFolderLinks();

    // A press outside the open rename box ends the rename, as a loss of focus does: the
    // workspace's surface and the containers take no focus, so a click there would leave the
    // box with the keyboard.
    void watchPressesWhileRenaming(int Index);
    void stopWatchingPresses();
    void endRenameOnPress(QWidget *pressed);
    QObject *m_renameWatch = nullptr;
    int m_renaming = -1;

    std::unique_ptr<ui::OutlineBand> m_resizeBand;
    std::vector<FolderListingJob> m_listings;
    // A listing placed its last shortcut: the next tick saves it.
    bool m_listedSavePending = false;
    // While the front listing empties the container and adds its shortcuts, their files are
    // looked at and their captions measured on other threads ahead of it.
    std::optional<MainModule::ShellIconLookAhead> m_listedIcons;
    std::optional<forms::TextSizeLookAhead> m_listedCaptions;
    QFont m_listedFont; // the new shortcuts' captions are measured in it
    void lookAheadAtListing(const FolderListingJob &job);
    // Whether the other threads are still to look at the entry's file or measure its captions.
    bool aheadOfLookAhead(const QString &path, const QString &name, bool isFile) const;
    std::vector<std::unique_ptr<frmContainer>> m_windows;
    // The faces shown for a path that names nothing, made once: the drawings of a face are
    // shared by the pictures it is made of, so a new face each time would be drawn anew.
    const MainModule::ShellIconStock &missingFaceStock();
    MainModule::ShellIconStock m_missingFace;

    workspace::Services &m_ws;
    // The workspace's container records, which only this subsystem changes.
    workspace::RecordList<ContainerInfo> &m_records;
    workspace::WorkspaceWindow &m_window;
    ContainerMenus m_menus;
    workspace::AppState &m_state;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The owner of pointer interaction wires the items' controls to their handlers.
    friend class app::Interaction;
    void AddDefaultShrinkIcon();
    void chkUnfold_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void AutoUnfoldOnDragOver(int Index);
    // The body's edge around the inner area takes drops for the inner area.
    void TimerSuspendShrink_Timer();
    void TimerDontShrink_Timer();
    void TimerSuspendAutoExpand_Timer();
    void TimerDblClickLabelDelay_Timer();
    void TimerDisposeWindows_Timer();
    // --- notes: txtNote(i) is shown while container i's note is open
    // The note box of a container with an open note takes the keyboard focus.
    void FocusContainerNote(int Index);
    void ShowNoteButtons(bool Visible);
    void txtNote_GotFocus(int Index);
    void txtNote_LostFocus(int Index);
    void txtNote_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void txtNote_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void groupName_Change(int Index);
    void groupName_GotFocus(int Index);
    void groupName_KeyDown(int Index, int &KeyCode, int Shift);
    void SetContainerFolderLink(int Index);
    void ShowFolderLinkButtons(bool Visible);
    // Drops the listing of container Index (-1: every listing) without adding more.
    void stopFolderListing(int Index);
    // --- creation
    void StoreGroupGeometry(int Index);
    // --- layout
    void SetObjectRelativeSize(int Index);
    void PositionContainerTitle(bool Flip, int Index);
    // --- folding
    void chkFold_MouseUp(int Index, int Button, int Shift, double X, double Y);
    // The title's double-click toggles; a drag over a folded title opens it.
    void lblName_DblClick(int Index);
    void lblName_DragOver(int Index);
    // --- moving by the title
    void lblName_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void lblName_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void lblName_MouseUp(int Index, int Button, int Shift, double X, double Y);
    // --- the alignment grid
    void ShowGrid(double DefX, double DefY, forms::Holder &TheControl);
    const forms::ControlArray<forms::Shape> &gridColumns() const { return VerS; }
    const forms::ControlArray<forms::Shape> &gridRows() const { return HorS; }
    const forms::Shape &gridColumnMarker() const { return VerSIndic; }
    const forms::Shape &gridRowMarker() const { return HorSIndic; }
    // --- shrinking and expanding
    void picShrink_MouseMove(int Index, int Button, int Shift, double X, double Y);
    bool IsOutsideExpandedContainer(int Index);
    void ExpandShrunkOnDragOver(int Index);
    // A control drag over a shrunk container that is no feed's opens it.
    void shrunkDraggedOver(int Index);
    void ShrinkIcon_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void ShrinkIcon_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void ShrinkIcon_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void ShrinkIcon_DblClick(int Index);
    // --- notes
    void picPinNote_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picPin_MouseDown(int Index, int Button, int Shift, double X, double Y);
    // --- resizing by the edges of the body
    void Group_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Group_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Group_MouseUp(int Index, int Button, int Shift, double X, double Y);
    // --- presses in the inner area
    void grpBorder_MouseDown(int Index, int Button, int Shift, double X, double Y);
    // --- renaming in place, deleting and clearing
    void groupName_LostFocus(int Index);
    void EndRename(int Index);
    void ClearWorkspace();
    // --- folder links
    void RefreshFolderLink(int Index);
    void picCopy1_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picCopy2_Click(int Index);
    void TimerFolderListing_Timer();
    // Until a listing is placed and its save is on the way.
    bool folderListingRunning() const;
    // Adds what the running listings still have to add, at once, and saves.
    void completeFolderListings();
    // --- detached windows
    void AttachAllContainers();
    // --- questions about container i
    bool isFolded(int Index) const;
    bool isShrunk(int Index) const;
};

} // namespace containers
