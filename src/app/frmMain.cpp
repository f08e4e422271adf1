/*
 * Builds the workspace window. The constructor creates the frame's controls, mostly as children of
 * picBack, and lays them out at design positions in twips. It keeps the option menu checks and the
 * delete-confirmation check in step with their state, then wires events, tray and hotkey, menu
 * commands and subsystems. Form_Load, reached through the Load event, sets a fresh workspace's
 * start values before any file is read. The other methods report splash progress, move the window
 * aside before something launches, map outside drops onto the bare surface and hook the mouse
 * wheel.
 */
#include "app/frmMain.h"

#include "app/Subsystems.h"
#include "app/WorkspaceMenus.h"
#include "appearance/frmSplash.h"
#include "containers/Containers.h"
#include "core/appearance/Version.h"
#include "core/ui/DockingRules.h"
#include "dragdrop/DragDrop.h"
#include "feeds/Feeds.h"
#include "platform/forms/Twips.h"
#include "shortcuts/Shortcuts.h"
#include "ui/FrameArt.h"
#include "ui/MdlHook.h"
#include "ui/MultiLineTooltips.h"
#include "ui/TopmostRegistry.h"

namespace app {

using forms::PictureBox;

frmMain::frmMain(Workspace &ws)
    : forms::Form(QStringLiteral("frmMain"),
                  forms::FormStyle{.borderless = true, .toolWindow = true, .everyDesktop = true}),
      picBack(*this, QStringLiteral("picBack")),
      PicShrinkExpandAllToolbar(picBack, QStringLiteral("PicShrinkExpandAllToolbar")),
      PicFoldUnfoldAllToolbar(picBack, QStringLiteral("PicFoldUnfoldAllToolbar")),
      PicRSSRefreshALL(picBack, QStringLiteral("PicRSSRefreshALL")),
      picMoveMe(picBack, QStringLiteral("picMoveMe")),
      lblCaption(picMoveMe, QStringLiteral("lblCaption")),
      PicUnLockToolbar(picBack, QStringLiteral("PicUnLockToolbar")),
      PicLockToolbar(picBack, QStringLiteral("PicLockToolbar")),
      PicDock(picBack, QStringLiteral("PicDock")), PicTray(picBack, QStringLiteral("PicTray")),
      ImgLock(picBack, QStringLiteral("ImgLock")), PicClick(picBack, QStringLiteral("PicClick")),
      PicDrag(picBack, QStringLiteral("PicDrag")), imgBack(picBack, QStringLiteral("imgBack")),
      SelectRect(picBack, QStringLiteral("SelectRect")), m_ws(ws), m_state(ws.state())
{
    // The frame record follows the window, however it was moved.
    const auto keepFrame = [this] {
        // The record is rewritten on every geometry change, not only at save time, so a save at
        // any moment finds the current bounds and window state.
        m_ws.records().frame.set({Left(), Top(), Width(), Height(), WindowState()});
    };
    connect(this, &forms::Form::geometryChanged, this, keepFrame);
    // Design layout; ResizeForm recomputes what depends on the window's size.
    Move(0, 0, 11085, 7980);
    setKeyPreview(true);
    setOLEDropMode(true);
    setForeColor(0xFFFFFF);
    picBack.setBorderStyle(forms::vbBSNone);
    // The surface sits 120 twips in from the form's left and top; 120 + 10875 = 10995 of the 11085
    // width.
    picBack.Move(120, 120, 10875, 7755);

    // The options' check marks show them.
    WorkspaceOptions &options = ws.options();
    // Each option's menu item starts with the option's current value, and the changed connection
    // below keeps it current afterwards.
    for (const OptionInfo &o : optionTable())
        menus.item(QLatin1String(o.menuItem)).Checked = options.value(o.option);
    connect(&options, &WorkspaceOptions::changed, this, [this](Option option, bool on) {
        menus.item(QLatin1String(optionInfo(option).menuItem)).Checked = on;
    });
    // Any settings change re-reads ConfirmDelete into its menu check, whichever setting actually
    // changed.
    connect(&m_state, &AppState::settingsChanged, this,
            [this] { mnuDeleteConfirmation.Checked = m_state.ConfirmDelete; });

    struct Button {
        PictureBox *box;
        double left;
        QPixmap picture;
    };
    // The three toolbar buttons sit left to right at 120, 450 and 800 twips; the lock buttons and
    // PicDock are left at 0 here.
    const Button buttons[] = {
        {&PicShrinkExpandAllToolbar, 120, ui::frameart::shrinkAll()},
        {&PicFoldUnfoldAllToolbar, 450, ui::frameart::foldAll()},
        {&PicRSSRefreshALL, 800, ui::frameart::rss()},
        {&PicUnLockToolbar, 0, ui::frameart::unlocked()},
        {&PicLockToolbar, 0, ui::frameart::locked()},
        {&PicDock, 0, ui::frameart::dock()},
    };
    for (const Button &b : buttons) {
        b.box->setBorderStyle(forms::vbBSNone);
        // Every button is a 240-twip square, 110 twips below the surface's top.
        b.box->Move(b.left, 110, 240, 240);
        b.box->setPicture(b.picture);
        b.box->setMouseIcon(ui::frameart::clickPointer());
        b.box->setMousePointer(forms::vbCustom);
    }
    // Both lock buttons start hidden, while PicDock and the three toolbar buttons show.
    PicUnLockToolbar.setVisible(false);
    PicLockToolbar.setVisible(false);

    picMoveMe.setBorderStyle(forms::vbBSNone);
    // The title bar starts at 1160, just right of the RSS button, which ends at 800 + 240 = 1040.
    picMoveMe.Move(1160, 120, 4575, 240);
    // The caption is 255 tall and 15 below the bar's top, so it reaches 30 twips past the 240-tall
    // bar.
    lblCaption.Move(0, 15, 3975, 255);
    lblCaption.setAlignment(forms::vbCenter);
    lblCaption.setBackStyle(forms::vbTransparent);
    lblCaption.setFontName(QStringLiteral("Verdana"));
    lblCaption.setFontSize(6.75);
    lblCaption.setFontBold(true);
    lblCaption.setMouseIcon(ui::frameart::dragPointer());
    lblCaption.setMousePointer(forms::vbCustom);
    lblCaption.setToolTipText(QStringLiteral(
        "Drag to move window | Win+S: Show/Hide | Esc: Dock | Double Click: Maximize"));

    // These four start hidden; PicClick and PicDrag hold the pointer pictures that clickPointer
    // and dragPointer return.
    for (PictureBox *hidden : {&PicTray, &ImgLock, &PicClick, &PicDrag}) {
        hidden->setBorderStyle(forms::vbBSNone);
        hidden->setVisible(false);
    }
    PicClick.setPicture(ui::frameart::clickPointer());
    PicDrag.setPicture(ui::frameart::dragPointer());
    ImgLock.Move(0, 0, 240, 240);
    ImgLock.setPicture(ui::frameart::locked());
    imgBack.setVisible(false);
    imgBack.setStretch(true);
    // The stretched wallpaper is sent behind every other control on the surface.
    imgBack.ZOrder(1);
    SelectRect.setVisible(false);

    // The wiring runs only after every control has been laid out, and in this order.
    wireTrayHotkeyLockKeyboard();
    connectEvents();
    wireMenuCommands();
    wireSubsystems();
}

frmMain::~frmMain() = default;

std::optional<QPointF> frmMain::surfaceDropPoint(double X, double Y) const
{
    const QWidget *surface = picBack.clientWidget();
    // Without a client widget for the surface or a widget for the form there is nothing to map
    // through, so no point is returned.
    if (!surface || !widget()) return std::nullopt;
    // X and Y are form twips converted to form pixels; for example, at 15 twips per pixel, X =
    // 1500 becomes pixel 100.
    const QPointF pixels(X / forms::twipsPerPixelX(), Y / forms::twipsPerPixelY());
    const QPointF local = surface->mapFrom(widget(), pixels);
    // A point outside the surface's rectangle, such as over the frame border, is refused.
    if (!QRectF(surface->rect()).contains(local)) return std::nullopt;
    // Only the bare background: no control, windowed or drawn by the surface, lies there.
    const QPoint at = local.toPoint();
    // A child widget at the point is accepted only when the control it belongs to is picBack
    // itself; a button, the title bar or any other control refuses the drop.
    if (const QWidget *child = surface->childAt(at);
        child && forms::controlAt(child, child->mapFrom(surface, at)) != &picBack)
        return std::nullopt;
    // The result is in twips again, but measured from the surface's corner rather than the form's.
    return QPointF(forms::pixelsToTwipsX(local.x()), forms::pixelsToTwipsY(local.y()));
}

void frmMain::connectEvents()
{
    events.Load = [this] { Form_Load(); };
    events.Unload = [this](int &cancel) { Form_Unload(cancel); };
    events.Resize = [this] { Form_Resize(); };
    events.MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    events.MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    picMoveMe.events.MouseDown = [this](int b, int s, double x, double y) {
        picMoveMe_MouseDown(b, s, x, y);
    };
    lblCaption.events.MouseDown = [this](int b, int s, double x, double y) {
        lblCaption_MouseDown(b, s, x, y);
    };
    lblCaption.events.DblClick = [this] { lblCaption_DblClick(); };
    PicDock.events.MouseDown = [this](int b, int s, double x, double y) {
        PicDock_MouseDown(b, s, x, y);
    };
    PicDock.events.MouseUp = [this](int b, int s, double x, double y) {
        PicDock_MouseUp(b, s, x, y);
    };

    TimerHide.onTimer = [this] { TimerHide_Timer(); };
    TimerReminders.onTimer = [this] { TimerReminders_Timer(); };
    events.Activate = [this] { Form_Activate(); };
    TimerShow.onTimer = [this] { TimerShow_Timer(); };
    TimerSlide.onTimer = [this] { TimerSlide_Timer(); };

    // Menu items with a plain click handler are wired from this one table to their member
    // functions.
    const std::pair<forms::MenuItem *, void (frmMain::*)()> commands[] = {
        {&mnuExitMainWin, &frmMain::mnuExitMainWin_Click},
        {&mnuExitApp, &frmMain::mnuExitApp_Click},
        {&mnuReload, &frmMain::mnuReload_Click},
        {&mnuQuillfernDir, &frmMain::mnuQuillfernDir_Click},
        {&mnuDeleteConfirmation, &frmMain::mnuDeleteConfirmation_Click},
        {&mnuTranslucent, &frmMain::mnuTranslucent_Click},
        {&mnuShowTime, &frmMain::mnuShowTime_Click},
        {&mnuDockTop, &frmMain::mnuDockTop_Click},
        {&mnuDockLeft, &frmMain::mnuDockLeft_Click},
        {&mnuDockRight, &frmMain::mnuDockRight_Click},
        {&mnuDockNow, &frmMain::mnuDockNow_Click},
        {&mnuAnimateDock, &frmMain::mnuAnimateDock_Click},
        {&mnuWideDockingBorder, &frmMain::mnuWideDockingBorder_Click},
        {&mnuAbout, &frmMain::mnuAbout_Click},
        {&mnuTips, &frmMain::mnuTips_Click},
        {&mnuCheckForUpdate, &frmMain::mnuCheckForUpdate_Click},
    };
    for (const auto &[item, handler] : commands)
        item->onClick = [this, h = handler] { (this->*h)(); };
}

// Start values of a fresh workspace, before any file is read.
void frmMain::Form_Load()
{
    // Loading is set first; the header states that no save writes anything while loading.
    m_state.Loading = true;
    setHeight(5265);
    SetCaptionVersion();
    // The hovered headline, the jump position and the viewer's and search's values.
    m_ws.feeds().resetToStartValues();
    m_state.setConfirmDelete(true);
    // The last click starts at 600,200, and -1 stands for no container.
    m_state.LastClickX = 600;
    m_state.LastClickY = 200;
    m_state.LastClickContainer = -1;

    m_state.setSurfaceBackColor(0);
    m_state.setSurfaceForeColor(0xFFFFFF); // the selection colour: the shortcut text colour
    picBack.setBackColor(m_state.SurfaceBackColor);
    picBack.setForeColor(m_state.SurfaceForeColor);
    // The title bar and the frame's buttons take the surface's background colour, 0 at start.
    for (PictureBox *b :
         {&picMoveMe, &PicDock, &PicShrinkExpandAllToolbar, &PicFoldUnfoldAllToolbar,
          &PicRSSRefreshALL, &PicUnLockToolbar, &PicLockToolbar})
        b->setBackColor(m_state.SurfaceBackColor);
    lblCaption.setForeColor(ForeColor());
    // New containers take the template container's colours until the settings file says
    // otherwise.
    containers::Containers &templateOwner = m_ws.containers();
    // Container 0 is the template. Its face is matched to its inner area before its border's
    // colours become the state's container colours.
    const forms::PictureBox &templateBorder = templateOwner.grpBorder[0];
    templateOwner.matchFaceToInnerArea(0);
    m_state.setContainerFor(templateBorder.BackColor());
    m_state.setContainerLabel(templateBorder.ForeColor());

    // -1: no container is expanded.
    m_state.ExpandedContainer = -1;
    m_state.setDockingColor(0xFF0000);
    // DockWhere goes back to the value it is declared with.
    DockWhere = 3;
    m_ws.options().set(Option::Lock, false);
    m_ws.containers().forgetAutoUnfolded();
    m_ws.dragDrop().forgetDraggedLink();
    m_state.ReminderPending = false;
    NoSave = false;
    AddTrayIcon();
    MultiLineTooltips::InstallMultiLineTooltips();
    // Tooltips are allowed several lines and are capped at a width of 400.
    MultiLineTooltips::SetTooltipMaxWidth(400);
    m_ws.shortcuts().roundQuickSearchCorners();
}

void frmMain::SetCaptionVersion()
{
    // The caption is the name followed by the version string, and it stays there until showCaption
    // replaces it.
    lblCaption.setCaption(QStringLiteral("Quillfern ") + MainModule::GetVersionString());
}

bool frmMain::splashShown() const
{
    // Loaded is checked first, so a splash that is not loaded is never asked whether it is
    // visible.
    const frmSplash &splash = m_ws.splash();
    return splash.Loaded() && splash.Visible();
}

void frmMain::SetSplashStatus(const QString &text)
{
    frmSplash &splash = m_ws.splash();
    // Status text is dropped while the splash is not loaded; SetSplashCount drops counts in the
    // same case.
    if (!splash.Loaded()) return;
    splash.showProgress(text);
}

void frmMain::SetSplashCount(int done, int total)
{
    frmSplash &splash = m_ws.splash();
    if (splash.Loaded()) splash.showCount(done, total);
}

void frmMain::PreLaunch()
{
    // Out of the way before something opens: to the edge at once, or off the top layer when
    // the workspace fills the screen.
    if (WindowState() == forms::vbMaximized)
        ui::SetOnTop(this, false, true, false);
    else
        DockMe(false);
}

void frmMain::hookWheel()
{
    // The main window is subclassed with two callbacks, one for the vertical wheel and one for the
    // horizontal wheel. Each passes the keys, rotation and pointer position through unchanged.
    ui::MdlHook::SubclassMainWindow(
        *this, [this](int k, int r, int x, int y) { MouseWheel(k, r, x, y); },
        [this](int k, int r, int x, int y) { MouseHWheel(k, r, x, y); });
}

} // namespace app
