#pragma once

#include "core/shortcuts/LinkInfo.h"
#include "core/shortcuts/LinkSelection.h"
#include "core/shortcuts/LinkSnapshot.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "workspace/ShortcutOps.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <unordered_set>
#include <vector>

struct ShortcutsTestAccess;

struct TestAccess;
namespace app {
class Interaction;
}

namespace workspace {
template <class Record> class RecordList;
class Services;
class WorkspaceWindow;
struct AppState;
} // namespace workspace

namespace forms {
class Form;
}

namespace storage {
struct LinkRecord;
}

namespace shortcuts {

// The rows of the workspace window's menus the shortcuts fill, show or pop, handed to them by the
// workspace. The item menu serves a shortcut and a container alike: the containers hold its
// container rows and mnuConItem too, fill them and pop it for a container, while the shortcuts
// switch between the two forms (SetLinkMenuItems) and start what mnuConItem names.
struct ShortcutMenus {
    forms::MenuItem &mnuLink, &mnuLinkEdit;
    // The rows shown for a shortcut.
    forms::MenuItem &mnuStartSelected, &mnuStartAllWithTag, &mnuSepStartShortcuts, &mnuCopy,
        &mnuAtoZ, &mnuZtoA, &mnuSepLink2, &mnuLargeIcons, &mnuSmallIcons, &mnuSizeLink,
        &mnuLinkReset, &mnuSepLink, &mnuTag, &mnuOpenFileLocation, &mnuRelativePath,
        &mnuLinkMakeExclusive, &mnuSepLink3;
    // The rows shown for a container (the containers' too).
    forms::MenuItem &mnuOpenFolder, &mnuRefreshFolder, &mnuRefreshOnExpand, &mnuSepCopyPath,
        &mnuConMenu, &mnuStartAll, &mnuConSelectAll, &mnuConDeleteAll, &mnuConItemsSep,
        &mnuConMenuSep, &mnuDetachContainer, &mnuContainerColors, &mnuSep87, &mnuSetContainerSize,
        &mnuSetContainerLeft, &mnuSetContainerTop, &mnuSepRSS, &mnuRSSRefreshSelected,
        &mnuRSSOpenWebsite, &mnuRSSCopyURL, &mnuRSSResetIcon;
    // The container's shortcuts by caption (the containers' too).
    forms::MenuArray &mnuConItem;
    // A shortcut's tags, and every tag of the workspace.
    forms::MenuItem &mnuTags;
    forms::MenuArray &mnuSubItem, &mnuTagsItem;
    // Popped instead of the item menu while the workspace is locked.
    forms::MenuItem &UnlockMenu;
    // The mini toolbar's colour button.
    forms::MenuItem &mnuChangeColor;
};

// The shortcuts of the workspace: their records, the label and icon box that draw each one,
// and creation, icons, launching, "@" paths, launch marks, the selection with its rubber band,
// sorting, stacking, styles with their mini toolbar, the properties dialog, tags, the item menu
// with verify and delete, the quick-search panel, and their records in the data files.
// Slot 0 holds the first shortcut; slots are never removed, an emptied one stays hidden.
// Its peers see it as workspace::ShortcutOps.
class Shortcuts : public workspace::ShortcutOps {
public:
    Shortcuts(workspace::Services &ws, const ShortcutMenus &menus);
    ~Shortcuts();
    Shortcuts(const Shortcuts &) = delete;
    Shortcuts &operator=(const Shortcuts &) = delete;

    // --- the controls of shortcut j: Link(j) and PicIcon(links()[j].IconIndex), both in
    // picBack or in a container's inner area grpBorder(i)
    forms::ControlArray<forms::Label> Link;
    forms::ControlArray<forms::PictureBox> PicIcon;
    // The controls are declared in the order they are made, which is their stacking order.
private:
    // The rubber band inside a container.
    forms::Shape SelectedRectGroup;
    // The mini toolbar: a white strip of style buttons above the topmost selected shortcut.
    forms::PictureBox PicLinkToolbar;
    forms::ControlArray<forms::PictureBox> picMiniToolbar;
    forms::PictureBox PicLinkColor; // the colour swatch

public:
    const QList<LinkInfo> &links() const override;
    void setFontSizeOf(int j, double size) override;
    void setLinkPath(int j, const QString &Path) override;
    void forgetAllTargets() override;
    void setLinkShown(int j, bool shown) override;

