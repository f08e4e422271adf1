#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

namespace workspace {
class Services;
}

namespace shortcuts {

class Shortcuts;

// "Shortcut Properties": edits the right-clicked shortcut and, with it, the other selected
// ones. One selected: every field of that shortcut. Several: the tags and the style fields
// for all of them, the per-shortcut fields locked. Tags only: the tags alone.
class frmEditLink : public forms::Form {
    Q_OBJECT
public:
    frmEditLink(workspace::Services &ws, Shortcuts &shortcuts);

    // "Shortcut Properties" on the left: label, target, icon, parameters, tags
    forms::PictureBox Frame2;
    forms::Label Label1, Label2, Label4, Label3, Label7;
    forms::TextBox txtLabel, txtPath, txtIcon, txtParam, txtTags;
    forms::CommandButton CmdBrowse, cmdChooseFileIcon;
    // "Shortcut Style" on the right: colour, bold, size
    forms::PictureBox Frame1;
    forms::Label Label5, Label6, Label11;
    forms::PictureBox PicLinkColor;
    forms::CheckBox ChkBold;
    forms::TextBox txtSize;
    // below
    forms::CheckBox chkConfirm, ChkCommand;
    forms::CommandButton cmdEditOK, cmdEditCancel, cmdReset;

    // True in tags-only mode.
    bool FocusOnTags = false;

    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int &KeyCode, int Shift);
    void ChkCommand_Click();
    void cmdEditOK_Click();
    void cmdEditCancel_Click();
    void cmdReset_Click();
    void CmdBrowse_Click();
    void cmdChooseFileIcon_Click();
    void PicLinkColor_Click();
    void Label5_Click();
    void Label6_Click();

private:
    void layOut();
    void wireEvents();
    QString browse();
    static void selectAll(forms::TextBox &box);
    // The edits of the one selected shortcut; false when they cannot be taken.
    bool applySingleFields(int Index);
    void applyStyle(int Index, bool single);

    workspace::Services &m_ws;
    Shortcuts &m_shortcuts;
};

} // namespace shortcuts
