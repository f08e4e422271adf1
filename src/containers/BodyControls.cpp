#include "containers/Containers.h"

#include "app/Workspace.h"
#include "storage/ValueForms.h"

namespace containers {

void Containers::placeContainer(int g, double x, double y)
{
    if (Group.exists(g)) Group[g].Move(x, y);
}

void Containers::moveContainerInto(int g, forms::Holder &holder)
{
    if (Group.exists(g)) Group[g].setContainer(holder);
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
    if (exists(g)) Group[g].setBackColor(Lighten(grpBorder[g].BackColor()));
}

void Containers::resetBodyPointer(int g)
{
    Group[g].setMousePointer(forms::vbDefault);
}

void Containers::appendToNote(int g, const QString &text)
{
    forms::TextBox &note = txtNote[g];
    QString joined = storage::TrimLineBreaks(note.Text());
    if (!joined.isEmpty()) joined += QStringLiteral("\r\n\r\n");
    note.setText(joined + text);
    picPinNote_MouseDown(g, 1, 0, 1, 1);
}

void Containers::matchFaceToInnerArea(int g)
{
    ShrinkIcon[g].setBackColor(grpBorder[g].BackColor());
}

void Containers::clearTitleMarks()
{
    for (int i = 0; i <= lblName.UBound(); ++i)
        if (lblName.exists(i)) lblName[i].setFontBold(false);
}

} // namespace containers