    // --- what other subsystems do to shortcut j's controls (its label Link(j) and icon box)
    void placeLink(int j, double x, double y) override;
    void placeLinkWithIcon(int j, double x, double y) override;
    void placeLinkAtPressPlace(int j) override;
    void stackListedLink(int j, double x, double y) override;
    void moveLinkInto(int j, forms::Holder &holder) override;
    void raiseLink(int j) override;
    void setLinkCaption(int j, const QString &caption) override;
    void selectLink(int j, bool sel) override;
    void setUnselectedTextColor(int j, qint32 color) override;
    void showLinkPointer(int j, bool dragPicture, const QPixmap &picture) override;
    void showLinkHovered(int j, const QPixmap &clickPicture, const QString &tip) override;
    void startIconDrag(int j, const QPixmap &picture) override;
    void carryLinkFromPressPlace(int j) override;
    void setIconShown(int i, bool shown) override;
    void dragFilesOutOfLink(int j, const QStringList &paths, int allowedEffects) override;
    void dragFilesOutOfIcon(int i, const QStringList &paths, int allowedEffects) override;
    void hideTagButton() override;
    void hideToolbarStrip() override;
    void hideContainerBand() override;
    bool tagFilterShown() const override;
    bool toolbarStripShown() const override;
    const forms::ControlArray<forms::Label> &linkLabels() const override { return Link; }
    const forms::ControlArray<forms::PictureBox> &linkIcons() const override { return PicIcon; }
    // The shortcut of a detached container window that LinkClick and StartAllWithTag act on.
    LinkInfo GlobalLink;
    const LinkInfo &detachedLink() const override { return GlobalLink; }
    void setDetachedLink(const LinkInfo &link) override { GlobalLink = link; }
    // The icon box the pointer last moved over.
    int HoveredIcon = 0;
    // The label's place at a left press: a drag that turns into a move to another container
    // puts the label back there.
    int DragStartLeft = 0, DragStartTop = 0;
    // The text colour of the surface whose captions are printed while a band is drawn.
    qint32 SavedForeColor = 0;

    // --- selection: a shortcut is selected while its label is drawn opaque, in the reverse of
    // its surface's colours; the workspace's selected shortcuts are also listed here
    LinkSelection SelectedLinks;
    const LinkSelection &selectedLinks() const override { return SelectedLinks; }
    void SetSelection(forms::Label &CtlLink, bool sel) override;
    bool GetSelection(const forms::Label &CtlLink) const override;
    bool UnselectAllLinks(bool AllIncludingCurrent) override;
    int GetSelectionTopmost() const; // 0 with nothing selected
    void RemoveUnderlines(int CurrentLinkIndex, forms::ControlArray<forms::Label> &Links) override;
    void RemoveUnderlines(int CurrentLinkIndex) override
    {
        RemoveUnderlines(CurrentLinkIndex, Link);
    }
    // The press on a shortcut: the selection, the item menu, and what a drag needs.
    void mnuSelectAll_Click();
    void mnuConSelectAll_Click();
    void mnuUnselectAll_Click() override;
    void mnuLinkSelect_Click(); // invert

    // --- the rubber band; the workspace surface's band uses the last three as well
    void grpBorder_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void grpBorder_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void PaintLinksAsText(forms::PictureBox &Ctl) override;
    void EndLinksAsText(forms::PictureBox &Ctl) override;
    // Selects the labels lying directly on surface inside band R, or with toggle flips them.
    // Every label is tested in its own holder's coordinates; true when any lay inside.
    bool SelectLinksInBand(const QRectF &R, const forms::Holder &surface, bool toggle);

    // --- sorting and stacking
    void mnuAtoZ_Click();
    void mnuZtoA_Click();
    void SortSelectedShortcuts(bool Ascending) override;
    void StackSelectedLinks(const forms::Control &ctl, bool Sort) override;
    QList<QPointF> stackPlaces(const forms::Control &ctl, const QList<int> &Items,
                               double columnStep) const override;

    // --- styles
    void ZoomInLinks();
    void ZoomOutLinks();
    void mnuLargeIcons_Click();
    void mnuSmallIcons_Click();
    void mnuSizeLink_Click();
    void mnuChooseColor_Click();
    void mnuColorFromIcon_Click();

    // --- the mini toolbar
    void ShowLinkToolbar(forms::Holder &Ctl) override;
    void HideLinkToolbar(bool UnselectContainers) override;

    void ApplyDisplayProperties() override;

    // --- record and creation
    void AddLink(QString &Path, forms::Holder &Container) override;
    void AddURL(QString &sPath, const QString &strCaption, forms::Holder &container) override;
    void addListedLink(QString &Path, forms::Holder &Container) override;
    void makeRoomForLinks(int count) override;
    QFont newLabelFont(std::optional<double> fontSize, bool bold) const override;
    void ClearLink(int Index) override;
    void RefreshLinks() override;
    void mnuAddFileLink_Click();
    void mnuAddFolderLink_Click();
    void mnuAddLink_Click();

