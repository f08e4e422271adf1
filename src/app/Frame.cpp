/*
 * Manages the main window's frame. It lays out the surface, the caption strip and the toolbar
 * buttons on resize, applies the display colours and button pictures, and turns presses on the
 * frame into native moves or resizes through the hit codes from frameZoneAt. Form_Resize calls
 * ResizeForm with Startup false, so the wallpaper stretch waits for TimerResizePic; a start-up
 * call stretches it at once. On a docked window, a press in the frame undocks it, and a move arms
 * TimerShow instead of setting the pointer shape. Translucency and the caption clock are switched
 * from their menu options here as well.
 */
#include "app/frmMain.h"

#include "app/Subsystems.h"
#include "appearance/Appearance.h"
#include "appearance/ButtonSets.h"

#include "core/app/FrameZones.h"
#include "core/appearance/Version.h"
#include "platform/forms/Twips.h"
#include "platform/system/Services.h"

#include <QLocale>
#include <QPainterPath>

namespace app {

using forms::PictureBox;

void frmMain::ResizeForm(bool Startup)
{
    // Leaves a 50-unit border all round: a 6000-wide window gets a 5900-wide surface.
    picBack.Move(50, 50, Width() - 100, Height() - 100);
    // The caption strip leaves 1950 units at the right for the buttons; the caption label is as
    // wide as the strip.
    picMoveMe.setWidth(picBack.Width() - 1950);
    lblCaption.setWidth(picMoveMe.Width());
    // The dock button sits 16 pixels, converted to twips, plus 130 units in from the surface's
    // right edge; both lock buttons take the same place 320 units to its left.
    PicDock.setLeft(picBack.Width() - 16 * forms::twipsPerPixelX() - 130);
    PicLockToolbar.setLeft(PicDock.Left() - 320);
    PicUnLockToolbar.setLeft(PicDock.Left() - 320);
    // Stretching is slow: at start-up it is done at once, after a resize once the resizing
    // has paused.
    if (Startup)
        m_ws.appearance().StretchWallpaper();
    else
        TimerResizePic.setEnabled(true);
    // Rounded 11-pixel corners on the window, the surface and the caption bar.
    setRoundRegion(11);
    // The surface and the caption strip are clipped to rounded rectangles with a 5.5 radius, built
    // from their current widget rectangles.
    for (forms::Control *c :
         {static_cast<forms::Control *>(&picBack), static_cast<forms::Control *>(&picMoveMe)}) {
        QPainterPath path;
        const QRect r = c->widget()->rect();
        path.addRoundedRect(QRectF(r), 5.5, 5.5);
        c->setShape(QRegion(path.toFillPolygon().toPolygon()));
    }
    // Clears the surface's drawing after the reshape.
    picBack.Cls();
}

// The frame's share of the display properties: the surface, the window around it and the title
// bar in the Background colour, the title and the surface's text in the Foreground colour.
void frmMain::ApplyDisplayProperties(qint32 Background, qint32 Foreground)
{
    // The colours are stored in the state first, where later drawing such as the band border reads
    // them.
    m_state.setSurfaceBackColor(Background);
    m_state.setSurfaceForeColor(Foreground);
    // The surface keeps its drawing when its colour stays: the icons on it show that drawing
    // through, and are drawn again only when it changes.
    if (picBack.BackColor() != Background) picBack.setBackColor(Background);
    for (PictureBox *b :
         {&picMoveMe, &PicDock, &PicShrinkExpandAllToolbar, &PicFoldUnfoldAllToolbar,
          &PicRSSRefreshALL, &PicUnLockToolbar, &PicLockToolbar})
        b->setBackColor(Background);
    // The window's own colour is what shows in the border around the surface.
    setBackColor(Background);
    picBack.setForeColor(Foreground);
    lblCaption.setForeColor(Foreground);
}

void frmMain::SetButtonPictures(const appearance::ButtonPictures &p)
{
    // Each button is paired with its optional picture; a missing picture leaves that button's
    // current picture in place.
    const std::pair<PictureBox *, const std::optional<QPixmap> *> buttons[] = {
        {&PicShrinkExpandAllToolbar, &p.shrinkAll},
        {&PicFoldUnfoldAllToolbar, &p.foldAll},
        {&PicRSSRefreshALL, &p.rss},
        {&PicLockToolbar, &p.lock},
        {&PicUnLockToolbar, &p.unlock},
        {&PicDock, &p.dock},
    };
    for (const auto &[box, picture] : buttons)
        if (*picture) box->setPicture(**picture);
    // Set after the loop so that it takes the newly set lock picture.
    ImgLock.setPicture(PicLockToolbar.Picture()); // the lock sign shows the lock button's picture
}

void frmMain::Form_Resize()
{
    // Resize events during loading are ignored.
    if (m_state.Loading) return;
    Refresh();
    // Minimising hides the window instead of leaving it minimised.
    if (WindowState() == forms::vbMinimized) {
        Hide();
        return;
    }
    setCaption(QString());
    ResizeForm(false);
    // A window under 100 units in either direction is reset to 1500 by 1500.
    if (Width() < 100 || Height() < 100) {
        setHeight(1500);
        setWidth(1500);
    }
}

// A hit code of HTCAPTION starts a system move; the edge and corner codes start a system resize
// from those edges; any other code does nothing.
void frmMain::beginNativeFrameAction(int hitCode)
{
    Qt::Edges edges;
    switch (hitCode) {
    case HTCAPTION:
        startSystemMove();
        return;
    case HTLEFT:
        edges = Qt::LeftEdge;
        break;
    case HTRIGHT:
        edges = Qt::RightEdge;
        break;
    case HTTOP:
        edges = Qt::TopEdge;
        break;
    case HTBOTTOM:
        edges = Qt::BottomEdge;
        break;
    case HTTOPLEFT:
        edges = Qt::TopEdge | Qt::LeftEdge;
        break;
    case HTTOPRIGHT:
        edges = Qt::TopEdge | Qt::RightEdge;
        break;
    case HTBOTTOMLEFT:
        edges = Qt::BottomEdge | Qt::LeftEdge;
        break;
    case HTBOTTOMRIGHT:
        edges = Qt::BottomEdge | Qt::RightEdge;
        break;
    default:
        return;
    }
    startSystemResize(edges);
}

void frmMain::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    // On a docked window a press only undocks it, whatever the button.
    if (IsWindowDocked(*this)) {
        Undock();
        return;
    }
    if (Button != forms::vbLeftButton) return;
    const FrameZone zone = frameZoneAt(X, Y, Width(), Height());
    // Presses in a zone with HTNOWHERE have no effect.
    if (zone.hitCode != HTNOWHERE) beginNativeFrameAction(zone.hitCode);
}

