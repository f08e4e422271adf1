#pragma once

#include "app/WorkspaceMenus.h"
#include "core/ui/ScreenRules.h"
#include "core/workspace/AppState.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RubberBand.h"
#include "platform/forms/Timer.h"
#include "workspace/WorkspaceWindow.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <memory>
#include <optional>

struct TestAccess;

namespace storage {
struct SettingsData;
struct SaveResult;
} // namespace storage

namespace appearance {
struct ButtonPictures;
}

namespace app {

class Workspace;
class Interaction;
struct DesktopSave;

// The workspace window: its frame, docking, timers and menus (one handle per menu item, named
// like it). The subsystems own their controls on it and are reached through the workspace.
// Its peers call it through WorkspaceWindow; the start-up, the composition root, the settings
// mapping and the wheel hook call LoadSettings, SaveDesktop(InBackground), KeepOnScreen,
// unwireSubsystems, state and MouseHWheel.
class frmMain : public forms::Form, public WorkspaceMenus, public workspace::WorkspaceWindow {
    Q_OBJECT
public:
    explicit frmMain(Workspace &ws);
    ~frmMain() override;

    workspace::AppState &state() { return m_state; }

    // --- frame controls ---
    forms::PictureBox picBack;
    forms::PictureBox PicShrinkExpandAllToolbar, PicFoldUnfoldAllToolbar, PicRSSRefreshALL;
    forms::PictureBox picMoveMe;
    forms::Label lblCaption;
    forms::PictureBox PicUnLockToolbar, PicLockToolbar, PicDock;
    forms::PictureBox PicTray, ImgLock, PicClick, PicDrag;
    forms::Image imgBack; // holds the wallpaper that is stretched over picBack
    // The selection band dragged over the background; hidden except while it is drawn.
    forms::RubberBand SelectRect;

    // --- timers ---
    forms::Timer TimerHide{QStringLiteral("TimerHide"), 1000, true};
    forms::Timer TimerShow{QStringLiteral("TimerShow"), 500, false};
    forms::Timer TimerSlide{QStringLiteral("TimerSlide"), 5, false};
    forms::Timer TimeLock{QStringLiteral("TimeLock"), 1700, false};
    forms::Timer TimerBrieflyUnlock{QStringLiteral("TimerBrieflyUnlock"), 10000, false};
    forms::Timer TimerRestoreOldColor{QStringLiteral("TimerRestoreOldColor"), 200, false};
    forms::Timer TimerResizePic{QStringLiteral("TimerResizePic"), 300, false};
    forms::Timer TimerShowProperties{QStringLiteral("TimerShowProperties"), 1, false};
    forms::Timer FadeInReminder{QStringLiteral("FadeInReminder"), 20, false};
    // Due reminders are checked on their own beat: whatever pauses auto-hide (a dialog, a
    // dragged toolbar) must not hold an alarm back.
    forms::Timer TimerReminders{QStringLiteral("TimerReminders"), 1000, true};

    // --- fields ---
    int DockWhere = 3;
    bool NoSave = false;
    bool ShowTimerArmed = false;
    bool ShowAtOnce = false;
    QPoint ArmPoint;

    // --- start-up and shutdown ---
    void SetCaptionVersion() override;
    bool splashShown() const override;
    void SetSplashStatus(const QString &text) override;
    void SetSplashCount(int done, int total) override;

    // --- frame ---
    void ResizeForm(bool Startup) override;
    // The display properties' colours on the surface, the frame and the title bar.
    void ApplyDisplayProperties(qint32 Background, qint32 Foreground) override;
    // The title bar's buttons and the lock sign take a button set's pictures (InitButtons).
    void SetButtonPictures(const appearance::ButtonPictures &p) override;
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;
    bool ArmShowTimer(int Button) override;

    // --- the background: where new items go, the workspace menu and the selection band ---
    int BandAnchorX = 0, BandAnchorY = 0; // the press point, rounded

    // --- docking ---
    bool DockMe(bool CanAnimate) override;
    bool IsWindowDocked(const forms::Form &TheForm) const override;
    bool MouseOnWindow() const override;
    void EnableDisableTimerHide(bool Enable) override;
    // Brings the window back within reach after the screens changed from `before` to `now`.
    void KeepOnScreen(const ui::ScreenList &before, const ui::ScreenList &now);
    // While the screens change, where the window lay before (true) or nothing (false).
    void rememberPlaceForScreens(bool remember);

