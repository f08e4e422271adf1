#include "containers/Containers.h"
#include "platform/forms/LightLayer.h"
#include "workspace/Services.h"

namespace containers {

// Every loaded slot, hidden and deleted ones included, so that a container shown later
// shows the new colours too.
void Containers::ApplyDisplayProperties(bool recolourContainers)
{
    const qint32 back = m_state.ContainerFor, text = m_state.ContainerLabel;
    const forms::LightLayer::Batch oneRepaint;
    for (int i = 0; i <= Group.UBound(); ++i) {
        if (!Group.exists(i)) continue;
        if (recolourContainers) {
            workspace::attempt([&] {
                setColors(i, back, text);
                for (auto *array : {&picPinNote, &picPin, &picShrink, &chkFold, &chkUnfold})
                    if (array->exists(i)) (*array)[i].setBackColor(back);
                if (groupName.exists(i)) groupName[i].setBackColor(back);
                for (auto *array : {&ShrinkIcon, &picCopy1, &picCopy2})
                    if (array->exists(i)) (*array)[i].setBackColor(back);
            });
            // The face is drawn again on its new colour; a feed container's face the feeds
            // renew from its site.
            workspace::attempt([&] {
                if (i >= m_records.count() || m_records[i].Icon.isEmpty() || m_records[i].IsRSS)
                    return;
                QString icon = m_records[i].Icon;
                AddShrinkIcon(icon, i);
            });
            workspace::attempt([&] { Group[i].setBackColor(Lighten(back)); });
        }
        workspace::attempt([&] {
            if (!txtNote.exists(i)) return;
            txtNote[i].setBackColor(m_state.NoteBackColor);
            txtNote[i].setForeColor(m_state.NoteForeColor);
        });
    }
}

} // namespace containers
