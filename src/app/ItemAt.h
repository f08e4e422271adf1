#pragma once

namespace forms {
class Control;
class Holder;
} // namespace forms

namespace app {

class Workspace;

enum class ItemKind { None, Container, Shortcut, Picture, Reminder, Background };

// An item of the workspace: its kind and its index among its owner's records (-1 for the
// background and for none).
struct ItemAt {
    ItemKind kind = ItemKind::None;
    int index = -1;
    bool operator==(const ItemAt &) const = default;
    bool is(ItemKind k) const { return kind == k; }
};

// The item a control is part of: a container's body, inner area, title, note or buttons; a
// shortcut's label or icon; a picture's or reminder's frame, image or face; the workspace
// surface itself. Controls of detached windows and of dialogs belong to none.
ItemAt itemOf(Workspace &ws, const forms::Control &ctl);
// The item whose surface a holder is, that items are placed in: a container's inner area, or
// the workspace surface (background). None for anything else, a form or nullptr.
ItemAt itemOf(Workspace &ws, const forms::Holder *holder);
// The part that stands for the whole item where a drag needs it: a shortcut's label (not its
// icon box), a container's body (not its inner area or title).
bool isShortcutLabel(Workspace &ws, const forms::Control *ctl);
bool isContainerBody(Workspace &ws, const forms::Control *ctl);

} // namespace app