    // --- tray icon, hotkey, wheel routing, editing lock, keyboard commands ---
    // wheel routing
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
    void MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // Wheel notches anywhere over the window reach MouseWheel and MouseHWheel first.
    void hookWheel();

    // editing lock
    int FlashContainer = -1;
    void BrieflyUnlock() override;
    void ShowLockedWarning(const forms::Control &Ctl, bool Flash) override;
    // Container Index turns red until TimerRestoreOldColor gives it its colour back.
    void flashGroup(int Index) override;

    // keyboard commands
    bool NoteHasFocus = false;
    void Form_KeyDown(int &KeyCode, int Shift) override;

    // --- loading and saving the workspace ---
    void LoadSettings();
    // Writes the recovery file (temp) or the settings file, then every container file.
    // Returns false when a file could not be written; nothing is written while loading or
    // after a restart was requested.
    bool SaveDesktop(bool temp, bool Exiting);
    // The temporary save, its files written on another thread: for the program's own save at
    // the end of long work (a folder listing), which must not hold the window. A failure is
    // reported as SaveDesktop reports it, once the files are written.
    void SaveDesktopInBackground();
    // The last save's failure, for the message of an explicit save.
    QStringList lastSaveErrors;

    // The end of the program asked from outside (a signal, the end of the session): the
    // shutdown with its exit save, once, as the Exit command runs it.
    void EndSession();
    // The display went away and the process ends at once: only the exit save, from the model,
    // no window touched and no question asked. Nothing is saved after it.
    void SaveWithoutDisplay();

private:
    // What a save writes; an exit save of a hidden workspace shows it (its bounds are real).
    storage::SettingsData settingsToSave(bool Exiting);
    // All a save writes, its shortcuts as a snapshot still to be made into records.
    DesktopSave gatherSave(bool Exiting);
    // Tells what the save kept aside, and its first failure.
    void reportSave(const storage::SaveResult &result, bool temp);

private:
    // --- the window as the subsystems see it, reached through WorkspaceWindow ---
    const forms::Form &form() const override { return *this; }
    forms::Holder &surface() override { return picBack; }
    const forms::PictureBox &surfaceBox() const override { return picBack; }
    int titleBarBottom() const override;
    QPixmap dragPointer() const override;
    QPixmap clickPointer() const override;
    bool bandShown() const override;
    int bandAnchorX() const override { return BandAnchorX; }
    int bandAnchorY() const override { return BandAnchorY; }
    void setMousePointer(int pointer) override { Form::setMousePointer(pointer); }
    void setNoteHasFocus(bool hasFocus) override { NoteHasFocus = hasFocus; }
    void takeForeground() override;
    void setTimerEnabled(workspace::WindowTimer timer, bool enabled) override;
    void showCaption(const QString &text) override;
    void invertToolbarButton(workspace::ToolbarButton button) override;
    void refreshToolbarButton(workspace::ToolbarButton button) override;
    QPixmap wallpaper() const override;
    void setWallpaper(const QPixmap &picture) override;
    void fitWallpaperToSurface() override;
    void setSurfacePicture(const QPixmap &picture) override;
    void setSurfaceAutoRedraw(bool on) override;
    void sendWallpaperBack() override;

public:
    // --- operations other parts of the program complete ---
    void PreLaunch() override;
    // The window's commands, buttons and timers stop calling the subsystems, which go first.
    void unwireSubsystems();

private:
    // Files and text dragged from other programs over the surface itself reach the form, which
    // hands them to the surface's handlers: the surface takes no drops of its own. The point
    // in twips of the surface, or nothing over the frame or a window of its own.
    std::optional<QPointF> surfaceDropPoint(double X, double Y) const;
    void wireTrayHotkeyLockKeyboard();
    void restoreFlashedGroup();
    std::shared_ptr<class TrayIcon> m_trayIcon;
    bool m_hotkeyRegistered = false;
    // Shown at start-up, the workspace waits to be activated (or for the pointer to move away
    // from where it rested) before auto-hide may dock it: a window manager slow to activate a
    // new window would otherwise see it slide away at once.
    bool m_autoHideWaits = false;
    bool m_shuttingDown = false;
    bool m_displayGone = false;
    QPoint m_pointerAtStart;

