/*
 * Maps a workspace control to the item it belongs to, and a holder to the item whose surface it
 * is. Each test compares the control's identity against its owner's control arrays, so a control
 * with the same name and index elsewhere matches nothing. The tests run in a fixed order and the
 * first match wins.
 */
#include "app/Subsystems.h"

#include "app/frmMain.h"
#include "containers/Containers.h"
#include "items/Pictures.h"
#include "shortcuts/Shortcuts.h"

namespace app {

namespace {
// The control at its own index in the array: controls of other windows share the names.
template <typename T> bool isElement(const forms::ControlArray<T> &array, const forms::Control &ctl)
{
    // Both checks are needed: the index alone would accept a control with the same index from
    // another array.
    return array.exists(ctl.Index()) && &array[ctl.Index()] == &ctl;
}

bool isContainerPart(containers::Containers &c, const forms::Control &ctl)
{
    return isElement(c.bodies(), ctl) || isElement(c.innerAreas(), ctl) ||
           isElement(c.titles(), ctl) || isElement(c.notes(), ctl) ||
           isElement(c.renameBoxes(), ctl) || isElement(c.shrinkButtons(), ctl) ||
           isElement(c.shrunkFaces(), ctl) || isElement(c.foldButtons(), ctl) ||
           isElement(c.unfoldButtons(), ctl) || isElement(c.pinButtons(), ctl) ||
           isElement(c.notePinButtons(), ctl) || isElement(c.folderLinkOnButtons(), ctl) ||
           isElement(c.folderLinkOffButtons(), ctl);
}

// The shortcut whose icon box is icon `icon`: icons are numbered apart from the labels.
int shortcutOfIcon(const shortcuts::Shortcuts &s, int icon)
{
    // Scans every shortcut slot and counts only existing shortcuts; gives -1 when no shortcut
    // carries this icon number.
    for (int i = 0; i < s.links().size(); ++i)
        if (s.exists(i) && s.links()[i].IconIndex == icon) return i;
    return -1;
}
} // namespace

ItemAt Workspace::itemOf(const forms::Control &ctl)
{
    if (&ctl == &main().picBack) return {ItemKind::Background, -1};
    const int i = ctl.Index();
    if (isContainerPart(containers(), ctl)) return {ItemKind::Container, i};
    const shortcuts::Shortcuts &s = shortcuts();
    if (isElement(s.linkLabels(), ctl)) return {ItemKind::Shortcut, i};
    if (isElement(s.linkIcons(), ctl)) {
        // An icon numbered 3 that shortcut 7 holds gives {Shortcut, 7}; an icon that no shortcut
        // holds gives none, not a guess by index.
        const int link = shortcutOfIcon(s, i);
        return link >= 0 ? ItemAt{ItemKind::Shortcut, link} : ItemAt{};
    }
    const items::Pictures &p = pictures();
    if (isElement(p.picPlaceholder, ctl) || isElement(p.imgPicture, ctl) ||
        isElement(p.picTemp, ctl)) {
        // A picture control whose index has no record yet belongs to no item.
        if (i >= records().pictures.count()) return {};
        return {records().pictures[i].IsReminder ? ItemKind::Reminder : ItemKind::Picture, i};
    }
    return {};
}

bool Workspace::isShortcutLabel(const forms::Control *ctl)
{
    return ctl && isElement(shortcuts().linkLabels(), *ctl);
}

bool Workspace::isContainerBody(const forms::Control *ctl)
{
    return ctl && isElement(containers().bodies(), *ctl);
}

ItemAt Workspace::itemOf(const forms::Holder *holder)
{
    const forms::Control *ctl = holder ? holder->asControl() : nullptr;
    if (!ctl) return {};
    if (ctl == &main().picBack) return {ItemKind::Background, -1};
    // Only the inner area counts as a container's holder; its body or title gives none.
    if (isElement(containers().innerAreas(), *ctl)) return {ItemKind::Container, ctl->Index()};
    return {};
}

} // namespace app