    // --- icons and placement
    void MoveLinkIcon(forms::Holder &Ctl, int Index) override;
    void MoveLinkIcon(forms::Holder &Ctl, int Index, IconRedraw redraw) override;
    void MoveLinkIcon(int Index, IconRedraw redraw = IconRedraw::Always) override;
    void AlignLinkIcon(int Index) override;

    // --- launching
    void LinkClick(int Index, const forms::Form &TheForm) override;
    void StartAllWithTag(const forms::Form &TheForm, int Index) override;
    void UpdateStartAllMenu(int Index) override;
    void mnuStartSelected_Click();
    void mnuStartAllWithTag_Click();
    void mnuStartAll_Click();
    void mnuOpenFileLocation_Click();

    // --- relative paths and launch marks
    QString ResolveAppDrivePath(const QString &Path) const override;
    void mnuRelativePath_Click();
    void mnuLinkMakeExclusive_Click();

    // --- the properties dialog (frmEditLink)
    // Edits CurrentLink and the other selected shortcuts; TagsOnly edits only their tags.
    void mnuLinkEdit_Click();
    void ResetSelectedShortcutStyles();
    void mnuLinkReset_Click();
    // The colour shortcut Index's caption has when it is not selected: its own, or its
    // surface's text colour.
    qint32 ownTextColor(int Index) const;

    // --- tags: the marker beside a hovered icon, the Tags menus and the tag filter
private:
    forms::Label ImgLinkGroup;        // the marker "*"
    forms::PictureBox FrameLinkGroup; // the filter's frame, shown while a filter is on
    forms::Label LblLinkGroup;        // its caption, "  Tag: <tag>  "

public:
    void mnuSubItem_Click(int Index);
    void BuildTagsMenu();
    void mnuTagsItem_Click(int Index);
    void mnuUnhideTags_Click();
    void mnuTag_Click();
    void mnuShowShortcutTags_Click();

    // --- the item menu (mnuLink), verify and delete
    void SetLinkMenuItems(bool ForShortcut) override;
    void mnuDeleteSelected_Click() override;
    void mnuConDeleteAll_Click();
    void mnuConItem_Click(int Index);
    void mnuVerify_Click();
    void mnuExtractURL_Click();

    // --- the quick-search panel, centred on the workspace surface
    forms::PictureBox PicJumpToLink;    // the rim
    forms::PictureBox PicJumpToLinkTop; // the face, in PicJumpToLink

private:
    forms::PictureBox PicJumpToIcon; // the found item's large icon
    forms::Label lblJumpToLink, lblJunpToItemHelp, lblGo, lblClosePicJumpTo;

public:
    forms::ComboBox cboSearch;
    void HideJumpToLink();
    // The quick-search box's two frames get their round corners, once the window is loaded.
    void roundQuickSearchCorners();
    // A typed character opens the panel on a fresh list, searching for it.
    void StartJumpToLink(const QString &Text);
    // Esc while the panel is open: clears the search text, or closes the panel when empty.
    void EscapeJumpToLink();

    // --- the [Link] records of the data files
    QList<storage::LinkRecord> collectLinks(forms::Holder &container) const;
    LinkSnapshot snapshotLinks(const QSet<int> &waiting = {}) const override;
    void loadLink(const storage::LinkRecord &r, forms::Holder &container) override;
    // The files whose icons the saved shortcuts will show, in the order given.
    QStringList iconFilesOf(const QList<storage::LinkRecord> &saved) const;
    // The captions of the saved shortcuts in the fonts their labels will have, in order.
    QList<std::pair<QFont, QString>> captionsOf(const QList<storage::LinkRecord> &saved) const;

    // --- questions about shortcut j
    bool exists(int Index) const override;
    int containerOf(int Index) const override;

    // The shortcuts' controls stop calling drag and drop, which goes first.

private:
    // Tests set a control's state up directly.
    friend struct ::ShortcutsTestAccess;
    // Its addresses go where the menu's shortcuts go.
    friend class frmInternetShortcut;

