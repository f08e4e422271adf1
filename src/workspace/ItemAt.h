#pragma once

namespace workspace {

enum class ItemKind { None, Container, Shortcut, Picture, Reminder, Background };

// An item of the workspace: its kind and its index among its owner's records (-1 for the
// background and for none).
struct ItemAt {
    ItemKind kind = ItemKind::None;
    int index = -1;
    bool operator==(const ItemAt &) const = default;
    bool is(ItemKind k) const { return kind == k; }
};

} // namespace workspace
