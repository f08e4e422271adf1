/*
 * Carries out the window operations that the subsystems request through WorkspaceWindow, using
 * frmMain's own controls. Each timer or toolbar value is mapped to the one control that serves it,
 * so callers never touch the controls. The wallpaper lives in imgBack, which is stretched to
 * picBack's size and kept behind the other controls; the surface's own picture is set on picBack.
 */
#include "app/frmMain.h"

#include "app/Subsystems.h"

namespace app {

namespace {
// The title bar's buttons are squares of 900 twips.
constexpr double ToolbarButtonSide = 900;
} // namespace

int frmMain::titleBarBottom() const
{
    // The title bar is picMoveMe, and this is its bottom edge. With the constructor's layout (top
    // 120, height 240) it gives 360.
    return picMoveMe.Top() + picMoveMe.Height();
}

QPixmap frmMain::dragPointer() const
{
    return PicDrag.Picture();
}

QPixmap frmMain::clickPointer() const
{
    return PicClick.Picture();
}

bool frmMain::bandShown() const
{
    return SelectRect.Visible();
}

void frmMain::setTimerEnabled(WindowTimer timer, bool enabled)
{
    // A timer value outside the four cases leaves every timer as it is.
    switch (timer) {
    case WindowTimer::Hide:
        TimerHide.setEnabled(enabled);
        break;
    case WindowTimer::ResizeWallpaper:
        TimerResizePic.setEnabled(enabled);
        break;
    case WindowTimer::ShowProperties:
        TimerShowProperties.setEnabled(enabled);
        break;
    case WindowTimer::FadeInReminder:
        FadeInReminder.setEnabled(enabled);
        break;
    }
}

void frmMain::showCaption(const QString &text)
{
    lblCaption.setCaption(text);
}

static forms::PictureBox &buttonOf(frmMain &w, ToolbarButton button)
{
    // RssRefreshAll, and any value not named here, falls through to the RSS refresh button, so
    // every value yields a control.
    switch (button) {
    case ToolbarButton::ShrinkExpandAll:
        return w.PicShrinkExpandAllToolbar;
    case ToolbarButton::FoldUnfoldAll:
        return w.PicFoldUnfoldAllToolbar;
    case ToolbarButton::RssRefreshAll:
        break;
    }
    return w.PicRSSRefreshALL;
}

void frmMain::invertToolbarButton(ToolbarButton button)
{
    // The destination-invert mode ignores the empty source picture and inverts the button's own
    // pixels over the 900 by 900 square, so a second call restores them.
    buttonOf(*this, button)
        .PaintPicture(QPixmap(), 0, 0, ToolbarButtonSide, ToolbarButtonSide, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt, forms::vbDstInvert);
}

void frmMain::refreshToolbarButton(ToolbarButton button)
{
    buttonOf(*this, button).Refresh();
}

QPixmap frmMain::wallpaper() const
{
    return imgBack.Picture();
}

void frmMain::setWallpaper(const QPixmap &picture)
{
    imgBack.setPicture(picture);
}

void frmMain::fitWallpaperToSurface()
{
    // The stretched wallpaper is given the surface's current size so that it covers picBack after
    // a resize.
    imgBack.setWidth(picBack.Width());
    imgBack.setHeight(picBack.Height());
}

void frmMain::setSurfacePicture(const QPixmap &picture)
{
    // The same picture again leaves the drawing, and the icons showing it through, as they are.
    if (picture.cacheKey() == picBack.Picture().cacheKey()) return;
    picBack.setPicture(picture);
}

void frmMain::setSurfaceAutoRedraw(bool on)
{
    picBack.setAutoRedraw(on);
}

void frmMain::sendWallpaperBack()
{
    // ZOrder(1) sends the wallpaper behind the other controls on the surface.
    imgBack.ZOrder(1);
}

} // namespace app
