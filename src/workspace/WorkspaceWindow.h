#pragma once

#include <QPixmap>
#include <QString>
#include <QtGlobal>

namespace forms {
class Control;
class Form;
class Holder;
class PictureBox;
} // namespace forms

namespace appearance {
struct ButtonPictures;
}

namespace workspace {

// The title bar's buttons a subsystem draws pressed.
enum class ToolbarButton { ShrinkExpandAll, FoldUnfoldAll, RssRefreshAll };

// The window's timers a subsystem starts or stops.
enum class WindowTimer { Hide, ResizeWallpaper, ShowProperties, FadeInReminder };

// The workspace window as the subsystems see it: the surface their items lie on, its place on
// the screen and the operations they ask of it. The window's own controls (frame, title bar
// buttons, wallpaper, timers) change only through these operations.
class WorkspaceWindow {
public:
    // --- reading the window ---
    // The window itself: its place, size, visibility and controls.
    virtual const forms::Form &form() const = 0;
    // The background every workspace item lies on, as the holder items are placed in.
    virtual forms::Holder &surface() = 0;
    // The same background, to read its size, colours and picture.
    virtual const forms::PictureBox &surfaceBox() const = 0;
    // The bottom of the title bar on the surface, in twips: nothing is placed above it.
    virtual int titleBarBottom() const = 0;
    // The pointers shown over a shortcut: dragging and clicking it.
    virtual QPixmap dragPointer() const = 0;
    virtual QPixmap clickPointer() const = 0;
    // True while the selection band is drawn over the background, and where it started.
    virtual bool bandShown() const = 0;
    virtual int bandAnchorX() const = 0;
    virtual int bandAnchorY() const = 0;

    // --- docking, frame and focus ---
    virtual void EnableDisableTimerHide(bool Enable) = 0;
    virtual bool DockMe(bool CanAnimate) = 0;
    virtual bool IsWindowDocked(const forms::Form &TheForm) const = 0;
    virtual bool MouseOnWindow() const = 0;
    virtual void ResizeForm(bool Startup) = 0;
    virtual void Form_MouseMove(int Button, int Shift, double X, double Y) = 0;
    // The pointer, or a drag from another program, moves over the window: docked, it comes
    // back once the pointer rests, whatever lies under the pointer. Whether it is docked.
    virtual bool ArmShowTimer(int Button) = 0;
    virtual void Form_KeyDown(int &KeyCode, int Shift) = 0;
    virtual void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) = 0;
    virtual void setMousePointer(int pointer) = 0;
    // A note or a rename box holds the keys: the workspace's own keys stay off.
    virtual void setNoteHasFocus(bool hasFocus) = 0;
    // The window comes to the front with the keys, as one the user clicks does.
    virtual void takeForeground() = 0;
    virtual void setTimerEnabled(WindowTimer timer, bool enabled) = 0;

    // --- title bar ---
    virtual void SetCaptionVersion() = 0;
    virtual void showCaption(const QString &text) = 0;
    virtual void SetButtonPictures(const appearance::ButtonPictures &p) = 0;
    // Draws the button inverted: pressed, or released again.
    virtual void invertToolbarButton(ToolbarButton button) = 0;
    virtual void refreshToolbarButton(ToolbarButton button) = 0;

    // --- the background's colours and wallpaper ---
    virtual void ApplyDisplayProperties(qint32 Background, qint32 Foreground) = 0;
    // The picture waiting to be stretched over the surface.
    virtual QPixmap wallpaper() const = 0;
    virtual void setWallpaper(const QPixmap &picture) = 0;
    // The wallpaper takes the surface's size, before it is stretched over it.
    virtual void fitWallpaperToSurface() = 0;
    virtual void setSurfacePicture(const QPixmap &picture) = 0;
    virtual void setSurfaceAutoRedraw(bool on) = 0;
    // The wallpaper goes behind everything on the surface again.
    virtual void sendWallpaperBack() = 0;

    // --- the editing lock ---
    virtual void ShowLockedWarning(const forms::Control &Ctl, bool Flash) = 0;
    virtual void BrieflyUnlock() = 0;
    virtual void flashGroup(int Index) = 0;

    // --- start-up ---
    // The start-up splash is up: it shows the progress instead of the title bar.
    virtual bool splashShown() const = 0;
    virtual void SetSplashStatus(const QString &text) = 0;
    virtual void SetSplashCount(int done, int total) = 0;
    virtual void PreLaunch() = 0;

protected:
    ~WorkspaceWindow() = default;
};

} // namespace workspace
