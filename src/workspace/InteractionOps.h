#pragma once

#include "core/workspace/PointerGesture.h"

namespace workspace {

// What the subsystems ask of the one owner of pointer interaction. It takes every press, drag,
// drop and release on the workspace's items, keeps the gesture they make and hands each to the
// item's owner. A subsystem reads the gesture; it tells the owner only what a command did in
// place of a press.
class InteractionOps {
public:
    virtual const PointerGesture &gesture() const = 0;

    // A shortcut chosen without a press on it (the quick search's match, an item of the
    // container menu) is the one the next release launches.
    virtual void chooseLink(int link) = 0;
    // A container made by a command is the one the context menu and Edit/Delete/Select act on.
    virtual void chooseContainer() = 0;
    // A container opened, unfolded or pinned by a press on its buttons or by a command in place
    // of one: Select All takes its shortcuts, no longer the surface's.
    virtual void leaveBackground() = 0;

protected:
    InteractionOps() = default;
    ~InteractionOps() = default;
    InteractionOps(const InteractionOps &) = delete;
    InteractionOps &operator=(const InteractionOps &) = delete;
};

} // namespace workspace
