#pragma once

#include "core/shortcuts/LinkInfo.h"
#include "core/shortcuts/LinkSelection.h"
#include "core/shortcuts/LinkSnapshot.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace forms {
class Control;
class Form;
class Holder;
} // namespace forms

namespace storage {
struct LinkRecord;
}

namespace workspace {

// What the other subsystems do with the shortcuts: read the records and controls through
// exists, links, linkLabels, linkIcons and containerOf, and call placeLink(WithIcon), loadLink,
// MoveLinkIcon, RefreshLinks, LinkClick, the selection (GetSelection, SetSelection, selectLink,
// UnselectAllLinks, StackSelectedLinks, SortSelectedShortcuts), HideLinkToolbar and
// ResolveAppDrivePath. Slot 0 holds the first shortcut; slots are never removed, an emptied one
// stays hidden.
class ShortcutOps {
public:
    ShortcutOps(const ShortcutOps &) = delete;
    ShortcutOps &operator=(const ShortcutOps &) = delete;

    // The records, kept in the workspace's model (records().links): other subsystems read them
    // and change them only through the operations named for it.
    virtual const QList<shortcuts::LinkInfo> &links() const = 0;
    // Link j's font size, on its label and in its record.
    virtual void setFontSizeOf(int j, double size) = 0;
    // Link j points at Path from now on (its file was copied there).
    virtual void setLinkPath(int j, const QString &Path) = 0;
    // No shortcut is written again: every record forgets its target.
    virtual void forgetAllTargets() = 0;
    // Link j's label and icon shown or hidden together.
    virtual void setLinkShown(int j, bool shown) = 0;

    // --- what other subsystems do to shortcut j's controls (its label Link(j) and icon box)
    // The label's top-left corner to (x, y) in its holder; the icon stays where it is.
    virtual void placeLink(int j, double x, double y) = 0;
    // The label to (x, y), then its icon beside it.
    virtual void placeLinkWithIcon(int j, double x, double y) = 0;
    // The label and its icon back at the label's place at the last left press on it, as a
    // trade of places puts its partner where the dragged one was.
    virtual void placeLinkAtPressPlace(int j) = 0;
    // Listed shortcuts: in front, at (x, y), selected.
    virtual void stackListedLink(int j, double x, double y) = 0;
    // The label moves into holder (a container's inner area or the workspace surface).
    virtual void moveLinkInto(int j, forms::Holder &holder) = 0;
    // The label in front of everything else in its holder.
    virtual void raiseLink(int j) = 0;
    virtual void setLinkCaption(int j, const QString &caption) = 0;
    // Link j's label selected or not (SetSelection on the workspace's label).
    virtual void selectLink(int j, bool sel) = 0;
    // The caption colour of an unselected label that has no colour of its own.
    virtual void setUnselectedTextColor(int j, qint32 color) = 0;
    // The pointer over the label: the drag picture (single-click launching without keys) or the
    // arrow; set only when it changes.
    virtual void showLinkPointer(int j, bool dragPicture, const QPixmap &picture) = 0;
    // The hovered label: underlined, with the click picture as its custom pointer and tip as its
    // tooltip; each set only when it changes.
    virtual void showLinkHovered(int j, const QPixmap &clickPicture, const QString &tip) = 0;
    // A press on icon box i starts the control drag of its label j, showing the drag picture.
    virtual void startIconDrag(int j, const QPixmap &picture) = 0;
    // A drag leaving the label's container: the label is carried by the control drag and,
    // until dropped, waits at its place at the press.
    virtual void carryLinkFromPressPlace(int j) = 0;
    // Icon box i (an icon index) shown or hidden on its own, as a drag marks a trade partner.
    virtual void setIconShown(int i, bool shown) = 0;
    // Hands the files of label j, or of icon box i, to a drag out of the program.
    virtual void dragFilesOutOfLink(int j, const QStringList &paths, int allowedEffects) = 0;
    virtual void dragFilesOutOfIcon(int i, const QStringList &paths, int allowedEffects) = 0;
    // The tag marker beside a hovered icon goes.
    virtual void hideTagButton() = 0;
    // The mini toolbar's strip goes; the selection stays (HideLinkToolbar does more).
    virtual void hideToolbarStrip() = 0;
    // The rubber band inside a container goes.
    virtual void hideContainerBand() = 0;
    virtual bool tagFilterShown() const = 0;
    virtual bool toolbarStripShown() const = 0;
    // The controls, for reading: the labels, the icon boxes by icon index.
    virtual const forms::ControlArray<forms::Label> &linkLabels() const = 0;
    virtual const forms::ControlArray<forms::PictureBox> &linkIcons() const = 0;
    // The shortcut of a detached container window that LinkClick and StartAllWithTag act on.
    virtual const shortcuts::LinkInfo &detachedLink() const = 0;
    virtual void setDetachedLink(const shortcuts::LinkInfo &link) = 0;

