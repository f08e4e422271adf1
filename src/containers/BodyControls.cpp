/*
 * Keeps each container's record and its controls in step: the setters write only to m_records, and
 * showRecord copies a record onto its controls. Each setter ignores an index whose Group slot is
 * gone or that lies past the record count. Parent links change through setParentContainer, which
 * refuses cycles. holderOf turns a parent index into the control a body sits in, with -1 meaning
 * the workspace surface.
 */
#include "containers/Containers.h"

#include "storage/ValueForms.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

namespace containers {

void Containers::setName(int g, const QString &name)
{
    if (Group.exists(g) && g < m_records.count()) m_records.edit(g)->Name = name;
}

void Containers::setColors(int g, qint32 back, qint32 fore)
{
    if (!Group.exists(g) || g >= m_records.count()) return;
    auto r = m_records.edit(g);
    r->BackColor = back;
    r->ForeColor = fore;
}

void Containers::setNoteText(int g, const QString &text)
{
    if (Group.exists(g) && g < m_records.count()) m_records.edit(g)->Note = text;
}

void Containers::setBodyGeometry(int g, double left, double top, double width, double height)
{
    if (!Group.exists(g) || g >= m_records.count()) return;
    auto r = m_records.edit(g);
    r->Left = left;
    r->Top = top;
    r->Width = width;
    r->Height = height;
}

void Containers::placeContainer(int g, double x, double y)
{
    if (!Group.exists(g) || g >= m_records.count()) return;
    auto r = m_records.edit(g);
    r->Left = x;
    r->Top = y;
}

// Only what differs is set: a move or a colour costs a repaint, and a command over the whole
// workspace changes hundreds of records at once.
void Containers::showRecord(int Index)
{
    // All four control arrays must hold the slot; if any one is missing, the whole record is
    // skipped.
    if (Index >= m_records.count() || !Group.exists(Index) || !grpBorder.exists(Index) ||
        !lblName.exists(Index) || !txtNote.exists(Index))
        return;
    const ContainerInfo &r = m_records[Index];
    forms::PictureBox &g = Group[Index];
    // Into the holder first: its Left and Top are the record's in the new holder.
    forms::Holder &holder = holderOf(r.ParentIndex);
    if (g.Container() != &holder) g.setContainer(holder);
    // Compared exactly, so any difference triggers one move that sets all four values at once.
    if (g.Left() != r.Left || g.Top() != r.Top || g.Width() != r.Width || g.Height() != r.Height)
        g.Move(r.Left, r.Top, r.Width, r.Height);
    forms::Label &title = lblName[Index];
    if (title.Caption() != r.Name) title.setCaption(r.Name);
    forms::PictureBox &inner = grpBorder[Index];
    if (inner.BackColor() != r.BackColor) inner.setBackColor(r.BackColor);
    if (inner.ForeColor() != r.ForeColor) inner.setForeColor(r.ForeColor);
    if (title.ForeColor() != r.ForeColor) title.setForeColor(r.ForeColor);
    // The box being typed in keeps its text, because m_noteTaken holds its index only while
    // txtNote_Change writes the record.
    if (m_noteTaken != Index && txtNote[Index].Text() != r.Note) txtNote[Index].setText(r.Note);
    if (txtNote[Index].Visible() != r.NoteShown) txtNote[Index].setVisible(r.NoteShown);
    // The title shows exactly when the container is not shrunk, and it is touched only on a
    // mismatch.
    if (title.Visible() == r.Shrunk) title.setVisible(!r.Shrunk);
    if (chkUnfold.exists(Index) && chkUnfold[Index].Visible() != r.Folded)
        chkUnfold[Index].setVisible(r.Folded);
}

void Containers::txtNote_Change(int Index)
{
    if (!txtNote.exists(Index) || Index >= m_records.count()) return;
    // The previous value is restored, not cleared, so a nested change keeps the outer index.
    const int before = m_noteTaken;
    m_noteTaken = Index;
    m_records.edit(Index)->Note = txtNote[Index].Text();
    m_noteTaken = before;
}

void Containers::moveContainerInto(int g, forms::Holder &holder)
{
    // The surface maps to parent -1, and a holder that is not a container's is ignored.
    if (&holder == &m_window.surface()) return setParentContainer(g, -1);
    const workspace::ItemAt around = m_ws.itemOf(&holder);
    if (around.is(workspace::ItemKind::Container)) setParentContainer(g, around.index);
}

void Containers::setParentContainer(int g, int parent)
{
    if (!Group.exists(g) || g >= m_records.count()) return;
    // A parent must have both an inner area and a record; -1 always passes.
    if (parent != -1 && (!grpBorder.exists(parent) || parent >= m_records.count())) return;
    // Never into itself or a container it holds.
    for (int q = parent, steps = 0; q != -1 && steps < m_records.count(); ++steps) {
        if (q == g) return;
        q = m_records[q].ParentIndex;
    }
    m_records.edit(g)->ParentIndex = static_cast<qint16>(parent);
}

forms::Holder &Containers::holderOf(int parent)
{
    // A parent without an inner area falls back to the surface.
    if (parent >= 0 && grpBorder.exists(parent)) return grpBorder[parent];
    return m_window.surface();
}

forms::Holder &Containers::innerArea(int g)
{
    return grpBorder[g];
}

void Containers::printLinksAsText(int g)
{
    if (grpBorder.exists(g)) m_ws.shortcuts().PaintLinksAsText(grpBorder[g]);
}

void Containers::endLinksAsText(int g)
{
    if (grpBorder.exists(g)) m_ws.shortcuts().EndLinksAsText(grpBorder[g]);
}

void Containers::flashBody(int g, qint32 colour)
{
    if (exists(g)) Group[g].setBackColor(colour);
}

void Containers::restoreBodyColor(int g)
{
    // Undoes flashBody with the lightened record colour, not the raw one.
    if (exists(g)) Group[g].setBackColor(Lighten(m_records[g].BackColor));
}

void Containers::resetBodyPointer(int g)
{
    Group[g].setMousePointer(forms::vbDefault);
}

void Containers::appendToNote(int g, const QString &text)
{
    if (!exists(g)) return;
    // Line breaks at the ends are trimmed first, and one blank line then separates the old text
    // from the new; an empty note gets no separator.
    QString joined = storage::TrimLineBreaks(m_records[g].Note);
    if (!joined.isEmpty()) joined += QStringLiteral("\r\n\r\n");
    setNoteText(g, joined + text);
    // Then runs the pin-note button's mouse-down handler for this container.
    picPinNote_MouseDown(g, 1, 0, 1, 1);
}

void Containers::matchFaceToInnerArea(int g)
{
    ShrinkIcon[g].setBackColor(m_records[g].BackColor);
}

void Containers::clearTitleMarks()
{
    // Bold titles mark selection, as isSelected reads it, so this unselects every container.
    for (int i = 0; i <= lblName.UBound(); ++i)
        if (lblName.exists(i)) lblName[i].setFontBold(false);
}

} // namespace containers
