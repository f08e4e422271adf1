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
};

// The containers of the workspace: their records, the controls that draw them, and creation,
// layout, folding, shrinking, moving, resizing, selection, the alignment grid, nesting, the
// container menu, renaming, deleting, folder links, colours, detached windows and their files.
// Slots are never removed: a container's index stays its own until the program ends.
// Its peers read the records and controls through exists, records, bodies, titles, innerArea(s),
// notes and the button accessors, and call ShrinkBackContainer, SelectGroup/UnselectGroup,
// UnselectAllGroups, HideGrid, placeContainer, AutoFoldContainer, RevealContainer,
// DetachContainer, RemoveMovedFolderLinks, PasteTextFromClipboard and collectContainers.
class Containers {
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
    // The records, kept in the workspace's model: other subsystems read them through records()
    // and change them only through the operations named for it.
    const QList<ContainerInfo> &records() const;
    // The folded container a drag hovering over it unfolded for now; -1 when none.
    int AutoUnfolded = -1;
    void forgetAutoUnfolded() { AutoUnfolded = -1; }
    // Container g hidden, or shown again, by the tag filter: its record and its frame.
    void setHiddenByTag(int g, bool hidden);

    // --- what container g's record holds and its controls show
    void setName(int g, const QString &name);
    // The inner area's colour and the title's.
    void setColors(int g, qint32 back, qint32 fore);
    void setNoteText(int g, const QString &text);
    // The body's place and size in its holder.
    void setBodyGeometry(int g, double left, double top, double width, double height);

    // --- what other subsystems do to container g's controls
    // The body's top-left corner to (x, y) in its holder.
    void placeContainer(int g, double x, double y);
    // The body moves into holder (another container's inner area or the workspace surface),
    // its Left and Top now relative to it.
    void moveContainerInto(int g, forms::Holder &holder);
    // The inner area, as the holder that other subsystems place their controls and drops in.
    forms::Holder &innerArea(int g);
    const forms::Holder &innerArea(int g) const { return grpBorder[g]; }
    // While the selection band is drawn on container g's inner area, the shortcuts lying on it
    // show as captions printed there; the end clears them and shows the labels again.
    void printLinksAsText(int g);
    void endLinksAsText(int g);
    // The body flashes in colour, then takes its own colour back.
    void flashBody(int g, qint32 colour);
    void restoreBodyColor(int g);
    // The body's pointer back to the default one.
    void resetBodyPointer(int g);
    // Text dropped on container g: it joins the end of the note, which opens.
    void appendToNote(int g, const QString &text);
    // Every title plain, hidden containers' too, without recolouring a body.
    void clearTitleMarks();
    // The shrunk face of container g takes its inner area's colour.
    void matchFaceToInnerArea(int g);
    // The controls, for reading.
    const forms::ControlArray<forms::PictureBox> &bodies() const { return Group; }
    const forms::ControlArray<forms::PictureBox> &innerAreas() const { return grpBorder; }
    const forms::ControlArray<forms::Label> &titles() const { return lblName; }
    const forms::ControlArray<forms::TextBox> &notes() const { return txtNote; }
    const forms::ControlArray<forms::PictureBox> &shrinkButtons() const { return picShrink; }
    const forms::ControlArray<forms::PictureBox> &shrunkFaces() const { return ShrinkIcon; }
    const forms::ControlArray<forms::PictureBox> &foldButtons() const { return chkFold; }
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
    void NewGroup(int groupContainer);
    void AddShrinkIcon(QString &sPath, int Index);
    void mnuNew_Click();

    // --- layout
    void SetColors(int Index, qint32 containerForeColor);

    // --- folding
    void chkFold_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void chkUnfold_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void AutoFoldContainer(int Index);
    void mnuFoldAll_Click();
    void mnuAutoFold_Click();
    void PicFoldUnfoldAllToolbar_MouseDown(int Button, int Shift, double X, double Y);
    void PicFoldUnfoldAllToolbar_MouseUp(int Button, int Shift, double X, double Y);

    // --- selection: a container is selected while its title is bold
    bool GroupsSelected = false;
    void SelectGroup(int i);
    void UnselectGroup(int i);
    bool UnselectAllGroups();
    // The containers' share of hiding the shortcut toolbar (HideLinkToolbar(True)): when any
    // container was selected since the last time, every visible one is unselected.
    void UnselectGroupsWithToolbar();

    // --- the alignment grid
    void HideGrid();
    // The shown lines' positions in their holder, for snapping.
    std::vector<double> gridLineLefts() const;
    std::vector<double> gridLineTops() const;

