#include "containers/Containers.h"

#include "workspace/Services.h"

namespace containers {

// On the workspace a selected container also shows the selection colour around it; a nested
// one only gets its bold title.
void Containers::SelectGroup(int i)
{
    if (!exists(i)) return;
    GroupsSelected = true;
    if (onWorkspace(i)) Group[i].setBackColor(m_state.SurfaceForeColor);
    lblName[i].setFontBold(true);
}

void Containers::UnselectGroup(int i)
{
    if (!exists(i)) return;
    if (onWorkspace(i)) Group[i].setBackColor(Lighten(m_records[i].BackColor));
    lblName[i].setFontBold(false);
}

// Hidden containers (detached, deleted, filtered by tag) keep a bold title.
bool Containers::UnselectAllGroups()
{
    bool any = false;
    for (int i = 0; i <= Group.UBound(); ++i) {
        if (!exists(i) || !Group[i].Visible() || !lblName[i].FontBold()) continue;
        UnselectGroup(i);
        any = true;
    }
    return any;
}

void Containers::UnselectGroupsWithToolbar()
{
    if (!GroupsSelected) return;
    UnselectAllGroups();
    GroupsSelected = false;
    for (int i = 0; i <= Group.UBound(); ++i)
        if (exists(i) && Group[i].Visible()) lblName[i].setFontBold(false);
}

} // namespace containers
