#pragma once

#include "app/AppState.h"
#include "app/PointerGesture.h"
#include "app/WorkspaceChanges.h"
#include "app/WorkspaceOptions.h"
#include "app/WorkspaceRecords.h"
#include "app/WorkspaceStore.h"
#include "app/WorkspaceWindow.h"
#include "ui/core/ScreenRules.h"

#include <memory>

class frmSplash;

namespace containers {
class Containers;
}

namespace shortcuts {
class Shortcuts;
}

namespace dragdrop {
class DragDrop;
}

namespace feeds {
class Feeds;
}
namespace appearance {
class Appearance;
}
namespace items {
class Pictures;
class Reminders;
} // namespace items
namespace ui {
class ScreenWatch;
}

namespace app {

class frmMain;

// The composition root: the program-wide state, the workspace window and one object per
// subsystem. Subsystems reach each other through it and call operations by their names
// (`m_ws.containers().ShrinkBackContainer()`), so every call is checked by the compiler. A
// subsystem includes this header, not a peer's: it brings every subsystem's interface (below),
// so the subsystems depend on the composition root and not on each other.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    AppState &state() { return m_state; }
    // The pointer gesture in progress, shared by the subsystems a press, drag and drop cross.
    PointerGesture &gesture() { return m_gesture; }
    // The check-mark options; the menus show them.
    WorkspaceOptions &options() { return m_options; }
    // The record arrays; each subsystem changes its own kind, anyone reads and listens.
    WorkspaceRecords &records() { return m_records; }
    const WorkspaceRecords &records() const { return m_records; }
    // Where a subsystem tells of a change to its records; the saver listens.
    WorkspaceChanges &changes() { return m_changes; }
    frmMain &main() { return *m_main; }
    // The window as the subsystems see it.
    WorkspaceWindow &window();
    // The start-up splash, which also serves as the About window.
    frmSplash &splash() { return *m_splash; }
    containers::Containers &containers() { return *m_containers; }
    shortcuts::Shortcuts &shortcuts() { return *m_shortcuts; }
    dragdrop::DragDrop &dragDrop() { return *m_dragDrop; }
    feeds::Feeds &feeds() { return *m_feeds; }
    items::Pictures &pictures() { return *m_pictures; }
    items::Reminders &reminders() { return *m_reminders; }
    appearance::Appearance &appearance() { return *m_appearance; }

    // Where saves go: the data folder, unless a test watches them.
    WorkspaceStore &store() { return *m_store; }
    void setStore(WorkspaceStore &store) { m_store = &store; }
    // The data folder the workspace loads from and, unless a test watches them, saves to.
    DataFolderStore &dataFolderStore() { return m_dataFolderStore; }
    storage::DataFolder &dataFolder() { return m_dataFolderStore.folder(); }

    // The screens changed from `before` to `now`: every window of the program out of reach
    // comes back onto a present screen, docked windows at their edge.
    void screensChanged(const ui::ScreenList &before, const ui::ScreenList &now);
    // A change of the screens begins (true) or was reported (false).
    void rememberPlacesForScreens(bool remember);
    ui::ScreenWatch &screenWatch() { return *m_screenWatch; }

private:
    void watchForChanges();

    AppState m_state;
    PointerGesture m_gesture;
    WorkspaceOptions m_options;
    WorkspaceRecords m_records;
    WorkspaceChanges m_changes;
    DataFolderStore m_dataFolderStore{m_state};
    WorkspaceStore *m_store = &m_dataFolderStore;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<containers::Containers> m_containers;
    std::unique_ptr<shortcuts::Shortcuts> m_shortcuts;
    std::unique_ptr<dragdrop::DragDrop> m_dragDrop;
    std::unique_ptr<items::Pictures> m_pictures;
    std::unique_ptr<items::Reminders> m_reminders;
    std::unique_ptr<appearance::Appearance> m_appearance;
    std::unique_ptr<feeds::Feeds> m_feeds;
    std::unique_ptr<ui::ScreenWatch> m_screenWatch;
};

} // namespace app

// Every subsystem's interface and the program's services they share, for the subsystems that
// meet here.
#include "app/Attempt.h"
#include "app/FrameArt.h"
#include "app/ItemAt.h"
#include "app/MainModule.h"
#include "app/MdlHook.h"
#include "appearance/Appearance.h"
#include "appearance/ButtonSets.h"
#include "appearance/frmSplash.h"
#include "containers/Containers.h"
#include "containers/frmContainer.h"
#include "dragdrop/DragDrop.h"
#include "feeds/DetachedRSS.h"
#include "feeds/Feeds.h"
#include "items/Pictures.h"
#include "items/Reminders.h"
#include "shortcuts/Shortcuts.h"