    void buildTemplate();
    void buildToolbar();
    void zoomLinks(int step);
    // Gives label i the font size when the label accepts it; true when it did.
    bool setLinkSize(int i, double points);
    void applySizeToSelection(double points);
    // The container whose inner area the band is drawn on, or -1.
    int bandContainer() const;
    void wireEvents();
    // Label j shows its record: holder, place, font size and caption, each set only where it
    // differs.
    void showRecord(int j);
    // Link j into holder and to (x, y) there, in one change.
    void placeLinkIn(int j, forms::Holder &holder, double x, double y);
    // Shortcut j's caption, from its record; empty past the records.
    QString captionOf(int j) const;
    // The holder a record's Holder names, and back: -1 is the workspace surface.
    forms::Holder &holderAt(int index) const;
    int holderIndexOf(const forms::Holder *holder) const;
    // The new label n took its look from the lowest one (Load) and its caption and font from
    // its maker: its record r takes the holder, place, font size and caption it was made with.
    void takeNewLabel(LinkInfo &r, int n) const;
    // The saved look of a shortcut being loaded, given when its label is made so that the
    // label's text is measured once, in the font it keeps.
    struct SavedLook {
        QString caption;
        std::optional<double> fontSize; // when the saved size is one a label takes
        bool bold = false;
    };
    static SavedLook savedLookOf(const storage::LinkRecord &r);
    // saved: the label's text and font when loaded (else the file's name and the usual font).
    void addLink(QString &Path, forms::Holder &Container, bool resolveShortcutFiles,
                 const SavedLook *saved = nullptr, bool shown = true);
    void addURL(QString &sPath, const QString &strCaption, forms::Holder &container, bool shown,
                const SavedLook *saved = nullptr);
    forms::Holder &lastClickHolder();
    void keepNewLinkInside(int Index);
    void addLinkAtLastClick(QString &Path);
    void addURLAtLastClick(QString &address);
    // Slot n of the records (added when past the end) holds the new shortcut's record r.
    void newRecord(int n, const LinkInfo &r);
    void placeNewLabel(int n, int ic, forms::Holder &container);
    qint32 holderForeColor(const forms::Holder &holder) const;
    void sendIconToBack(forms::PictureBox &box);
    // The stock picture of a shortcut whose target has no icon.
    static QPixmap noIconPicture(int side);
    // The file whose icon shows for a shortcut: its own icon file, else its target's.
    QString iconFileOf(const LinkInfo &r) const;
    QString iconFileOf(const QString &icon, float linkType, int command, const QString &path) const;
    bool iconStillDrawn(int Index, qint32 colour) const;
    // Every loaded shortcut's icon box laid out at its label again, drawn as redraw says.
    void refreshLinks(IconRedraw redraw);
    // The holders on which sending every icon box to the back in turn, as refreshLinks does,
    // would leave the stacking as it is.
    std::unordered_set<const forms::Holder *> holdersKeepingIconOrder() const;
    // Hands a shortcut to the desktop; the shell's result number (33 and above: started).
    int launch(const LinkInfo &R);
    bool confirmStart(const QString &name);
    QList<int> selectedLinksOldestFirst() const;
    // Commands on the right-clicked shortcut take it into the selection first.
    void selectCurrentLink();
    bool isWorkspaceLabel(const forms::Label &label);
    static void drawLabel(forms::Label &label, int backStyle, qint32 back, qint32 fore);
    void ClearLaunchMarksOf(const QString &launchedTags);
    void playSound(const QString &name);
    void buildTagControls();
    void buildJumpPanel();
    // Deletes the selected shortcut Index; false when the user cancelled the whole deletion.
    bool deleteSelectedLink(int Index);

