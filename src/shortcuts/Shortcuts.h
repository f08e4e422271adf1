#pragma once

#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "shortcuts/core/LinkInfo.h"
#include "shortcuts/core/LinkSelection.h"

#include <QList>
#include <QPixmap>
#include <QString>

namespace app {
class Workspace;
class frmMain;
struct AppState;
} // namespace app

namespace forms {
class Form;
}

namespace storage {
struct LinkRecord;
}

namespace shortcuts {

// The shortcuts of the workspace: their records, the label and icon box that draw each one,
// and creation, icons, launching, "@" paths, launch marks, the selection, the properties
// dialog, tags, the item menu with verify and delete, the quick-search panel and their
// records in the data files.
// Slot 0 holds the first shortcut; slots are never removed, an emptied one stays hidden.
class Shortcuts {
public:
    explicit Shortcuts(app::Workspace &ws);
    ~Shortcuts();
    Shortcuts(const Shortcuts &) = delete;
    Shortcuts &operator=(const Shortcuts &) = delete;

    // --- the controls of shortcut j: Link(j) and PicIcon(LinkList(j).IconIndex), both in
    // picBack or in a container's inner area grpBorder(i)
    forms::ControlArray<forms::Label> Link;
    forms::ControlArray<forms::PictureBox> PicIcon;

    QList<LinkInfo> LinkList;
    // The shortcut of a detached container window that LinkClick and StartAllWithTag act on.
    LinkInfo GlobalLink;
    // The shortcut last pressed; -1 once a drag started, so that its release launches nothing.
    int PressedLink = 0;
    // The icon box the pointer last moved over.
    int HoveredIcon = 0;

    // --- selection: a shortcut is selected while its label is drawn opaque, in the reverse of
    // its surface's colours; the workspace's selected shortcuts are also listed here
    LinkSelection SelectedLinks;
    // Works for labels of detached windows too, which never enter SelectedLinks.
    void SetSelection(forms::Label &CtlLink, bool sel);
    bool GetSelection(const forms::Label &CtlLink) const;
    // All, or all but CurrentLink; true when any was unselected.
    bool UnselectAllLinks(bool AllIncludingCurrent);
    qint32 GetSelectionMinLeft() const;  // 100000 with nothing selected
    qint32 GetSelectionMaxWidth() const; // 0 with nothing selected
    int GetSelectionTopmost() const;     // 0 with nothing selected
    // Links is the Link array of the workspace or of a detached window.
    void RemoveUnderlines(int CurrentLinkIndex, forms::ControlArray<forms::Label> &Links);

    // --- record and creation
    void AddLink(QString &Path, forms::Holder &Container);
    void AddURL(QString &sPath, const QString &strCaption, forms::Holder &container);
    void ClearLink(int Index);
    void RefreshLinks();
    void mnuAddFileLink_Click();
    void mnuAddFolderLink_Click();
    void mnuAddLink_Click();
    void PicIcon_MouseMove(int Index, int Button, int Shift, double X, double Y);

    // --- icons and placement
    void MoveLinkIcon(forms::Holder &Ctl, int Index);
    void AlignLinkIcon(int Index);
    void DrawFileIcon(int Index, qint32 pColor);

    // --- launching
    // TheForm is the workspace window or a detached container window (which passes its
    // shortcut in GlobalLink).
    void LinkClick(int Index, forms::Form &TheForm);
    void StartAllWithTag(forms::Form &TheForm, int Index);
    void UpdateStartAllMenu(int Index);
    void Link_DblClick(int Index);
    void Link_DragDrop(int Index, forms::Control *Source, double X, double Y);
    void mnuStartSelected_Click();
    void mnuStartAllWithTag_Click();
    void mnuStartAll_Click();
    void mnuOpenFileLocation_Click();

    // --- relative paths and launch marks
    QString GetAppDrive() const;
    QString ResolveAppDrivePath(const QString &Path) const;
    void mnuRelativePath_Click();
    void mnuLinkMakeExclusive_Click();
    void ClearLaunchMarks(int Index);

    // --- the properties dialog (frmEditLink)
    // Edits CurrentLink and the other selected shortcuts; TagsOnly edits only their tags.
    void EditShortcutProperties(bool TagsOnly);
    void mnuLinkEdit_Click();
    void ResetSelectedShortcutStyles();
    void mnuLinkReset_Click();
    // The colour shortcut Index's caption has when it is not selected: its own, or its
    // surface's text colour.
    qint32 ownTextColor(int Index) const;

