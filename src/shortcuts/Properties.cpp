#include "shortcuts/Shortcuts.h"

#include "platform/system/Services.h"
#include "shortcuts/frmEditLink.h"
#include "workspace/Services.h"

namespace shortcuts {

qint32 Shortcuts::ownTextColor(int Index) const
{
    if (!exists(Index)) return 0;
    if (m_links[Index].Color != -1) return m_links[Index].Color;
    const forms::Holder *holder = Link[Index].Container();
    return holder ? holderForeColor(*holder) : 0;
}

void Shortcuts::EditShortcutProperties(bool TagsOnly)
{
    m_window.EnableDisableTimerHide(false);
    const int current = m_state.CurrentLink;
    if (exists(current)) {
        if (!GetSelection(Link[current])) SetSelection(Link[current], true);
        frmEditLink dialog(m_ws, *this);
        dialog.Load();
        const LinkInfo &r = m_links[current];
        const forms::Label &label = Link[current];
        if (SelectedLinks.Count() < 2 && !TagsOnly) {
            dialog.txtLabel.setText(r.Caption);
            dialog.txtIcon.setText(r.Icon);
            dialog.txtPath.setText(r.LinkPath);
            dialog.txtParam.setText(r.LinkParam);
            for (forms::TextBox *box : {&dialog.txtLabel, &dialog.txtPath, &dialog.txtParam}) {
                box->setSelStart(0);
                box->setSelLength(static_cast<int>(box->Text().size()));
            }
            // Checking the box raises its Click, which lays the dialog out for a command; the
            // layout of a file shortcut is asked for here. A command keeps its own caption.
            dialog.ChkCommand.setValue(r.Command == 1 ? forms::vbChecked : forms::vbUnchecked);
            if (r.Command != 1) dialog.ChkCommand_Click();
            if (r.Command == 1) dialog.txtLabel.setText(r.Caption);
        } else {
            const QString placeholder =
                TagsOnly ? QStringLiteral("[Tags]") : QStringLiteral("[Multiple Shortcuts]");
            for (forms::TextBox *box :
                 {&dialog.txtLabel, &dialog.txtPath, &dialog.txtIcon, &dialog.txtParam}) {
                box->setText(placeholder);
                box->setEnabled(false);
            }
            for (forms::Control *c : std::initializer_list<forms::Control *>{
                     &dialog.ChkCommand, &dialog.CmdBrowse, &dialog.cmdChooseFileIcon})
                c->setEnabled(false);
            if (TagsOnly) dialog.chkConfirm.setEnabled(false);
        }
        dialog.txtTags.setText(r.Tags);
        dialog.FocusOnTags = TagsOnly;
        // The shortcut's own colour, not the selection's that its label shows now.
        dialog.PicLinkColor.setBackColor(ownTextColor(current));
        dialog.ChkBold.setValue(label.FontBold() ? forms::vbChecked : forms::vbUnchecked);
        dialog.chkConfirm.setValue(!TagsOnly && r.Confirm ? forms::vbChecked : forms::vbUnchecked);
        dialog.txtSize.setText(QString::number(label.FontSize()));
        dialog.Show(forms::vbModal, &m_window.form());
        if (dialog.Loaded()) dialog.Unload();
    }
    m_window.EnableDisableTimerHide(true);
    // Every opening ends with the recovery save, a cancelled one too.
    m_ws.changes().changed();
}

void Shortcuts::mnuLinkEdit_Click()
{
    // On a container, Edit is its "Rename": the rename box opens over its title.
    if (m_ws.gesture().MenuForContainer) return m_ws.containers().StartRename();
    EditShortcutProperties(false);
}

void Shortcuts::ResetSelectedShortcutStyles()
{
    for (int i : selectedLinksOldestFirst()) {
        if (!exists(i)) continue;
        workspace::attempt([&] {
            forms::Label &label = Link[i];
            m_links.edit(i)->Color = -1;
            // A selected label keeps the selection's colours until it is unselected.
            if (!GetSelection(label) && label.Container())
                label.setForeColor(holderForeColor(*label.Container()));
            if (m_state.LinkFontSize > 0) m_links.edit(i)->Size = float(m_state.LinkFontSize);
            label.setFontBold(false);
            m_links.edit(i)->Bold = false;
            if (forms::Holder *holder = label.Container()) MoveLinkIcon(*holder, i);
        });
    }
}

void Shortcuts::mnuLinkReset_Click()
{
    m_window.EnableDisableTimerHide(false);
    selectCurrentLink();
    if (sys::MsgBox(QStringLiteral("Reset selected shortcuts style to defualt values?"),
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal) == sys::vbYes) {
        workspace::attempt([&] {
            ResetSelectedShortcutStyles();
            const int top = GetSelectionTopmost();
            if (exists(top)) {
                StackSelectedLinks(Link[top], false); // the others below the topmost
                SetSelection(Link[top], true);
            }
        });
    }
    m_window.EnableDisableTimerHide(true);
}

} // namespace shortcuts
