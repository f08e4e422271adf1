#include "app/Interaction.h"

#include "app/Subsystems.h"
#include "containers/Containers.h"
#include "core/containers/ContainerGeometry.h"
#include "items/Pictures.h"
#include "shortcuts/Shortcuts.h"

namespace app {

using workspace::ItemKind;

void Interaction::chooseLink(int link)
{
    m_gesture.PressedLink = link;
}

void Interaction::chooseContainer()
{
    m_gesture.MenuForContainer = true;
}

void Interaction::leaveBackground()
{
    m_gesture.LastClickOnBackground = false;
}

void Interaction::anchorAt(double x, double y)
{
    m_gesture.DragAnchorX = containers::roundLong(x);
    m_gesture.DragAnchorY = containers::roundLong(y);
}

void Interaction::pressed(const forms::Control &ctl, int button, double x, double y)
{
    const workspace::ItemAt item = m_ws.itemOf(ctl);
    switch (item.kind) {
    case ItemKind::Background:
        m_gesture.LastClickOnBackground = true;
        return;
    case ItemKind::Shortcut:
        if (!m_ws.shortcuts().exists(item.index)) return;
        if (!m_ws.isShortcutLabel(&ctl)) {
            pressedShortcutIcon(ctl, item.index, x, y);
            return;
        }
        m_gesture.MenuForContainer = false;
        m_gesture.PressedLink = item.index;
        anchorAt(x, y);
        return;
    case ItemKind::Container:
        pressedContainer(ctl, item.index, button, x, y);
        return;
    case ItemKind::Picture:
    case ItemKind::Reminder: {
        const items::Pictures &p = m_ws.pictures();
        if (!p.exists(item.index)) return;
        // A picture moves by its image, a reminder by its face; a locked picture stays.
        if (&ctl == &p.imgPicture[item.index] && button == forms::vbLeftButton) anchorAt(x, y);
        if (&ctl == &p.picTemp[item.index] && item.kind == ItemKind::Reminder &&
            button != forms::vbRightButton)
            anchorAt(x, y);
        return;
    }
    case ItemKind::None:
        return;
    }
}

// The title and the shrunk face take hold of the container: the menus act on it and a move
// drags it. The inner area is where new items go; its right button opens the container menu.
// The buttons that open, unfold or pin it tell of themselves: commands press them too.
void Interaction::pressedContainer(const forms::Control &ctl, int k, int button, double x, double y)
{
    containers::Containers &c = m_ws.containers();
    if (!c.exists(k)) return;
    constexpr int right = forms::vbRightButton;
    if (&ctl == &c.titles()[k]) {
        m_gesture.MenuForContainer = true;
        m_gesture.LastClickOnBackground = false;
        if (button != right) anchorAt(x, y);
    } else if (&ctl == &c.shrunkFaces()[k]) {
        m_gesture.MenuForContainer = true;
        anchorAt(x, y);
        if (button == right) m_gesture.LastClickOnBackground = false;
    } else if (&ctl == &c.innerAreas()[k]) {
        // A feed container's inner area belongs to its headline list.
        if (m_ws.records().containers[k].IsRSS) return;
        m_gesture.LastClickOnBackground = false;
        if (button == right) m_gesture.MenuForContainer = true;
    }
}

// The drop places the label at the pointer less the grab point: the point pressed in the icon,
// measured from the label, so that the icon lands under the pointer.
void Interaction::pressedShortcutIcon(const forms::Control &icon, int link, double x, double y)
{
    const forms::Label &label = m_ws.shortcuts().linkLabels()[link];
    anchorAt(x + icon.Left() - label.Left(), y + icon.Top() - label.Top());
}

void Interaction::movedLabel(int link, int button, double x, double y)
{
    if (button != forms::vbLeftButton || !m_ws.shortcuts().exists(link)) return;
    if (x == m_gesture.DragAnchorX && y == m_gesture.DragAnchorY) return;
    m_gesture.PressedLink = -1;
}

} // namespace app
