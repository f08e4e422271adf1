#pragma once

#include "core/workspace/AppState.h"
#include "core/workspace/PointerGesture.h"
#include "core/workspace/WorkspaceChanges.h"
#include "core/workspace/WorkspaceOptions.h"
#include "core/workspace/WorkspaceRecords.h"
#include "workspace/Attempt.h"
#include "workspace/ContainerOps.h"
#include "workspace/DragOps.h"
#include "workspace/FeedOps.h"
#include "workspace/InteractionOps.h"
#include "workspace/ItemAt.h"
#include "workspace/PictureOps.h"
#include "workspace/ReminderOps.h"
#include "workspace/ShortcutOps.h"
#include "workspace/WorkspaceWindow.h"

namespace forms {
class Control;
class Holder;
} // namespace forms

namespace workspace {

// The workspace as each of its subsystems sees it: the model (state, options, records, the
// changes the saver follows), the window, the peers by the operations they offer one another,
// and which item a control is part of. The composition root (app::Workspace) owns the
// subsystems and wires them here; a subsystem knows its peers only through this.
class Services {
public:
    Services(const Services &) = delete;
    Services &operator=(const Services &) = delete;

    AppState &state() { return m_state; }
    // The pointer gesture in progress, shared by the subsystems a press, drag and drop cross.
    // Only the owner of pointer interaction changes it.
    const PointerGesture &gesture() const { return m_peers.interaction->gesture(); }
    // The check-mark options; the menus show them.
    WorkspaceOptions &options() { return m_options; }
    // The record arrays; each subsystem changes its own kind, anyone reads and listens.
    WorkspaceRecords &records() { return m_records; }
    const WorkspaceRecords &records() const { return m_records; }
    // Where a subsystem tells of a change to its records; the saver listens.
    WorkspaceChanges &changes() { return m_changes; }
    // The window as the subsystems see it.
    virtual WorkspaceWindow &window() = 0;

    // --- the peers, each by the operations it offers the others
    ContainerOps &containers() { return *m_peers.containers; }
    ShortcutOps &shortcuts() { return *m_peers.shortcuts; }
    DragOps &dragDrop() { return *m_peers.dragDrop; }
    FeedOps &feeds() { return *m_peers.feeds; }
    PictureOps &pictures() { return *m_peers.pictures; }
    ReminderOps &reminders() { return *m_peers.reminders; }
    InteractionOps &interaction() { return *m_peers.interaction; }

    // --- which item a control is
    // The item a control is part of: a container's body, inner area, title, note or buttons; a
    // shortcut's label or icon; a picture's or reminder's frame, image or face; the workspace
    // surface itself. Controls of detached windows and of dialogs belong to none.
    virtual ItemAt itemOf(const forms::Control &ctl) = 0;
    // The item whose surface a holder is, that items are placed in: a container's inner area, or
    // the workspace surface (background). None for anything else, a form or nullptr.
    virtual ItemAt itemOf(const forms::Holder *holder) = 0;
    // The part that stands for the whole item where a drag needs it: a shortcut's label (not its
    // icon box), a container's body (not its inner area or title).
    virtual bool isShortcutLabel(const forms::Control *ctl) = 0;
    virtual bool isContainerBody(const forms::Control *ctl) = 0;

protected:
    Services() = default;
    ~Services() = default;

    // The peers as the composition root made them, each set as soon as it is made: a subsystem
    // reaches those made before it from its constructor on, and every one once all are made.
    struct Peers {
        ContainerOps *containers = nullptr;
        ShortcutOps *shortcuts = nullptr;
        DragOps *dragDrop = nullptr;
        FeedOps *feeds = nullptr;
        PictureOps *pictures = nullptr;
        ReminderOps *reminders = nullptr;
        InteractionOps *interaction = nullptr;
    };

    Peers m_peers;
    AppState m_state;
    WorkspaceOptions m_options;
    WorkspaceRecords m_records;
    WorkspaceChanges m_changes;
};

} // namespace workspace