    workspace::Services &m_ws;
    // The records live in the workspace's model; every change goes through its operations.
    workspace::RecordList<LinkInfo> &m_links;
    QMetaObject::Connection m_showRecords; // m_links' changes shown on the labels
    workspace::WorkspaceWindow &m_window;
    ShortcutMenus m_menus;
    workspace::AppState &m_state;
    QPixmap NoIconBig, NoIconSmall;
    mutable QString m_appDriveOf, m_appDrive; // the program folder and its mount root
    bool m_surfaceAutoRedraw = false; // the printing surface's own setting, back after a band
    // What shows through an icon box lying on the workspace surface: the surface's drawing as
    // it was, at the box's place, and the part of the box that lies on the surface's inside.
    struct Backdrop {
        quint64 surface = 0; // its drawingVersion
        QRect box, inside;
        bool operator==(const Backdrop &) const = default;
    };
    Backdrop backdropOf(const forms::PictureBox &box) const;
    // What DrawFileIcon last drew in each icon box, by icon index; nothing where holder is
    // null. One for each box: a table by index would cost more.
    struct DrawnIcon {
        const forms::Holder *holder = nullptr;
        QString file;
        quint64 version = 0;
        qint32 back = 0;
        bool large = false;
        Backdrop backdrop; // on the workspace surface only
    };
    std::vector<DrawnIcon> m_drawnIcons;
    // While refreshLinks runs: the holders whose icon boxes stay where they are stacked.
    const std::unordered_set<const forms::Holder *> *m_iconOrderKept = nullptr;
    int m_jumpMatch = -1;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The owner of pointer interaction wires the items' controls to their handlers.
    friend class app::Interaction;
    // l is not used; r is the number of positions taken, from 1.
    void QuickSortShortcutNames(int l, int r, bool Ascending);
    void QuickSortTop(int l, int r);
    void MoveLinkToolbar(double X, double Y, int Button);
    // Where the strip's button or colour field was pressed, in its own coordinates: the strip
    // follows the pointer from there.
    QPoint m_toolbarGrab;
    void DrawFileIcon(int Index, qint32 pColor);
    void ClearLaunchMarks(int Index);
    void ShowLinkTagButton(int Index);
    void BuildLinkTagsSubmenu();
    void ClearTagsMenu();
    void LblLinkGroup_MouseMove(int Button, int Shift, double X, double Y);
    void SetJumpPanelColors();
    // Term is taken as a copy: the box's text stays as typed.
    void JumpToItem(QString Term);
    void FillSearchList();
    bool IsLinkNotInSearchList(int LinkIndex) const;
    void cboSearch_Change();
    void cboSearch_Click();
    // --- the controls of shortcut j
    const forms::Shape &containerBand() const { return SelectedRectGroup; }
    const forms::PictureBox &toolbarStrip() const { return PicLinkToolbar; }
    const forms::ControlArray<forms::PictureBox> &toolbarButtons() const { return picMiniToolbar; }
    const forms::PictureBox &colorSwatch() const { return PicLinkColor; }
    // --- selection
    qint32 GetSelectionMinLeft() const;  // 100000 with nothing selected
    qint32 GetSelectionMaxWidth() const; // 0 with nothing selected
    void Link_MouseDown(int Index, int Button, int Shift, double X, double Y);
    // --- sorting and stacking
    int GetTopLinkInContainer(int Index) const;
    // The lowest shortcut showing the hovered icon box; the number of labels when none does.
    int FindLinkByIcon() const;
    // --- styles
    void SetLinkFontSize();
    void ToggleBoldSelectedLinks();
    void ColorFromIcon(int Index);
    void PicLinkColor_MouseDown(int Button, int Shift, double X, double Y);
    void PicLinkColor_MouseMove(int Button, int Shift, double X, double Y);
    void PicLinkColor_MouseUp(int Button, int Shift, double X, double Y);
    // --- the mini toolbar
    void picMiniToolbar_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picMiniToolbar_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void picMiniToolbar_MouseUp(int Index, int Button, int Shift, double X, double Y);
    // --- record and creation
    void PicIcon_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // --- launching
    void Link_DblClick(int Index);
    void Link_DragDrop(int Index, forms::Control *Source, double X, double Y);
    // --- relative paths and launch marks
    QString GetAppDrive() const;
    // --- the properties dialog
    void EditShortcutProperties(bool TagsOnly);
    // --- tags
    const forms::Label &tagButton() const { return ImgLinkGroup; }
    const forms::PictureBox &tagFilterFrame() const { return FrameLinkGroup; }
    const forms::Label &tagFilterCaption() const { return LblLinkGroup; }
    void ImgLinkGroup_MouseMove(int Button, int Shift, double X, double Y);
    void ImgLinkGroup_MouseUp(int Button, int Shift, double X, double Y);
    void FilterByTag(const QString &Tag);
    void UnhideAllTags();
    void LblLinkGroup_MouseUp(int Button, int Shift, double X, double Y);
    // --- the item menu
    void VerifyShortcuts(bool Silent);
    // --- the quick-search panel, centred on the workspace surface
    const forms::Label &jumpFoundCaption() const { return lblJumpToLink; }
    const forms::Label &jumpHelp() const { return lblJunpToItemHelp; }
    const forms::Label &jumpGo() const { return lblGo; }
    void ShowJumpToLink(const QString &Text);
    void cboSearch_KeyUp(int KeyCode, int Shift);
    void cboSearch_KeyDown(int &KeyCode, int Shift);
    void cboSearch_DropDown();
    void lblGo_Click();
    void lblClosePicJumpTo_Click();
    // The shortcut the panel's text found last; -1 while the text finds none.
    int JumpMatch() const { return m_jumpMatch; }
};

} // namespace shortcuts
