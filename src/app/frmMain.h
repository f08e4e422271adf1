#pragma once

#include "app/AppState.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

#include <QPoint>
#include <functional>

class frmSplash;

namespace app {

struct WindowBounds;

// The workspace window: its frame, docking, timers and menus. Subsystems add their controls
// and operations in their own files.
class frmMain : public forms::Form {
    Q_OBJECT
public:
    explicit frmMain(AppState &state);
    ~frmMain() override;

    AppState &state() { return m_state; }
    forms::MenuItem &menu(const QString &name) { return menus.item(name); }
    bool checked(const QString &name) { return menus.item(name).Checked; }

    // --- frame controls ---
    forms::PictureBox picBack;
    forms::PictureBox PicShrinkExpandAllToolbar, PicFoldUnfoldAllToolbar, PicRSSRefreshALL;
    forms::PictureBox picMoveMe;
    forms::Label lblCaption;
    forms::PictureBox PicUnLockToolbar, PicLockToolbar, PicDock;
    forms::PictureBox PicTray, ImgLock, PicClick, PicDrag;

    // --- timers ---
    forms::Timer TimerHide{QStringLiteral("TimerHide"), 1000, true};
    forms::Timer TimerShow{QStringLiteral("TimerShow"), 500, false};
    forms::Timer TimerSlide{QStringLiteral("TimerSlide"), 5, false};
    forms::Timer TimeLock{QStringLiteral("TimeLock"), 1700, false};
    forms::Timer TimerBrieflyUnlock{QStringLiteral("TimerBrieflyUnlock"), 10000, false};
    forms::Timer TimerRestoreOldColor{QStringLiteral("TimerRestoreOldColor"), 200, false};
    forms::Timer TimerResizePic{QStringLiteral("TimerResizePic"), 300, false};
    forms::Timer TimerSuspendShrink{QStringLiteral("TimerSuspendShrink"), 2000, false};
    forms::Timer TimerSuspendAutoExpand{QStringLiteral("TimerSuspendAutoExpand"), 500, false};
    forms::Timer TimerDontShrink{QStringLiteral("TimerDontShrink"), 20, false};
    forms::Timer TimerDblClickLabelDelay{QStringLiteral("TimerDblClickLabelDelay"), 100, false};
    forms::Timer TimerShowProperties{QStringLiteral("TimerShowProperties"), 1, false};
    forms::Timer FadeInReminder{QStringLiteral("FadeInReminder"), 20, false};

    forms::MenuTree menus;

    // --- fields ---
    int DockWhere = 3;
    bool NoSave = false;
    bool ShrinkDisabled = false;
    int AutoUnfolded = -1;
    int DraggedLink = -1;
    int RSSJumpIndex = 0;
    bool ShowTimerArmed = false;
    bool ShowAtOnce = false;
    QPoint ArmPoint;

    // --- start-up and shutdown ---
    void Form_Load();
    void Form_Unload(int &cancel);
    void SetCaptionVersion();
    void SetSplashStatus(const QString &text);
    void mnuExitMainWin_Click();
    void mnuExitApp_Click();
    void mnuReload_Click();
    void mnuQuillfernDir_Click();
    void mnuDeleteConfirmation_Click();

    // --- frame ---
    void ResizeForm(bool Startup);
    void Form_Resize();
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void picMoveMe_MouseDown(int Button, int Shift, double X, double Y);
    void lblCaption_MouseDown(int Button, int Shift, double X, double Y);
    void lblCaption_DblClick();
    void mnuTranslucent_Click();
    void SetTranslucency(bool Opaque);
    void mnuShowTime_Click();
    void DropShadow();
    QString clockCaption() const;

    // --- docking ---
    bool DockMe(bool CanAnimate);
    void HideToDockedEdge();
    bool Undock();
    bool IsWindowDocked(const forms::Form &TheForm) const;
    bool MouseOnWindow() const;
    void EnableDisableTimerHide(bool Enable);
    void CenterWindow();
    void TimerHide_Timer();
    void TimerShow_Timer();
    void TimerSlide_Timer();
    void mnuDockTop_Click();
    void mnuDockLeft_Click();
    void mnuDockRight_Click();
    void mnuDockNow_Click();
    void mnuAnimateDock_Click();
    void mnuWideDockingBorder_Click();
    void UpdateDockMenuChecks();
    void PicDock_MouseDown(int Button, int Shift, double X, double Y);
    void PicDock_MouseUp(int Button, int Shift, double X, double Y);

    // --- tray icon, hotkey, wheel routing, editing lock, keyboard commands ---
    // (block: tray/hotkey/lock/keyboard)
    // (end block: tray/hotkey/lock/keyboard)

    // --- containers ---
    // (block: containers)
    // (end block: containers)

    // --- help menu ---
    void mnuAbout_Click();
    void mnuTips_Click();
    void mnuCheckForUpdate_Click();
    // The splash window, which serves as the About window too.
    frmSplash *splash = nullptr;

    // --- operations other parts of the program complete ---
    // Reading the data files at start-up; the default builds a first-start workspace.
    std::function<void()> loadSettings;
    void LoadSettings();
    // The save of the data files (temporary: the recovery file; Exiting: the exit save).
    std::function<bool(bool temp, bool exiting)> saveDesktop;
    bool SaveDesktop(bool temp, bool Exiting);
    void ShowMainMenu();
    std::function<void()> shrinkBackContainer, autoFoldCurrentContainer, hideJumpToLink,
        checkReminders, stretchWallpaper, preLaunch, addTrayIcon, removeTrayIcon,
        releaseHotkeyAndSubclassing, releaseRecords;
    void ShrinkBackContainer();
    void AutoFoldContainer();
    void HideJumpToLink();
    void PreLaunch();

    // The splash window while it exists (start-up), for SetSplashStatus.
    std::function<void(const QString &)> splashStatus;
    // Starts the restarter; false when it could not be started.
    std::function<bool(const QString &program, qint64 pid)> startRestarter;

private:
    void connectEvents();
    WindowBounds bounds() const;
    void moveTo(const WindowBounds &b);
    double screenWidth() const;
    bool wideBorder();
    void setDockedColor(bool docked);
    void beginNativeFrameAction(int hitCode);
    AppState &m_state;
};

} // namespace app