    // --- tags: the marker beside a hovered icon, the Tags menus and the tag filter
    forms::Label ImgLinkGroup;        // the marker "*"
    forms::PictureBox FrameLinkGroup; // the filter's frame, shown while a filter is on
    forms::Label LblLinkGroup;        // its caption, "  Tag: <tag>  "
    void ShowLinkTagButton(int Index);
    void ImgLinkGroup_MouseMove(int Button, int Shift, double X, double Y);
    void ImgLinkGroup_MouseUp(int Button, int Shift, double X, double Y);
    void BuildLinkTagsSubmenu();
    void mnuSubItem_Click(int Index);
    void ClearTagsMenu();
    void BuildTagsMenu();
    void mnuTagsItem_Click(int Index);
    void FilterByTag(const QString &Tag);
    void UnhideAllTags();
    void mnuUnhideTags_Click();
    void LblLinkGroup_MouseUp(int Button, int Shift, double X, double Y);
    void LblLinkGroup_MouseMove(int Button, int Shift, double X, double Y);
    void mnuTag_Click();
    void mnuShowShortcutTags_Click();

    // --- the item menu (mnuLink), verify and delete
    // Switches mnuLink between its shortcut form and the container form of CurrentContainer
    // (an RSS container's, or any other's).
    void SetLinkMenuItems(bool ForShortcut);
    void mnuDeleteSelected_Click();
    void mnuConDeleteAll_Click();
    void mnuConItem_Click(int Index);
    void VerifyShortcuts(bool Silent);
    void mnuVerify_Click();
    void mnuExtractURL_Click();

    // --- the quick-search panel, centred on the workspace surface
    forms::PictureBox PicJumpToLink;    // the rim
    forms::PictureBox PicJumpToLinkTop; // the face, in PicJumpToLink
    forms::PictureBox PicJumpToIcon;    // the found item's large icon
    forms::Label lblJumpToLink, lblJunpToItemHelp, lblGo, lblClosePicJumpTo;
    forms::ComboBox cboSearch;
    void ShowJumpToLink(const QString &Text);
    void SetJumpPanelColors();
    void HideJumpToLink();
    // Term is taken as a copy: the box's text stays as typed.
    void JumpToItem(QString Term);
    void FillSearchList();
    bool IsLinkNotInSearchList(int LinkIndex) const;
    void cboSearch_Change();
    void cboSearch_KeyUp(int KeyCode, int Shift);
    void cboSearch_KeyDown(int &KeyCode, int Shift);
    void cboSearch_DropDown();
    void cboSearch_Click();
    void lblGo_Click();
    void lblClosePicJumpTo_Click();
    // The shortcut the panel's text found last; -1 while the text finds none.
    int JumpMatch() const { return m_jumpMatch; }

    // --- the [Link] records of the data files
    QList<storage::LinkRecord> collectLinks(forms::Holder &container);
    void loadLink(const storage::LinkRecord &r, forms::Holder &container);

    // --- questions about shortcut j
    bool exists(int Index) const;
    // The container whose inner area holds Link(Index); -1 anywhere else.
    int containerOf(int Index) const;

private:
    void buildTemplate();
    void wireEvents();
    void wireWorkspace();
    void addLink(QString &Path, forms::Holder &Container, bool resolveShortcutFiles);
    LinkInfo &newRecord(int n);
    void placeNewLabel(int n, int ic, forms::Holder &container);
    qint32 holderForeColor(forms::Holder &holder) const;
    void sendIconToBack(forms::PictureBox &box);
    // The stock picture of a shortcut whose target has no icon.
    static QPixmap noIconPicture(int side);
    // Hands a shortcut to the desktop; the shell's result number (33 and above: started).
    int launch(const LinkInfo &R);
    bool confirmStart(const QString &name);
    QList<int> selectedLinksOldestFirst() const;
    // Commands on the right-clicked shortcut take it into the selection first.
    void selectCurrentLink();
    static bool isWorkspaceLabel(const forms::Label &label);
    void ClearLaunchMarksOf(const QString &launchedTags);
    void playSound(const QString &name);
    // The file whose icon shows for a shortcut: its own icon file, else its target's.
    QString iconFileOf(const LinkInfo &r) const;
    void buildTagControls();
    void buildJumpPanel();
    // Deletes the selected shortcut Index; false when the user cancelled the whole deletion.
    bool deleteSelectedLink(int Index);

    app::Workspace &m_ws;
    app::frmMain &m_main;
    app::AppState &m_state;
    QPixmap NoIconBig, NoIconSmall;
    mutable QString m_appDriveOf, m_appDrive; // the program folder and its mount root
    int m_jumpMatch = -1;
};

} // namespace shortcuts