    // --- nesting
    void mnuCaptureContainers_Click();
    void RestoreNestedContainers();
    void RevealContainer(int Index);
    // Where a control's top-left corner lies on the workspace surface, through every holder.
    QPointF surfacePosition(const forms::Control &ctl) const;
    // Container k's area on the workspace surface as far as it shows; empty when it is hidden.
    QRectF shownArea(int k) const;

    // --- shrinking and expanding
    void picShrink_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void ShrinkBackContainer();
    void SuspendAutoShrink();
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

    // --- notes: txtNote(i) is shown while container i's note is open
    void mnuHideNote_Click();
    void mnuNewNote_Click();
    // A new note container holding str, titled sbj; the caller saves.
    void PasteTextFromClipboard(const QString &str, const QString &sbj);
    // A new note container holding a text file, titled with its name; the caller saves.
    void NewNoteFromFile(const QString &Path);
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
    void BeginResize(forms::Control &Obj);
    void UpdateResizeCursor(forms::Control &Obj, double X, double Y);
    // A container's body: its record takes the new frame.
    void EndResize(forms::Control &Obj);
    // Any other frame (a picture's), which lay at before at the press: the frame the resize
    // makes of it, for its owner to take; nothing when no resize was on.
    std::optional<FrameRect> EndResize(forms::Control &Obj, const FrameRect &before);

    // --- align and match size: the selected containers follow CurrentContainer
    void mnuSetContainerLeft_Click();
    void mnuSetContainerTop_Click();
    void mnuSetContainerSize_Click();

    // --- presses in the inner area
    void grpBorder_DblClick(int Index);

    // --- renaming in place, deleting and clearing
    // The item menu's Edit on a container ("Rename"): the rename box over CurrentContainer's
    // title.
    void StartRename();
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
    // After a drag of a shortcut of container ContainerIndex out to another program: the
    // shortcuts whose files are gone from the disk are emptied.
    void RemoveMovedFolderLinks(int ContainerIndex);

    // --- colours: the dialog frmConColors edits CurrentContainer's two colours
    void mnuContainerColors_Click();
    // The display properties just applied: with recolourContainers every container takes the
    // container colours (ContainerFor, ContainerLabel); every note takes the note colours.
    void ApplyDisplayProperties(bool recolourContainers);

    // --- detached windows (frmContainer): one per detached container
    void DetachContainer(int Index, qint32 X, qint32 Y);
    void DetachSelectedContainer(int Index);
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
    // Where the workspace surface's top-left corner lies on the screen, in twips.
    QPointF surfaceOnScreen() const;

    // --- files and buttons
    QList<storage::ContainerFileData> collectContainers();
    // The container files without their shortcuts, and the holder of each file's shortcuts.
    QList<storage::ContainerFileData> collectContainers(QList<const forms::Holder *> &holders);
    // The shortcuts as a save writes them now; those a running listing has not placed yet are
    // marked.
    shortcuts::LinkSnapshot snapshotLinks() const;
    // Each file's records are let go once they are loaded.
    void loadContainers(storage::ContainerSet set);
    // The title-bar buttons of every container slot take the set's pictures (InitButtons).
    void SetButtonPictures(const appearance::ButtonPictures &p);

    // --- what the feeds ask of the containers
    // Container Index shows the feed of slot FeedIndex at address URL: it has no folder-link
    // and no note buttons.
    void makeFeedContainer(int Index, const QString &URL, int FeedIndex);
    // A feed container made after start-up: the default colours, directly on the workspace
    // surface, in front, the current container, laid out.
    void placeNewFeedContainer(int Index);
    // The body takes the keyboard and comes to the front.
    void focusContainer(int Index);
    // Hovering expands no shrunk container for the next 500 ms.
    void holdOffAutoExpand();
    // No title can be dragged for the next 100 ms, as after a double-click on a title.
    void holdOffTitleDrag();
    void setTitle(int Index, const QString &Title);
    // The file whose icon the shrunk container shows (its face is drawn again later).
    void setFaceFile(int Index, const QString &Path);
    // Draws a picture over the shrunk container's face at a pixel position (the feed badge).
    void paintOverFace(int Index, const QPixmap &Picture, int XPixels, int YPixels);
    // Container Index's note opens with Text, and its title becomes Title.
    void setNoteFromText(int Index, const QString &Text, const QString &Title);

    // --- questions about container i
    bool exists(int Index) const;
    // The container whose inner area holds Group(Index); -1 on the workspace.
    int parentContainer(int Index) const;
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
    void wireTimersAndBorderDrags();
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
    void AddDefaultShrinkIcon();
    void chkUnfold_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void AutoUnfoldOnDragOver(int Index);
    // The body's edge around the inner area takes drops for the inner area.
    void Group_DragDrop(int Index, forms::Control *Source, double X, double Y);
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