bool frmMain::ArmShowTimer(int Button)
{
    // Returns true whenever the window is docked and not maximised, so that Form_MouseMove skips
    // the pointer shape. Only the first call after arming records the button and ArmPoint.
    if (WindowState() == forms::vbMaximized || !IsWindowDocked(*this)) return false;
    if (!ShowTimerArmed) {
        // Moving with the left button held makes TimerShow undock at once on its next tick.
        ShowAtOnce = Button == forms::vbLeftButton;
        ArmPoint = sys::services().cursor->pos();
        ShowTimerArmed = true;
        TimerShow.setEnabled(true);
    }
    return true;
}

void frmMain::Form_MouseMove(int Button, int Shift, double X, double Y)
{
    if (ArmShowTimer(Button)) return;
    if (WindowState() == forms::vbMaximized) return;
    // The pointer shape follows the frame zone and is set only when it changes.
    const int pointer = frameZoneAt(X, Y, Width(), Height()).pointer;
    if (pointer != MousePointer()) setMousePointer(pointer);
}

void frmMain::picMoveMe_MouseDown(int Button, int Shift, double X, double Y)
{
    // The left button drags the window by its caption; any other button opens the main menu.
    if (Button == forms::vbLeftButton)
        beginNativeFrameAction(HTCAPTION);
    else
        ShowMainMenu();
}

void frmMain::lblCaption_MouseDown(int Button, int Shift, double X, double Y)
{
    picMoveMe_MouseDown(Button, Shift, X, Y);
}

void frmMain::lblCaption_DblClick()
{
    // A double-click toggles between normal and maximised; a minimised window is left alone.
    if (WindowState() == forms::vbNormal)
        setWindowState(forms::vbMaximized);
    else if (WindowState() == forms::vbMaximized)
        setWindowState(forms::vbNormal);
}

void frmMain::mnuTranslucent_Click()
{
    m_ws.options().toggle(Option::Translucent);
    // The option is toggled first and then passed negated: with Translucent on, Opaque is false
    // and the window becomes layered.
    SetTranslucency(!m_ws.options().value(Option::Translucent));
    m_ws.changes().changed();
}

void frmMain::SetTranslucency(bool Opaque)
{
    if (Opaque)
        setLayered(false);
    else
        setLayered(true, 210);
}

QString frmMain::clockCaption() const
{
    // The date is in the default locale's long format, followed by the time in 12-hour form with
    // AM/PM.
    const QDateTime now = sys::services().clock->now();
    const QLocale locale;
    return locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral(" | ") +
           now.time().toString(QStringLiteral("hh:mm AP"));
}

void frmMain::mnuShowTime_Click()
{
    m_ws.options().toggle(Option::ShowTime);
    if (m_ws.options().value(Option::ShowTime))
        lblCaption.setCaption(clockCaption());
    else
        SetCaptionVersion();
    m_ws.changes().changed();
}

// The window manager draws shadows on X11; the setting is kept so it travels with the files.
void frmMain::DropShadow() {}

} // namespace app