    void connectEvents();
    void wireMenuCommands();
    void wireSubsystems();
    void applyFirstStart();
    void applySavedBounds(const storage::SettingsData &s, bool haveSettings);
    void sizeSurfaceForSavedBounds(const storage::SettingsData &s, bool haveSettings);
    ui::WindowBounds bounds() const;
    void moveTo(const ui::WindowBounds &b);
    ui::DockArea dockArea() const;
    void centreOn(const ui::WindowBounds &screen);
    ui::WindowBounds screenDockingAt(int edge) const;
    bool wideBorder();
    void setDockedColor(bool docked);
    void beginNativeFrameAction(int hitCode);
    void openOrSay(const QString &place, const QString &nothingOpens);
    Workspace &m_ws;
    workspace::AppState &m_state;
    // The window manager moves windows off a screen that goes before the change is reported.
    std::optional<ui::WindowBounds> m_placeBeforeScreens;

private: // used only inside the subsystem
    // Tests and benchmarks reach the private operations through this one friend.
    friend struct ::TestAccess;
    // The owner of pointer interaction wires the items' controls to their handlers.
    friend class app::Interaction;
    void mnuExitMainWin_Click();
    void mnuExitApp_Click();
    void mnuQuillfernDir_Click();
    void SetTranslucency(bool Opaque);
    QString clockCaption() const;
    void CenterWindow();
    void mnuAnimateDock_Click();
    void mnuWideDockingBorder_Click();
    void mnuShowAlterDesk_Click();
    void mnuHideAlterDesk_Click();
    // global hotkey and wheel routing
    void mnuGlobalHotkey_Click();
    void mnuGlobalHotkeyDetached_Click();
    void PlayLockSound();
    void mnuUnlockRightClick_Click();
    void mnuAlign_Click();
    // --- help menu ---
    void mnuAbout_Click();
    void mnuTips_Click();
    void mnuCheckForUpdate_Click();
    // --- start-up and shutdown
    void Form_Load();
    void Form_Unload(int &cancel);
    void mnuReload_Click();
    void mnuDeleteConfirmation_Click();
    // --- frame
    void Form_Resize();
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void picMoveMe_MouseDown(int Button, int Shift, double X, double Y);
    void lblCaption_MouseDown(int Button, int Shift, double X, double Y);
    void lblCaption_DblClick();
    void mnuTranslucent_Click();
    void mnuShowTime_Click();
    void DropShadow();
    // --- the background
    void picBack_MouseDown(int Button, int Shift, double X, double Y);
    void picBack_MouseMove(int Button, int Shift, double X, double Y);
    void picBack_MouseUp(int Button, int Shift, double X, double Y);
    // --- docking
    void HideToDockedEdge();
    bool Undock();
    void TimerHide_Timer();
    void TimerReminders_Timer();
    void Form_Activate();
    void TimerShow_Timer();
    void TimerSlide_Timer();
    void mnuDockTop_Click();
    void mnuDockLeft_Click();
    void mnuDockRight_Click();
    void mnuDockNow_Click();
    void UpdateDockMenuChecks();
    void PicDock_MouseDown(int Button, int Shift, double X, double Y);
    void PicDock_MouseUp(int Button, int Shift, double X, double Y);
    // --- tray icon, hotkey, wheel routing, editing lock, keyboard commands
    // tray icon
    void AddTrayIcon();
    void RemoveTrayIcon();
    bool TrayIconShown() const;
    // A click on the tray icon: 1 left, 2 right.
    void TrayIcon_MouseUp(int Button);
    // Near the end of loading: Win+S, when "Global Hotkey" is on.
    void RegisterHotkeyIfEnabled();
    void ReleaseHotkeyAndSubclassing();
    void HotkeyPressed();
    void ShowDetachedForHotkey();
    bool ForceForeground(QWidget *window);
    // editing lock
    void LockWorkspace();
    void UnlockWorkspace();
    void mnuLock_Click();
    void PicLockToolbar_Click();
    void PicUnLockToolbar_Click();
    void ImgLock_Click();
    void TimeLock_Timer();
    void TimerBrieflyUnlock_Timer();
    void TimerRestoreOldColor_Timer();
    // --- loading and saving the workspace
    bool SaveContainers(bool Quiet = false);
    void mnuSave_Click();
    // The explicit save's message, once its files are written.
    void answerSave(bool saved);
    // --- the workspace menu
    void ShowMainMenu();
};

} // namespace app
