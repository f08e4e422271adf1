/*
 * Lines up or resizes the selected containers to match the container the user chose, after a Yes
 * to a system-modal question. A container counts as selected while it exists, is visible and shows
 * its title in bold; the chosen one is unselected first. Each command turns the workspace's hide
 * timer off around the dialog and back on whatever the answer.
 */
#include "containers/Containers.h"

#include "platform/system/Services.h"
#include "workspace/Services.h"

namespace containers {

namespace {
bool answeredYes(const QString &text, const QString &caption)
{
    // True only when the box returns Yes.
    return sys::MsgBox(text, sys::vbYesNo | sys::vbQuestion | sys::vbSystemModal, caption) ==
           sys::vbYes;
}
} // namespace

bool Containers::isSelected(int Index) const
{
    // The bold title is the selection mark, which clearTitleMarks removes from every container.
    return exists(Index) && Group[Index].Visible() && lblName[Index].FontBold();
}

void Containers::mnuSetContainerLeft_Click()
{
    alignSelected(true, QStringLiteral("Align Left"));
}

void Containers::mnuSetContainerTop_Click()
{
    alignSelected(false, QStringLiteral("Align Top"));
}

// The value is copied as a number: a nested container takes it in its own parent.
void Containers::alignSelected(bool Left, const QString &Caption)
{
    m_window.EnableDisableTimerHide(false);
    const int chosen = m_state.CurrentContainer;
    if (answeredYes(QStringLiteral("Align the selected container(s) with the chosen container?"),
                    Caption) &&
        exists(chosen)) {
        // The chosen one would otherwise align with itself.
        UnselectGroup(chosen);
        const double value = Left ? m_records[chosen].Left : m_records[chosen].Top;
        // UBound is inclusive. Deleted or hidden slots fail isSelected and are skipped.
        for (int i = 0; i <= Group.UBound(); ++i) {
            if (!isSelected(i)) continue;
            if (Left) {
                auto r = m_records.edit(i);
                r->Left = value;
                // The Old value keeps a whole-number copy of the new position.
                r->OldLeft = roundLong(value);
            } else {
                auto r = m_records.edit(i);
                r->Top = value;
                r->OldTop = roundLong(value);
            }
        }
    }
    m_window.EnableDisableTimerHide(true);
}

void Containers::mnuSetContainerSize_Click()
{
    m_window.EnableDisableTimerHide(false);
    const int chosen = m_state.CurrentContainer;
    if (answeredYes(
            QStringLiteral("Resize the selected container(s) to match the chosen container size?"),
            QString()) &&
        exists(chosen)) {
        UnselectGroup(chosen);
        // A folded chosen container is measured open.
        const bool refold = isFolded(chosen);
        // Unfolded first so that its Width and Height are read while open, then folded again at
        // the end.
        if (refold) chkUnfold_MouseDown(chosen, 1, 0, 1, 1);
        const double width = m_records[chosen].Width, height = m_records[chosen].Height;
        const qint32 oldWidth = m_records[chosen].OldWidth;
        const qint32 oldHeight = m_records[chosen].OldHeight;
        for (int i = 0; i <= Group.UBound(); ++i) {
            if (!isSelected(i)) continue;
            const ContainerInfo &g = m_records[i];
            // Shrunk containers keep their geometry but still take the chosen container's Old size
            // below.
            if (isShrunk(i)) {
                // The face stays; the next expand opens at the new size.
            } else if (isFolded(i)) {
                // A folded container keeps its own height and takes only the width.
                setBodyGeometry(i, g.Left, g.Top, width, g.Height);
                SetObjectRelativeSize(i);
                // Opened and folded again, so that it rests folded at the new width.
                chkUnfold_MouseDown(i, 1, 0, 1, 1);
                chkFold_MouseDown(i, 1, 0, 1, 1);
            } else {
                setBodyGeometry(i, g.Left, g.Top, width, height);
                SetObjectRelativeSize(i);
            }
            // Every selected container, shrunk ones too, takes the chosen container's Old size.
            auto e = m_records.edit(i);
            e->OldHeight = oldHeight;
            e->OldWidth = oldWidth;
        }
        if (refold) chkFold_MouseDown(chosen, 1, 0, 1, 1);
    }
    m_window.EnableDisableTimerHide(true);
}

} // namespace containers
