#pragma once

#include "core/workspace/PointerGesture.h"
#include "workspace/InteractionOps.h"

#include <type_traits>

namespace forms {
class Control;
} // namespace forms

struct TestAccess;

namespace app {

class Workspace;

// A press, move or release handler of an owner of items; as a parameter it leaves Owner to be
// found from the owner passed beside it.
template <class Owner>
using PointerHandler = std::type_identity_t<void (Owner::*)(int, int, int, double, double)>;

// The one owner of pointer interaction on the workspace. Every press, move, release,
// double-click, drag and drop on an item (a shortcut's label or icon, a container's parts, a
// picture or a reminder, the surface) comes here: it finds the item the control is part of, keeps
// the gesture the press begins and hands the event to the owner of the item by its named
// operation. No subsystem wires another's pointer events, and none writes the gesture.
class Interaction final : public workspace::InteractionOps {
public:
    explicit Interaction(Workspace &ws) : m_ws(ws) {}

    // The items' controls report here from now on; unwire() before the subsystems go.
    void wire();
    void unwire();

    const workspace::PointerGesture &gesture() const override { return m_gesture; }
    void chooseLink(int link) override;
    void chooseContainer() override;
    void leaveBackground() override;

private:
    void wireShortcuts();
    void wireContainers();
    void wirePictures();
    void wireSurface();

    // A press on one of the parts makes the gesture, then goes to the owner's handler.
    template <class Parts, class Owner>
    void pressGoesTo(Parts &parts, Owner &owner, PointerHandler<Owner> press);

    // What a press on ctl makes of the gesture, before its owner hears of it.
    void pressed(const forms::Control &ctl, int button, double x, double y);
    void pressedContainer(const forms::Control &ctl, int k, int button, double x, double y);
    void pressedShortcutIcon(const forms::Control &icon, int link, double x, double y);
    // A move with the left button away from the press point on shortcut link's label: the
    // press became its drag, and the release launches nothing.
    void movedLabel(int link, int button, double x, double y);
    void anchorAt(double x, double y);

    Workspace &m_ws;
    workspace::PointerGesture m_gesture;

    // Tests set up a gesture's state directly.
    friend struct ::TestAccess;
};

} // namespace app
