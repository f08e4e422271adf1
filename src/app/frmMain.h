#pragma once

#include "app/AppState.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <functional>

class frmSplash;
namespace containers {
class Containers;
}

namespace storage {
struct SettingsData;
struct ContainerFileData;
struct ContainerSet;
} // namespace storage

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
    forms::Image imgBack; // the stretched wallpaper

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
    // tray icon
    void AddTrayIcon();
    void RemoveTrayIcon();
    bool TrayIconShown() const;
    // A click on the tray icon: 1 left, 2 right.
    void TrayIcon_MouseUp(int Button);
    void mnuShowAlterDesk_Click();
    void mnuHideAlterDesk_Click();
    // BuildTagsMenu, which ShowMainMenu runs before the workspace menu pops up.
    std::function<void()> buildTagsMenu;

    // global hotkey and wheel routing
    void mnuGlobalHotkey_Click();
    void mnuGlobalHotkeyDetached_Click();
    // Near the end of loading: Win+S, when "Global Hotkey" is on.
    void RegisterHotkeyIfEnabled();
    void ReleaseHotkeyAndSubclassing();
    void HotkeyPressed();
    void ShowDetachedForHotkey();
    bool ForceForeground(QWidget *window);
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // Ctrl+wheel over selected shortcuts (zoom, or the lock warning): true when it took the
    // notch. Otherwise the feed list under the pointer scrolls.
    std::function<bool(int Rotation)> ctrlWheelOnSelection;
    std::function<void(bool horizontal, int Rotation, int Xpos, int Ypos)> scrollFeedUnderMouse;

    // editing lock
    int FlashContainer = -1;
    void LockWorkspace();
    void UnlockWorkspace();
    void BrieflyUnlock();
    void ShowLockedWarning(forms::Control &Ctl, bool Flash);
    void PlayLockSound();
    void mnuLock_Click();
    void mnuUnlockRightClick_Click();
    void PicLockToolbar_Click();
    void PicUnLockToolbar_Click();
    void ImgLock_Click();
    void TimeLock_Timer();
    void TimerBrieflyUnlock_Timer();
    void TimerRestoreOldColor_Timer();
    void mnuAlign_Click();
    // The containers' part of the red flash: Group(Index), and its colour at rest
    // (Lighten(grpBorder(Index).BackColor)).
    std::function<forms::Control *(int Index)> groupControl;
    std::function<forms::WinColor(int Index)> groupRestColor;
    // HideLinkToolbar(True), and ShowLinkToolbar for the shortcuts lying in a holder.
    std::function<void(bool UnselectContainers)> hideLinkToolbar;
    std::function<void(forms::Holder *Container)> showLinkToolbarFor;

    // keyboard commands
    bool NoteHasFocus = false;
    void Form_KeyDown(int &KeyCode, int Shift);
    void UndoContainerMove();
    void RefreshLinks();
    void JumpToNextRSSFeed();
    void ShowJumpToLink(const QString &Text);
    void LinkClick(int Index);
    // What the key commands read from and hand to subsystems that fill their part in later;
    // a missing part reads as "nothing there".
    struct KeyboardTargets {
        std::function<void(int Container)> selectNoteText;
        std::function<void()> undoContainerMove;
        std::function<void()> jumpToNextRSSFeed;
        std::function<void(const QString &Text)> showJumpToLink;
        std::function<void(int Index)> linkClick;
        std::function<bool(int Index)> getSelection;
        std::function<bool(int Index)> linkVisible;
        std::function<bool()> jumpPanelVisible; // PicJumpToLink
        std::function<QString()> searchText;    // cboSearch
        std::function<void()> clearSearchText;
        std::function<int()> feedListCount;     // the LstRSS lists
        // FocusedRSSGroup: an RSS container?, shown?, its headline count, and its feed list.
        std::function<bool()> focusedIsRSS;
        std::function<bool()> focusedVisible;
        std::function<int()> focusedHeadlineCount;
        // ShowRSSRefresh, then lblRSSRefresh_MouseUp(1, 0, 1, 1)
        std::function<void()> refreshFocusedFeed;
        std::function<void(int Headline, bool Website)> openFocusedHeadline;
        std::function<void(bool Down)> focusedFeedKey; // RSSKeyDown / RSSKeyUp
    } keyboardTargets;

    // --- containers ---
    containers::Containers &containers() { return *m_containers; }

    // --- help menu ---
    void mnuAbout_Click();
    void mnuTips_Click();
    void mnuCheckForUpdate_Click();
    // The splash window, which serves as the About window too.
    frmSplash *splash = nullptr;

    // --- loading and saving the workspace ---
    void LoadSettings();
    // Writes the recovery file (temp) or the settings file, then every container file.
    // Returns false when a file could not be written; nothing is written while loading or
    // after a restart was requested.
    bool SaveDesktop(bool temp, bool Exiting);
    bool SaveContainers(bool Quiet = false);
    void mnuSave_Click();
    // The last save's failure, for the message of an explicit save.
    QStringList lastSaveErrors;
    // Tests replace the save (true: written).
    std::function<bool(bool temp, bool exiting)> saveDesktop;

    // What the subsystems of containers, shortcuts, pictures and reminders keep in the files.
    std::function<void(storage::SettingsData &)> collectWorkspaceItems;
    std::function<void(const storage::SettingsData &)> applyWorkspaceItems;
    std::function<QList<storage::ContainerFileData>()> collectContainers;
    std::function<void(const storage::ContainerSet &)> loadContainers;
    std::function<void()> restoreNestedContainers, refreshLinks, detachSavedContainers,
        refreshAllFeeds;
    std::function<void(const QString &buttonSet)> initButtons;

    // --- operations other parts of the program complete ---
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
    void wireTrayHotkeyLockKeyboard();
    void flashGroup(int Index);
    void restoreFlashedGroup();
    std::shared_ptr<class TrayIcon> m_trayIcon;
    bool m_hotkeyRegistered = false;
    std::shared_ptr<containers::Containers> m_containers;

    void connectEvents();
    void wireMenuCommands();
    void applyFirstStart();
    void applySavedBounds(const storage::SettingsData &s, bool haveSettings);
    WindowBounds bounds() const;
    void moveTo(const WindowBounds &b);
    double screenWidth() const;
    bool wideBorder();
    void setDockedColor(bool docked);
    void beginNativeFrameAction(int hitCode);
    AppState &m_state;
};

} // namespace app
