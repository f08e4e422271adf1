/*
 * Builds and runs the shortcut properties dialog. The constructor lays the controls out in twips
 * and wires their events, and the OK handler writes the edits back into the workspace's link
 * records. With exactly one shortcut selected and tags mode off, the per-shortcut fields (label,
 * target, icon, parameters, command flag) go to the current link first. Every selected shortcut
 * then gets the tags and, outside tags mode, the colour, size, bold and confirm settings. Reset
 * and Cancel close the dialog without reading the fields.
 */
#include "shortcuts/frmEditLink.h"

#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "shortcuts/Shortcuts.h"
#include "storage/ValueForms.h"
#include "ui/CommonDialogs.h"
#include "ui/SpecialFolders.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"

#include <QFontMetrics>

#include <algorithm>

namespace shortcuts {

namespace {
// A label's font size the dialog accepts; larger ones the label cannot draw.
constexpr double MaxFontSize = 2048;
} // namespace

// Members are initialised in declaration order, so each frame exists before the labels, boxes and
// buttons that take it as their parent.
frmEditLink::frmEditLink(workspace::Services &ws, Shortcuts &shortcuts)
    : forms::Form(QStringLiteral("frmEditLink"), forms::FormStyle{false, true, false}),
      Frame2(*this, QStringLiteral("Frame2")), Label1(Frame2, QStringLiteral("Label1")),
      Label2(Frame2, QStringLiteral("Label2")), Label4(Frame2, QStringLiteral("Label4")),
      Label3(Frame2, QStringLiteral("Label3")), Label7(Frame2, QStringLiteral("Label7")),
      txtLabel(Frame2, QStringLiteral("txtLabel")), txtPath(Frame2, QStringLiteral("txtPath")),
      txtIcon(Frame2, QStringLiteral("txtIcon")), txtParam(Frame2, QStringLiteral("txtParam")),
      txtTags(Frame2, QStringLiteral("txtTags")), CmdBrowse(Frame2, QStringLiteral("CmdBrowse")),
      cmdChooseFileIcon(Frame2, QStringLiteral("cmdChooseFileIcon")),
      Frame1(*this, QStringLiteral("Frame1")), Label5(Frame1, QStringLiteral("Label5")),
      Label6(Frame1, QStringLiteral("Label6")), Label11(Frame1, QStringLiteral("Label11")),
      PicLinkColor(Frame1, QStringLiteral("PicLinkColor")),
      ChkBold(Frame1, QStringLiteral("ChkBold")), txtSize(Frame1, QStringLiteral("txtSize")),
      chkConfirm(*this, QStringLiteral("chkConfirm")),
      ChkCommand(*this, QStringLiteral("ChkCommand")),
      cmdEditOK(*this, QStringLiteral("cmdEditOK")),
      cmdEditCancel(*this, QStringLiteral("cmdEditCancel")),
      cmdReset(*this, QStringLiteral("cmdReset")), m_ws(ws), m_shortcuts(shortcuts)
{
    layOut();
    wireEvents();
}

void frmEditLink::layOut()
{
    setCaption(QStringLiteral("Shortcut Properties"));
    // Sizes are in twips; the form is centred by halving the leftover screen space. For example, a
    // screen 15360 twips wide gives a left edge of (15360 − 7830) / 2 = 3765.
    const double width = 7830, height = 4140;
    Move((forms::Screen::Width() - width) / 2, (forms::Screen::Height() - height) / 2, width,
         height);
    // Key preview lets Form_KeyDown see Escape before the focused control does.
    setKeyPreview(true);

    Frame2.Move(120, 120, 5055, 2640);
    Frame1.Move(5295, 120, 2415, 2640);
    // The frames carry their titles printed on them, once they have their size: a drawing made
    // on a box before it grows keeps only what fitted the smaller box.
    const std::pair<forms::PictureBox *, const char *> frames[] = {{&Frame2, "Shortcut Properties"},
                                                                   {&Frame1, "Shortcut Style"}};
    for (const auto &[frame, title] : frames) {
        // AutoRedraw keeps the printed title in the frame's persistent image, so it is not lost
        // when the frame repaints.
        frame->setAutoRedraw(true);
        frame->setFontName(QStringLiteral("Verdana"));
        frame->setFontSize(8.25);
        frame->setFontBold(true);
        // The print position, in twips from the frame's top-left corner, where the title starts.
        frame->setCurrentX(120);
        frame->setCurrentY(45);
        frame->Print(QString::fromLatin1(title));
    }

    struct Row {
        forms::Label *label;
        const char *caption;
        forms::TextBox *box;
        forms::CommandButton *button;
    };
    const Row rows[] = {
        {&Label1, "Label:", &txtLabel, nullptr},
        {&Label2, "Target:", &txtPath, &CmdBrowse},
        {&Label4, "Icon:", &txtIcon, &cmdChooseFileIcon},
        {&Label3, "Parameters:", &txtParam, nullptr},
        {&Label7, "Tags:", &txtTags, nullptr},
    };
    // The labels keep the dialog's own font, every property of it (the frames' bold title font
    // would cut them off), and their column is as wide as the widest caption needs, "Command:"
    // in bold included.
    QFont own = Label3.font();
    // Marking every property as set stops a label from inheriting anything from its frame's bold
    // title font when setFont is applied.
    own.setResolveMask(QFont::AllPropertiesResolved);
    QFont bold = own;
    bold.setBold(true);
    // The column width starts from the bold "Command:" because ChkCommand_Click later shows that
    // caption in bold on Label3, and it must still fit.
    int widest = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Command:"));
    for (const Row &r : rows)
        widest =
            std::max(widest, QFontMetrics(own).horizontalAdvance(QString::fromLatin1(r.caption)));
    // widest is in pixels; two spare pixels are added before converting to twips, and 1095 twips
    // is the minimum. At 15 twips per pixel, a 90-pixel caption gives 92 × 15 = 1380 twips.
    const double column = std::max(1095.0, forms::pixelsToTwipsX(widest + 2));
    const double boxLeft = 120 + column + 15;
    // Rows start 390 twips down and are 435 twips apart.
    double top = 390;
    for (const Row &r : rows) {
        r.label->setFont(own);
        // Each label sits 30 twips below the top of its box.
        r.label->Move(120, top + 30, column, 255);
        r.label->setCaption(QString::fromLatin1(r.caption));
        r.label->setBackStyle(forms::vbTransparent);
        // A box ends at 4485 when a browse button follows it (the button spans 4545 to 4935);
        // otherwise it runs to 4935, which is the frame width 5055 minus 120.
        r.box->Move(boxLeft, top, (r.button ? 4485 : 4935) - boxLeft, 315);
        if (r.button) {
            r.button->Move(4545, top, 390, 315);
            r.button->setCaption(QStringLiteral("..."));
            r.button->setToolTipText(QStringLiteral("Browse"));
        }
        top += 435;
    }
    const QString otherIcon = QStringLiteral("Show using an icon from a different file");
    Label4.setToolTipText(otherIcon);
    txtIcon.setToolTipText(otherIcon);
    Label7.setToolTipText(QStringLiteral("Separate with commas"));
    txtTags.setToolTipText(QStringLiteral("Separate with commas"));

    const std::pair<forms::Label *, const char *> styleLabels[] = {
        {&Label5, "Font Color:"}, {&Label6, "Bold Font:"}, {&Label11, "Font Size:"}};
    // The style labels use the same 435-twip pitch, starting 30 twips lower than the box rows.
    top = 420;
    for (const auto &[label, caption] : styleLabels) {
        label->setFont(own);
        label->Move(120, top, 1095, 255);
        label->setCaption(QString::fromLatin1(caption));
        label->setBackStyle(forms::vbTransparent);
        top += 435;
    }
    PicLinkColor.Move(1290, 390, 855, 315);
    PicLinkColor.setToolTipText(QStringLiteral("Select Color"));
    ChkBold.Move(1290, 825, 300, 315);
    txtSize.Move(1290, 1260, 855, 315);

    chkConfirm.Move(120, 2880, 2895, 315);
    chkConfirm.setCaption(QStringLiteral("&Requires Confirmation"));
    chkConfirm.setToolTipText(QStringLiteral("Prompt for confirmation before launch"));
    ChkCommand.Move(3135, 2880, 1695, 315);
    ChkCommand.setCaption(QStringLiteral("&Command"));
    ChkCommand.setToolTipText(
        QStringLiteral("Enter a command to execute instead of a shortcut (Command Prompt)"));

    cmdReset.Move(120, 3330, 1215, 375);
    cmdReset.setCaption(QStringLiteral("&Reset"));
    cmdEditOK.Move(5175, 3330, 1215, 375);
    cmdEditOK.setCaption(QStringLiteral("&OK"));
    cmdEditOK.setDefault(true);
    cmdEditCancel.Move(6495, 3330, 1215, 375);
    cmdEditCancel.setCaption(QStringLiteral("&Cancel"));
}

void frmEditLink::wireEvents()
{
    events.Load = [this] { Form_Load(); };
    events.Activate = [this] { Form_Activate(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    ChkCommand.events.Click = [this] { ChkCommand_Click(); };
    cmdEditOK.events.Click = [this] { cmdEditOK_Click(); };
    cmdEditCancel.events.Click = [this] { cmdEditCancel_Click(); };
    cmdReset.events.Click = [this] { cmdReset_Click(); };
    CmdBrowse.events.Click = [this] { CmdBrowse_Click(); };
    cmdChooseFileIcon.events.Click = [this] { cmdChooseFileIcon_Click(); };
    PicLinkColor.events.Click = [this] { PicLinkColor_Click(); };
    Label5.events.Click = [this] { Label5_Click(); };
    Label6.events.Click = [this] { Label6_Click(); };
    // Focusing any of these four boxes selects all of its text, so typing replaces it; txtTags and
    // txtSize keep their caret instead.
    for (forms::TextBox *box : {&txtLabel, &txtPath, &txtIcon, &txtParam})
        box->events.GotFocus = [box] { selectAll(*box); };
}

void frmEditLink::selectAll(forms::TextBox &box)
{
    box.setSelStart(0);
    // The selection length is the text's length in UTF-16 code units.
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void frmEditLink::Form_Load()
{
    ui::SetOnTop(this, true, false, false);
}

void frmEditLink::Form_Activate()
{
    // In tags mode focus goes only to the tags box; if that box is disabled, focus stays where it
    // is and does not fall back to the label box.
    if (FocusOnTags) {
        if (txtTags.Enabled()) txtTags.SetFocus();
    } else if (txtLabel.Enabled()) {
        txtLabel.SetFocus();
    }
}

void frmEditLink::Form_KeyDown(int &KeyCode, int)
{
    // Escape behaves exactly like the Cancel button.
    if (KeyCode == forms::vk::Escape) cmdEditCancel_Click();
}

void frmEditLink::ChkCommand_Click()
{
    const bool command = ChkCommand.Value() == forms::vbChecked;
    if (command) {
        // Checking Command overwrites the label text and clears the target; unchecking restores
        // only Label3, not these two boxes.
        txtLabel.setText(QStringLiteral("Command"));
        txtPath.setText(QString());
        Label3.setCaption(QStringLiteral("Command:"));
        Label3.setFontBold(true);
        Label3.setBackStyle(forms::vbOpaque);
        // Focus moves to the box where the command line is typed.
        txtParam.SetFocus();
    } else {
        Label3.setCaption(QStringLiteral("Parameters:"));
        Label3.setFontBold(false);
        // Controls only meaningful for a file target are disabled while Command is checked and
        // re-enabled when it is unchecked.
        Label3.setBackStyle(forms::vbTransparent);
    }
    // The icon box stays open: a command may show any file's icon.
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             &txtPath, &Label2, &Label4, &CmdBrowse, &cmdChooseFileIcon})
        c->setEnabled(!command);
}

bool frmEditLink::applySingleFields(int Index)
{
    Shortcuts &s = m_shortcuts;
    // There is nothing to apply for an index that no longer exists; returning true lets OK carry
    // on and close the dialog.
    if (!s.exists(Index)) return true;
    // A command shortcut needs its command line. The dialog stays open so that the other
    // edits are not lost: the user types the command, unchecks "Command" or cancels.
    if (ChkCommand.Value() == forms::vbChecked && txtParam.Text().isEmpty()) {
        sys::MsgBox(QStringLiteral("Please enter the command line to run, or uncheck Command."),
                    sys::vbOKOnly | sys::vbExclamation, QStringLiteral("Shortcut Properties"));
        txtParam.SetFocus();
        return false;
    }
    auto r = m_ws.records().links.edit(Index);
    // A blank label or blank target keeps the stored value, while icon and parameters are always
    // written, so clearing those boxes clears the record's fields.
    if (!storage::trimBlanks(txtLabel.Text()).isEmpty()) r->Caption = txtLabel.Text();
    // A command shortcut, whose target box is empty, keeps its old target.
    if (!storage::trimBlanks(txtPath.Text()).isEmpty()) r->LinkPath = txtPath.Text();
    // The icon is stored trimmed; the parameters are stored exactly as typed.
    r->Icon = storage::trimBlanks(txtIcon.Text());
    r->LinkParam = txtParam.Text();
    return true;
}

void frmEditLink::applyStyle(int Index, bool single)
{
    Shortcuts &s = m_shortcuts;
    workspace::RecordList<LinkInfo> &links = m_ws.records().links;
    // The on-screen label control of the shortcut at Index.
    forms::Label &label = s.Link[Index];
    workspace::attempt([&] {
        // Only a colour other than its own: a shortcut keeps following its container's text
        // colour while that is the chosen one.
        const qint32 chosen = PicLinkColor.BackColor();
        if (s.ownTextColor(Index) == chosen) return;
        links.edit(Index)->Color = chosen;
        // A selected label shows the selection's colours; its own shows once it is unselected.
        if (!s.GetSelection(label)) label.setForeColor(chosen);
    });
    workspace::attempt([&] {
        const QString size = txtSize.Text();
        // A blank size box leaves the size unchanged. Otherwise the value is kept only if it is in
        // (0, 2048]: "12" stores 12.0f, while "0", "3000" or non-numeric text are ignored without
        // a message.
        if (storage::trimBlanks(size).isEmpty()) return;
        const std::optional<double> points = storage::parseNumber(size);
        if (points && *points > 0 && *points <= MaxFontSize)
            links.edit(Index)->Size = float(*points);
    });
    {
        auto r = links.edit(Index);
        if (single) {
            // The command flag is applied only in single mode. Checking it forces LinkType 2,
            // while unchecking it leaves LinkType as it was.
            r->Command = ChkCommand.Value() == forms::vbChecked ? 1 : 0;
            if (r->Command == 1) r->LinkType = 2;
        }
        // Confirm and bold apply to every selected shortcut in both single and multiple mode.
        r->Confirm = chkConfirm.Value() == forms::vbChecked;
        r->Bold = ChkBold.Value() == forms::vbChecked;
    }
    // The bold state is read back from the stored record once the edit handle r has left scope.
    label.setFontBold(links[Index].Bold);
    workspace::attempt([&] {
        // Runs last, once size and bold are stored, and only for a label that has a container.
        if (forms::Holder *holder = label.Container()) s.MoveLinkIcon(*holder, Index);
    });
}

void frmEditLink::cmdEditOK_Click()
{
    Shortcuts &s = m_shortcuts;
    // In single mode the fields go to CurrentLink, while the loop below walks SelectedLinks.
    const bool single = s.SelectedLinks.Count() == 1 && !FocusOnTags;
    // A refused validation returns with the dialog still open and nothing written, because the
    // single fields are applied before any tags or style.
    if (single && !applySingleFields(m_ws.state().CurrentLink)) return;
    const QString tags = storage::trimBlanks(txtTags.Text());
    // SelectedLinks is walked by 1-based position from last to first.
    for (int p = s.SelectedLinks.Count(); p >= 1; --p) {
        const int i = s.SelectedLinks.Item(p);
        if (!s.exists(i)) continue;
        // The same trimmed tags replace every selected shortcut's tags, so an empty box clears
        // them all.
        m_ws.records().links.edit(i)->Tags = tags;
        if (!FocusOnTags) applyStyle(i, single);
    }
    Unload();
}

void frmEditLink::cmdEditCancel_Click()
{
    Unload();
}

void frmEditLink::cmdReset_Click()
{
    // Any answer other than Yes leaves everything unchanged and keeps the dialog open.
    if (sys::MsgBox(QStringLiteral("Reset style to defualt values?"),
                    sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal) != sys::vbYes)
        return;
    // The reset acts on the selection directly, and the dialog closes without applying any of its
    // fields.
    m_shortcuts.ResetSelectedShortcutStyles();
    Unload();
}

QString frmEditLink::browse()
{
    const QString file = CommonDialog::ShowOpenFileDialog(this, QStringLiteral("Open"),
                                                          QStringLiteral("All Files (*.*)|*.*"),
                                                          MainModule::GetSpecialFolderPath(38));
    // The result is cut at its first NUL character; when there is none, indexOf gives -1 and
    // left(-1) returns the whole string.
    return file.left(file.indexOf(QChar(0)));
}

// A cancelled dialog leaves the box as it was.
void frmEditLink::CmdBrowse_Click()
{
    const QString file = browse();
    if (!file.isEmpty()) txtPath.setText(file);
}

void frmEditLink::cmdChooseFileIcon_Click()
{
    const QString file = browse();
    if (!file.isEmpty()) txtIcon.setText(file);
}

void frmEditLink::PicLinkColor_Click()
{
    const MainModule::ColorChoice choice = MainModule::ShowColor(this, PicLinkColor.BackColor());
    // The swatch takes the new colour only when choice.owner is set; otherwise it keeps its
    // current colour.
    if (choice.owner) PicLinkColor.setBackColor(choice.color);
}

void frmEditLink::Label5_Click()
{
    // Clicking the "Font Color:" caption opens the same colour dialog as the swatch.
    PicLinkColor_Click();
}

void frmEditLink::Label6_Click()
{
    // Any state other than checked, a grayed box included, becomes checked.
    ChkBold.setValue(ChkBold.Value() == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked);
}

} // namespace shortcuts
