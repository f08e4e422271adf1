#pragma once

#include "core/ui/ScreenRules.h"
#include "platform/forms/Menu.h"

#include <QString>
#include <QtGlobal>
#include <memory>

struct TestAccess;

namespace workspace {
class Services;
class WorkspaceWindow;
struct AppState;
} // namespace workspace

namespace storage {
struct SettingsData;
}

namespace appearance {

// What the display properties dialog hands to Apply: its eight colours and the other values
// it holds while the user edits.
struct DisplayProperties {
    qint32 Background = 0;          // the workspace surface and its frame
    qint32 Foreground = 0;          // shortcuts on the surface, the title text, the selection
    qint32 ContainerBackground = 0; // ContainerFor
    qint32 ContainerForeground = 0; // ContainerLabel
    qint32 NoteBackground = 0;      // note boxes (and headline lists)
    qint32 NoteForeground = 0;
    qint32 PictureBorder = 0;
    qint32 DockBorder = 0; // DockingColor
    QString IconSize;      // the large-icon size as typed
    bool WallpaperOn = false;
    bool Stretch = false;
    QString WallpaperPath;
    QString ButtonSet;
};

// The rows of the workspace window's menus that appearance's windows reach, handed to it by the
// workspace: the commands the floating toolbar's buttons run, and the settings submenus the
// display properties pop under their buttons.
struct AppearanceMenus {
    forms::MenuItem &mnuNew, &mnuNewNote, &mnuAddReminder, &mnuAddPicture, &mnuAddFileLink,
        &mnuAddFolderLink, &mnuAddLink, &mnuProperties, &mnuSave, &mnuTranslucent, &mnuAddRSS;
    forms::MenuItem &mnuGlobalSettings, &mnuDock, &mnuReminders, &mnuContainers, &mnuShortcuts;
};

// The appearance of the workspace: the display settings and their keys in the settings file,
// the button sets, the wallpaper on the workspace surface, the display properties dialog and
// the commands that open it and switch the drop shadow.
class frmToolbar;

// Its peers call collectSettings/applySettings, applyFirstStart, InitButtons,
// installDefaultButtonSet, StretchWallpaper, the timers' handlers and the floating toolbar's
// ShowFloatingToolbarAt and FadeOutFloatingToolbar.
class Appearance {
public:
    Appearance(workspace::Services &ws, const AppearanceMenus &menus);
    ~Appearance();
    Appearance(const Appearance &) = delete;
    Appearance &operator=(const Appearance &) = delete;

    // --- the settings file's display keys
    void collectSettings(storage::SettingsData &s) const;
    // The values read, the workspace frame's colours and, when its file could be read, the
    // wallpaper.
    void applySettings(const storage::SettingsData &s);
    // The display values of a first start, when there is no settings file.
    void applyFirstStart();

    // --- button sets
    // Copies the default button set from beside the program into the data folder when the data
    // folder has none yet.
    void installDefaultButtonSet();
    // Every title-bar button of the workspace and of the containers takes its picture from the
    // set Path (looked up ignoring case); a picture that cannot be read stays as it was.
    void InitButtons(const QString &Path);

    // --- the wallpaper on the workspace surface
    // Paints the wallpaper held by imgBack stretched over the surface; nothing unless a
    // wallpaper is set to stretch.
    void StretchWallpaper();
    void TimerResizePic_Timer();

    // --- applying the dialog's values to the whole workspace, ending with a save
    void ApplyDisplayProperties(const DisplayProperties &p, bool recolourContainers);

    // --- commands
    void mnuProperties_Click();
    void TimerShowProperties_Timer();
    void mnuDropShadow_Click();

    // --- the floating toolbar
    // A click on the empty surface at X, Y (twips of the surface), released where it was
    // pressed, shows the toolbar there.
    void ShowFloatingToolbarAt(double X, double Y);
    // A click on the surface while the toolbar is kept open fades it out.
    void FadeOutFloatingToolbar();
    // A shown toolbar out of reach after the screens changed comes onto the nearest screen; one
    // that rested where it was placed still counts as not dragged.
    void KeepToolbarOnScreen(const ui::ScreenList &now);

private:
    void applyWallpaper(const DisplayProperties &p);

    workspace::Services &m_ws;
    workspace::WorkspaceWindow &m_window;
    AppearanceMenus m_menus;
    workspace::AppState &m_state;
    bool m_propertiesOpen = false;
    std::unique_ptr<frmToolbar> m_toolbar;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // --- commands
    // Whether the display properties dialog is open.
    bool propertiesOpen() const { return m_propertiesOpen; }
    // --- the floating toolbar
    // The toolbar, made on first use; null before.
    frmToolbar *floatingToolbar() { return m_toolbar.get(); }
};

} // namespace appearance
