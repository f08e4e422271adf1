#pragma once

#include "core/containers/ContainerInfo.h"
#include "core/containers/ResizeRules.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPixmap;

namespace forms {
class Control;
class Form;
class Holder;
class Label;
class PictureBox;
class TextBox;
template <class T> class ControlArray;
} // namespace forms

namespace appearance {
struct ButtonPictures;
}

namespace workspace {

// What the other subsystems ask of the containers: they read the records and controls through
// exists, records, bodies, titles, innerArea(s), notes and the button accessors, and change a
// container only through the operations named for it.
class ContainerOps {
public:
    // The records, kept in the workspace's model: other subsystems read them through records()
    // and change them only through the operations named for it.
    virtual const QList<containers::ContainerInfo> &records() const = 0;
    // The folded container a drag hovering over it unfolded for now; -1 when none.
    virtual int autoUnfolded() const = 0;
    // Container g hidden, or shown again, by the tag filter: its record and its frame.
    virtual void setHiddenByTag(int g, bool hidden) = 0;

    // --- what other subsystems do to container g's controls
    // The body's top-left corner to (x, y) in its holder.
    virtual void placeContainer(int g, double x, double y) = 0;
    // The body moves into holder (another container's inner area or the workspace surface),
    // its Left and Top now relative to it.
    virtual void moveContainerInto(int g, forms::Holder &holder) = 0;
    // The inner area, as the holder that other subsystems place their controls and drops in.
    virtual forms::Holder &innerArea(int g) = 0;
    virtual const forms::Holder &innerArea(int g) const = 0;
    // While the selection band is drawn on container g's inner area, the shortcuts lying on it
    // show as captions printed there; the end clears them and shows the labels again.
    virtual void printLinksAsText(int g) = 0;
    virtual void endLinksAsText(int g) = 0;
    // The body's pointer back to the default one.
    virtual void resetBodyPointer(int g) = 0;
    // Text dropped on container g: it joins the end of the note, which opens.
    virtual void appendToNote(int g, const QString &text) = 0;
    // Every title plain, hidden containers' too, without recolouring a body.
    virtual void clearTitleMarks() = 0;
    // The controls, for reading.
    virtual const forms::ControlArray<forms::PictureBox> &bodies() const = 0;
    virtual const forms::ControlArray<forms::PictureBox> &innerAreas() const = 0;
    virtual const forms::ControlArray<forms::Label> &titles() const = 0;
    virtual const forms::ControlArray<forms::TextBox> &notes() const = 0;
    virtual const forms::ControlArray<forms::PictureBox> &shrinkButtons() const = 0;
    virtual const forms::ControlArray<forms::PictureBox> &shrunkFaces() const = 0;
    virtual const forms::ControlArray<forms::PictureBox> &foldButtons() const = 0;

    // --- creation
    virtual void NewGroup(int groupContainer) = 0;
    virtual void AddShrinkIcon(QString &sPath, int Index) = 0;
    virtual void mnuNew_Click() = 0;

    // --- folding
    // As a press on its fold or unfold button does.
    virtual void foldContainer(int Index) = 0;
    virtual void unfoldContainer(int Index) = 0;
    virtual void AutoFoldContainer(int Index) = 0;

    // --- selection: a container is selected while its title is bold
    virtual void SelectGroup(int i) = 0;
    virtual void UnselectGroup(int i) = 0;
    virtual bool UnselectAllGroups() = 0;
    // The containers' share of hiding the shortcut toolbar (HideLinkToolbar(True)): when any
    // container was selected since the last time, every visible one is unselected.
    virtual void UnselectGroupsWithToolbar() = 0;

    // --- the alignment grid
    virtual void HideGrid() = 0;
    // The shown lines' positions in their holder, for snapping.
    virtual std::vector<double> gridLineLefts() const = 0;
    virtual std::vector<double> gridLineTops() const = 0;

    // --- nesting
    virtual void RevealContainer(int Index) = 0;
    // Where a control's top-left corner lies on the workspace surface, through every holder.
    virtual QPointF surfacePosition(const forms::Control &ctl) const = 0;
    // Container k's area on the workspace surface as far as it shows; empty when it is hidden.
    virtual QRectF shownArea(int k) const = 0;

