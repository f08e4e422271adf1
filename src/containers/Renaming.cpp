#include "containers/Containers.h"

#include "platform/forms/Events.h"
#include "workspace/Services.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace containers {

namespace {
// Sees every press of the program while it is installed.
class PressWatch : public QObject {
public:
    explicit PressWatch(std::function<void(QWidget *)> pressed) : m_pressed(std::move(pressed)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            if (auto *widget = qobject_cast<QWidget *>(watched)) m_pressed(widget);
        return false;
    }

private:
    std::function<void(QWidget *)> m_pressed;
};
} // namespace

void Containers::StartRename()
{
    const int i = m_state.CurrentContainer;
    if (!exists(i)) return;
    if (isShrunk(i)) picShrink_MouseDown(i, 1, 0, 1, 1);
    Group[i].ZOrder(0);
    forms::TextBox &box = groupName[i];
    box.setForeColor(m_records[i].ForeColor);
    box.setText(m_records[i].Name);
    // Over the title row, wherever it lies.
    box.setTop(picShrink[i].Top() == TitleRowTop ? 50 : m_records[i].Height - 300);
    box.setVisible(true);
    box.SetFocus();
    // After the focus moved: a box that lost it has ended its own rename by now.
    watchPressesWhileRenaming(i);
}

// The title follows every keystroke; there is no cancel.
void Containers::groupName_Change(int Index)
{
    if (exists(Index)) setName(Index, groupName[Index].Text());
}

// While the box has the focus, the workspace leaves the keys to it.
void Containers::groupName_GotFocus(int Index)
{
    m_window.setNoteHasFocus(true);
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
    m_window.setNoteHasFocus(false);
    stopWatchingPresses();
    if (exists(Index)) groupName[Index].setVisible(false);
    m_ws.changes().changed();
}

// Ends an open rename: a box with the keys by its loss of focus, which saves. A box opened
// while the workspace window was not the active one never had the keys and will see no loss of
// focus; it is closed here, and the caller saves.
void Containers::EndRename(int Index)
{
    if (!exists(Index) || !groupName[Index].Visible()) return;
    QWidget *box = groupName[Index].widget();
    if (box && box->hasFocus()) {
        box->clearFocus();
        return;
    }
    stopWatchingPresses();
    groupName[Index].setVisible(false);
}

void Containers::watchPressesWhileRenaming(int Index)
{
    stopWatchingPresses();
    if (!exists(Index) || !groupName[Index].Visible()) return;
    m_renaming = Index;
    if (!m_renameWatch)
        m_renameWatch = new PressWatch([this](QWidget *pressed) { endRenameOnPress(pressed); });
    qApp->installEventFilter(m_renameWatch);
}

void Containers::stopWatchingPresses()
{
    m_renaming = -1;
    if (m_renameWatch) qApp->removeEventFilter(m_renameWatch);
}

// Only a box that has the keyboard is ended: the focus leaves it for no other control, so the
// workspace has the keys again, and its loss of focus ends the rename.
void Containers::endRenameOnPress(QWidget *pressed)
{
    const int i = m_renaming;
    if (!exists(i) || !groupName[i].Visible()) {
        stopWatchingPresses();
        return;
    }
    QWidget *box = groupName[i].widget();
    if (!box || !box->hasFocus() || pressed == box || box->isAncestorOf(pressed)) return;
    // The box's own context menu, or any other popup, is no place outside it.
    if (pressed->window()->windowType() == Qt::Popup) return;
    stopWatchingPresses();
    box->clearFocus();
}

} // namespace containers