    // --- selection: a shortcut is selected while its label is drawn opaque, in the reverse of
    // its surface's colours; the workspace's selected shortcuts are also listed here
    virtual const shortcuts::LinkSelection &selectedLinks() const = 0;
    // Works for labels of detached windows too, which never enter SelectedLinks.
    virtual void SetSelection(forms::Label &CtlLink, bool sel) = 0;
    virtual bool GetSelection(const forms::Label &CtlLink) const = 0;
    // All, or all but CurrentLink; true when any was unselected.
    virtual bool UnselectAllLinks(bool AllIncludingCurrent) = 0;
    // Links is the Link array of the workspace or of a detached window.
    virtual void RemoveUnderlines(int CurrentLinkIndex,
                                  forms::ControlArray<forms::Label> &Links) = 0;
    // The same on the workspace's labels.
    virtual void RemoveUnderlines(int CurrentLinkIndex) = 0;
    virtual void mnuUnselectAll_Click() = 0;

    // --- the rubber band inside a container
    // Hides the labels lying directly on Ctl and prints their captions in their place, where
    // they stay while a band moves over them.
    virtual void PaintLinksAsText(forms::PictureBox &Ctl) = 0;
    // Ends that: the captions go, Ctl's text colour comes back and every shortcut that has a
    // target is shown.
    virtual void EndLinksAsText(forms::PictureBox &Ctl) = 0;

    // --- sorting and stacking
    virtual void SortSelectedShortcuts(bool Ascending) = 0;
    // Lays the selection out in columns below ctl, a shortcut label; Sort orders it by Top first.
    virtual void StackSelectedLinks(const forms::Control &ctl, bool Sort) = 0;
    // Where the shortcuts Items go, in that order, when stacked below ctl, a shortcut label,
    // in columns columnStep apart.
    virtual QList<QPointF> stackPlaces(const forms::Control &ctl, const QList<int> &Items,
                                       double columnStep) const = 0;

    // --- the mini toolbar
    // Ctl is the surface of the selection: the workspace surface or a container's inner area.
    virtual void ShowLinkToolbar(forms::Holder &Ctl) = 0;
    virtual void HideLinkToolbar(bool UnselectContainers) = 0;

    // The display properties just applied: icon sizes, the shortcut font's name and the labels'
    // colours on their surfaces, then every icon drawn again.
    virtual void ApplyDisplayProperties() = 0;

    // --- record and creation
    virtual void AddLink(QString &Path, forms::Holder &Container) = 0;
    virtual void AddURL(QString &sPath, const QString &strCaption, forms::Holder &container) = 0;
    // As AddLink, but the shortcut is left hidden: a folder listing shows it once it is placed.
    virtual void addListedLink(QString &Path, forms::Holder &Container) = 0;
    // Makes room at once for that many shortcuts to come, so that no single one of them pays
    // for growing the workspace's lists.
    virtual void makeRoomForLinks(int count) = 0;
    // The font a new label has: the shortcuts' font, at a saved size and boldness if given.
    virtual QFont newLabelFont(std::optional<double> fontSize, bool bold) const = 0;
    virtual void ClearLink(int Index) = 0;
    virtual void RefreshLinks() = 0;

    // --- icons and placement
    virtual void MoveLinkIcon(forms::Holder &Ctl, int Index) = 0;
    // Laying out many shortcuts at once redraws only the boxes whose drawing would change.
    enum class IconRedraw { Always, WhenChanged };
    virtual void MoveLinkIcon(forms::Holder &Ctl, int Index, IconRedraw redraw) = 0;
    // The icon box of shortcut Index goes along into its label's holder.
    virtual void MoveLinkIcon(int Index, IconRedraw redraw = IconRedraw::Always) = 0;
    virtual void AlignLinkIcon(int Index) = 0;

    // --- launching
    // TheForm is the workspace window or a detached container window (which passes its
    // shortcut in setDetachedLink).
    virtual void LinkClick(int Index, const forms::Form &TheForm) = 0;
    virtual void StartAllWithTag(const forms::Form &TheForm, int Index) = 0;
    virtual void UpdateStartAllMenu(int Index) = 0;

    // --- relative paths
    virtual QString ResolveAppDrivePath(const QString &Path) const = 0;

    // --- the item menu (mnuLink)
    // Switches mnuLink between its shortcut form and the container form of CurrentContainer
    // (an RSS container's, or any other's).
    virtual void SetLinkMenuItems(bool ForShortcut) = 0;
    virtual void mnuDeleteSelected_Click() = 0;

    // --- the [Link] records of the data files
    // Every shortcut a save writes, as it is now, in one pass over the slots; those in `waiting`
    // are marked as not listed yet.
    virtual shortcuts::LinkSnapshot snapshotLinks(const QSet<int> &waiting = {}) const = 0;
    virtual void loadLink(const storage::LinkRecord &r, forms::Holder &container) = 0;

    // --- questions about shortcut j
    virtual bool exists(int Index) const = 0;
    // The container whose inner area holds Link(Index); -1 anywhere else.
    virtual int containerOf(int Index) const = 0;

protected:
    ShortcutOps() = default;
    ~ShortcutOps() = default;
};

} // namespace workspace