    // --- shrinking and expanding
    // As a press on its shrink button does: a shrunk container opens, an open one shrinks.
    virtual void toggleShrunk(int Index) = 0;
    virtual void ShrinkBackContainer() = 0;
    virtual void SuspendAutoShrink() = 0;
    // No shrunk container opens on hover while on (the quick search shows).
    virtual void setAutoExpandSuspended(bool on) = 0;

    // --- notes
    // A new note container holding str, titled sbj; the caller saves.
    virtual void PasteTextFromClipboard(const QString &str, const QString &sbj) = 0;
    // A new note container holding a text file, titled with its name; the caller saves.
    virtual void NewNoteFromFile(const QString &Path) = 0;

    // --- resizing by the edges of a frame: the picture frames' handlers call these
    virtual void BeginResize(forms::Control &Obj) = 0;
    virtual void UpdateResizeCursor(forms::Control &Obj, double X, double Y) = 0;
    // Any other frame than a container's body (a picture's), which lay at before at the press:
    // the frame the resize makes of it, for its owner to take; nothing when no resize was on.
    virtual std::optional<containers::FrameRect> EndResize(forms::Control &Obj,
                                                           const containers::FrameRect &before) = 0;

    // --- renaming in place
    // The item menu's Edit on a container ("Rename"): the rename box over CurrentContainer's
    // title.
    virtual void StartRename() = 0;

    // --- folder links
    // After a drag of a shortcut of container ContainerIndex out to another program: the
    // shortcuts whose files are gone from the disk are emptied.
    virtual void RemoveMovedFolderLinks(int ContainerIndex) = 0;

    // --- colours and buttons
    // The display properties just applied: with recolourContainers every container takes the
    // container colours (ContainerFor, ContainerLabel); every note takes the note colours.
    virtual void ApplyDisplayProperties(bool recolourContainers) = 0;
    // The title-bar buttons of every container slot take the set's pictures (InitButtons).
    virtual void SetButtonPictures(const appearance::ButtonPictures &p) = 0;

    // --- detached windows: one per detached container
    virtual void DetachContainer(int Index, qint32 X, qint32 Y) = 0;
    virtual void DetachSelectedContainer(int Index) = 0;
    // Where the workspace surface's top-left corner lies on the screen, in twips.
    virtual QPointF surfaceOnScreen() const = 0;
    // The container a detached window shows; -1 when form is no detached window.
    virtual int detachedContainerOf(const forms::Form &form) const = 0;
    // The loaded window of container Index, if any, is put away before something starts from
    // it.
    virtual void PreLaunchDetached(int Index) = 0;
    // The loaded window of container Index, if any, comes out of its screen edge.
    virtual void UndockDetached(int Index) = 0;
    // Shortcut label j of the loaded window of container Index; nullptr when there is none.
    virtual forms::Label *detachedLink(int Index, int j) = 0;

    // --- what the feeds ask of the containers
    // Container Index shows the feed of slot FeedIndex at address URL: it has no folder-link
    // and no note buttons.
    virtual void makeFeedContainer(int Index, const QString &URL, int FeedIndex) = 0;
    // A feed container made after start-up: the default colours, directly on the workspace
    // surface, in front, the current container, laid out.
    virtual void placeNewFeedContainer(int Index) = 0;
    // The body takes the keyboard and comes to the front.
    virtual void focusContainer(int Index) = 0;
    // Hovering expands no shrunk container for the next 500 ms.
    virtual void holdOffAutoExpand() = 0;
    // No title can be dragged for the next 100 ms, as after a double-click on a title.
    virtual void holdOffTitleDrag() = 0;
    virtual void setTitle(int Index, const QString &Title) = 0;
    // The file whose icon the shrunk container shows (its face is drawn again later).
    virtual void setFaceFile(int Index, const QString &Path) = 0;
    // Draws a picture over the shrunk container's face at a pixel position (the feed badge).
    virtual void paintOverFace(int Index, const QPixmap &Picture, int XPixels, int YPixels) = 0;
    // Container Index's note opens with Text, and its title becomes Title.
    virtual void setNoteFromText(int Index, const QString &Text, const QString &Title) = 0;

    // --- questions about container i
    virtual bool exists(int Index) const = 0;
    // The container whose inner area holds Group(Index); -1 on the workspace.
    virtual int parentContainer(int Index) const = 0;

protected:
    ContainerOps() = default;
    ~ContainerOps() = default;
    ContainerOps(const ContainerOps &) = delete;
    ContainerOps &operator=(const ContainerOps &) = delete;
};

} // namespace workspace
