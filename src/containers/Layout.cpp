/*
 * Lays out each container's child controls from its record. SetObjectRelativeSize takes the sizes
 * of the title, buttons, border and note from innerLayout for the record's width and height, then
 * rounds the corners. PositionContainerTitle takes the tops of the title row from titleRow, which
 * depends on whether the row is flipped. SetColors gives the body a lightened back colour and
 * gives the title controls the fore colour passed in. setHiddenByTag stores the tag filter flag
 * and keeps the body's visibility in step with it.
 */
#include "containers/Containers.h"

#include "ui/WindowShape.h"
#include "workspace/Services.h"

namespace containers {

void Containers::setHiddenByTag(int g, bool hidden)
{
    // Both checks are needed, because the record is edited by index and an existing control does
    // not prove there is a record for it.
    if (!exists(g) || g >= m_records.count()) return;
    m_records.edit(g)->HiddenByTag = hidden;
    // Visibility is only touched when it disagrees with the flag: a body that is visible while now
    // hidden, or hidden while now shown.
    if (Group[g].Visible() == hidden) Group[g].setVisible(!hidden);
}

void Containers::SetObjectRelativeSize(int Index)
{
    if (!exists(Index)) return;
    const double W = m_records[Index].Width, H = m_records[Index].Height;
    const InnerLayout l = innerLayout(W, H);
    groupName[Index].setWidth(l.titleWidth);
    lblName[Index].setWidth(l.titleWidth);
    chkFold[Index].setLeft(l.foldLeft);
    chkUnfold[Index].setLeft(l.foldLeft);
    picPinNote[Index].setLeft(l.pinLeft);
    picPin[Index].setLeft(l.pinLeft);
    grpBorder[Index].setWidth(l.borderWidth);
    grpBorder[Index].setHeight(l.borderHeight);
    txtNote[Index].setWidth(l.noteWidth);
    txtNote[Index].setHeight(l.noteHeight);
    // Feed containers also lay out their feed-specific controls after the common ones.
    if (m_records[Index].IsRSS) m_ws.feeds().layoutFeedContainer(Index);
    // Runs last, once every child has its new size.
    roundCorners(Index);
}

void Containers::roundCorners(int Index)
{
    MakeControlRound(Group[Index], 12, 0, 3, 3);
    MakeControlRound(grpBorder[Index], 12, 2, 3, 3);
}

void Containers::PositionContainerTitle(bool Flip, int Index)
{
    if (!exists(Index)) return;
    // Only in the unflipped layout is the feed's last-update label placed, and it is placed before
    // the title row moves.
    if (!Flip && m_records[Index].IsRSS) m_ws.feeds().placeLastUpdate(Index, true);
    const TitleRow row = titleRow(Flip, m_records[Index].Height);
    txtNote[Index].setTop(row.noteTop);
    chkFold[Index].setTop(row.buttonsTop);
    groupName[Index].setTop(row.buttonsTop);
    lblName[Index].setTop(row.nameTop);
    for (auto *array : {&picPinNote, &picPin, &picCopy1, &picCopy2, &picShrink})
        (*array)[Index].setTop(row.buttonsTop);
}

void Containers::SetColors(int Index, qint32 containerForeColor)
{
    if (!exists(Index)) return;
    Group[Index].setBackColor(Lighten(m_records[Index].BackColor));
    for (auto *array : {&picPinNote, &picPin, &picShrink, &chkFold, &chkUnfold, &ShrinkIcon,
                        &picCopy1, &picCopy2})
        (*array)[Index].setBackColor(containerForeColor);
    groupName[Index].setBackColor(containerForeColor);
}

} // namespace containers
