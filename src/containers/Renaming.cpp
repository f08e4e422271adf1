#include "containers/Containers.h"

#include "app/frmMain.h"
#include "platform/forms/Events.h"

namespace containers {

void Containers::StartRename()
{
    const int i = m_state.CurrentContainer;
    if (!exists(i)) return;
    if (isShrunk(i)) picShrink_MouseDown(i, 1, 0, 1, 1);
    Group[i].ZOrder(0);
    forms::TextBox &box = groupName[i];
    box.setForeColor(lblName[i].ForeColor());
    box.setText(lblName[i].Caption());
    // Over the title row, wherever it lies.
    box.setTop(picShrink[i].Top() == TitleRowTop ? 50 : Group[i].Height() - 300);
    box.setVisible(true);
    box.SetFocus();
}

// The title follows every keystroke; there is no cancel.
void Containers::groupName_Change(int Index)
{
    if (exists(Index)) lblName[Index].setCaption(groupName[Index].Text());
}

// While the box has the focus, the workspace leaves the keys to it.
void Containers::groupName_GotFocus(int Index)
{
    m_main.NoteHasFocus = true;
    if (!exists(Index)) return;
    forms::TextBox &box = groupName[Index];
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// Hiding the box takes the focus away from it, and the loss of focus ends the rename.
void Containers::groupName_KeyDown(int Index, int &KeyCode, int Shift)
{
    if (KeyCode == forms::vk::Return && exists(Index)) groupName[Index].setVisible(false);
}

void Containers::groupName_LostFocus(int Index)
{
    m_main.NoteHasFocus = false;
    if (exists(Index)) groupName[Index].setVisible(false);
    m_main.SaveDesktop(true, false);
}

} // namespace containers
