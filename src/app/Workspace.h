#pragma once

#include "app/WorkspaceStore.h"
#include "core/ui/ScreenRules.h"
#include "workspace/Services.h"

#include <memory>

class frmSplash;

namespace appearance {
class Appearance;
}
namespace containers {
class Containers;
}
namespace dragdrop {
class DragDrop;
}
namespace feeds {
class Feeds;
}
namespace items {
class Pictures;
class Reminders;
} // namespace items
namespace shortcuts {
class Shortcuts;
}
namespace ui {
class ScreenWatch;
}

namespace app {

// The composition root builds on the workspace's model and services.
using namespace workspace;

class frmMain;
class Interaction;

// The composition root: the program-wide state, the workspace window and one object per
// subsystem, each wired to the others through the services it offers them. App code and tests
// reach every subsystem whole through it (app/Subsystems.h brings their classes); the subsystems
// see only the services and their peers' narrow interfaces.
class Workspace : public workspace::Services {
public:
    Workspace();
    ~Workspace();

    frmMain &main() { return *m_main; }
    workspace::WorkspaceWindow &window() override;
    // The start-up splash, which also serves as the About window.
    frmSplash &splash() { return *m_splash; }
    containers::Containers &containers() { return *m_containers; }
    shortcuts::Shortcuts &shortcuts() { return *m_shortcuts; }
    dragdrop::DragDrop &dragDrop() { return *m_dragDrop; }
    feeds::Feeds &feeds() { return *m_feeds; }
    items::Pictures &pictures() { return *m_pictures; }
    items::Reminders &reminders() { return *m_reminders; }
    appearance::Appearance &appearance() { return *m_appearance; }
    // The one owner of presses, drags and drops on the workspace's items.
    Interaction &interaction() { return *m_interaction; }

    workspace::ItemAt itemOf(const forms::Control &ctl) override;
    workspace::ItemAt itemOf(const forms::Holder *holder) override;
    bool isShortcutLabel(const forms::Control *ctl) override;
    bool isContainerBody(const forms::Control *ctl) override;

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

    DataFolderStore m_dataFolderStore{m_state};
    WorkspaceStore *m_store = &m_dataFolderStore;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<Interaction> m_interaction;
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
