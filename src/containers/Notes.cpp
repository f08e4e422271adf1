/*
 * Handles the note of each container. The pin buttons open the note (picPinNote) and close it
 * (picPin), and NoteShown records which of the two states the note is in. New notes from the menu,
 * the clipboard or a file each create a container and take the last index as the new one. Each
 * then ends any rename, keeps the container in view and opens its note. Focus changes tell the
 * window whether a note has the keys, and losing the focus marks the workspace changed.
 */
#include "containers/Containers.h"

#include "core/containers/NoteFile.h"
#include "core/ui/FileText.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"

using workspace::Option;

namespace containers {

void Containers::picPinNote_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    // Only a left press on an existing container opens the note.
    if (Button != forms::vbLeftButton || !exists(Index)) return;
    m_ws.interaction().leaveBackground();
    if (!chkFold[Index].Visible()) {
        // A folded container opens first; a shrunk one cannot, and its note stays closed.
        if (!m_records[Index].Folded) return;
        // A simulated unfold click. If the fold button is still hidden afterwards, the container
        // did not open and the note is left closed.
        chkUnfold_MouseDown(Index, 1, 0, 1, 1);
        if (!chkFold[Index].Visible()) return;
    }
    forms::TextBox &note = txtNote[Index];
    // NoteShown is read by ShowNoteButtons and FocusContainerNote, so it must be set along with
    // the button swap below.
    m_records.edit(Index)->NoteShown = true;
    note.ZOrder(0);
    note.SetFocus();
    picPin[Index].setVisible(true);
    picPinNote[Index].setVisible(false);
}

void Containers::picPin_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    if (Button != forms::vbLeftButton || !exists(Index)) return;
    // The question is asked only when note buttons are hidden, since closing the note then leaves
    // no button to open it again.
    if (m_ws.options().value(Option::HideNote)) {
        // The hide timer is paused while the modal question is open and re-armed whatever the
        // answer.
        m_window.EnableDisableTimerHide(false);
        const int answer = sys::MsgBox(
            QStringLiteral("You have selected to hide note buttons. Are you sure you "
                           "want to hide the selected container note?"),
            sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal, QStringLiteral("Quillfern"));
        m_window.EnableDisableTimerHide(true);
        if (answer != sys::vbYes) return;
    }
    m_records.edit(Index)->NoteShown = false;
    picPin[Index].setVisible(false);
    // The open button comes back only when the hide-note option is off.
    picPinNote[Index].setVisible(!m_ws.options().value(Option::HideNote));
}

void Containers::ShowNoteButtons(bool Visible)
{
    // Open notes keep their close button.
    for (int i = 0; i <= Group.UBound(); ++i)
        if (exists(i) && !m_records[i].IsRSS && !m_records[i].NoteShown)
            picPinNote[i].setVisible(Visible);
}

void Containers::mnuHideNote_Click()
{
    m_ws.options().toggle(Option::HideNote);
    // The buttons show when the option is now off, so toggling and showing stay consistent.
    ShowNoteButtons(!m_ws.options().value(Option::HideNote));
    m_ws.changes().changed();
}

// Wholly inside the workspace where it is large enough for that, else from its top left corner
// on.
void Containers::keepNewNoteInView(int Index)
{
    // For example, with a surface 10000 wide, a container 3000 wide at left 8000 is moved to 10000
    // − 3000 − 100 = 6900. If that goes below 0, it is set to 100.
    if (!exists(Index) || !onWorkspace(Index)) return;
    const ContainerInfo &g = m_records[Index];
    const forms::PictureBox &surface = m_window.surfaceBox();
    double left = g.Left, top = g.Top;
    if (left + g.Width > surface.Width()) left = surface.Width() - g.Width - 100;
    if (top + g.Height > surface.Height()) top = surface.Height() - g.Height - 100;
    if (left < 0) left = 100;
    if (top < 0) top = 0;
    // Nothing is placed or stored when neither coordinate changed.
    if (left == g.Left && top == g.Top) return;
    placeContainer(Index, left, top);
    StoreGroupGeometry(Index);
}

void Containers::mnuNewNote_Click()
{
    mnuNew_Click();
    // The container just made by mnuNew_Click is taken to be the last one counted.
    const int n = m_ws.records().ContainerCount - 1;
    // Any rename box open on the new container is closed before the note takes the focus.
    EndRename(n);
    keepNewNoteInView(n);
    picPinNote_MouseDown(n, 1, 0, 1, 1);
    // The exists check covers the case where no container was made.
    if (exists(n)) setName(n, QStringLiteral("Note"));
    m_ws.changes().changed();
}

void Containers::PasteTextFromClipboard(const QString &str, const QString &sbj)
{
    mnuNew_Click();
    const int n = m_ws.records().ContainerCount - 1;
    EndRename(n);
    keepNewNoteInView(n);
    picPinNote_MouseDown(n, 1, 0, 1, 1);
    // Without a container there is no note to fill.
    if (!exists(n)) return;
    setNoteText(n, str);
    setName(n, sbj);
}

void Containers::NewNoteFromFile(const QString &Path)
{
    // Read first: a file that cannot be read makes no empty container.
    const std::optional<NoteFileText> file = readNoteFile(Path);
    if (!file) {
        sys::MsgBox(QStringLiteral("Can't read: ") + Path,
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
        return;
    }
    // The container is created only after the file has been read.
    NewGroup(-1);
    AddDefaultShrinkIcon();
    const int n = m_ws.records().ContainerCount - 1;
    if (!exists(n)) return;
    keepNewNoteInView(n);
    forms::TextBox &note = txtNote[n];
    setNoteText(n, file->text);
    setName(n, GetFileName(Path));
    // The note is opened directly here rather than through picPinNote_MouseDown, so the pin
    // buttons are swapped by hand below.
    m_records.edit(n)->NoteShown = true;
    note.ZOrder(0);
    picPin[n].setVisible(true);
    picPinNote[n].setVisible(false);
    // Sizes the children once the text and name are set, because NewGroup gave none of them a
    // layout.
    SetObjectRelativeSize(n);
    // capped comes from readNoteFile and means only the beginning of the file was loaded.
    if (file->capped)
        sys::MsgBox(QStringLiteral("The file is larger than 1 MB: the note holds its beginning."),
                    sys::vbOKOnly | sys::vbInformation);
}

void Containers::SelectNoteText(int Index)
{
    if (!exists(Index)) return;
    forms::TextBox &note = txtNote[Index];
    note.setSelStart(0);
    // Selects the whole text, from position 0 for its full length.
    note.setSelLength(static_cast<int>(note.Text().size()));
}

void Containers::txtNote_GotFocus(int Index)
{
    m_state.CurrentContainer = Index;
    // While a note has the focus, the workspace leaves the keys to it.
    m_window.setNoteHasFocus(true);
}

// Every note edit reaches the files as soon as the note loses the focus.
void Containers::txtNote_LostFocus(int Index)
{
    m_window.setNoteHasFocus(false);
    m_ws.changes().changed();
}

void Containers::txtNote_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    // Pressing inside a note brings its container to the front.
    if (exists(Index)) Group[Index].ZOrder(0);
}

void Containers::txtNote_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    m_window.ArmShowTimer(Button);
    // Moving over a note that lies outside the expanded container shrinks that container back.
    if (IsOutsideExpandedContainer(Index)) ShrinkBackContainer();
}

} // namespace containers
