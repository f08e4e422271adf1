/*
 * Builds and runs the floating toolbar: eleven 240-twip image buttons in one row, a tip label
 * above them and a selection shape that follows the hovered button. A click on button k clicks the
 * menu item commandOf gives for k, so the toolbar holds no command logic of its own. Three timers
 * drive it. The fade-in raises the layered opacity after Form_Load. The hide timer polls the
 * pointer and, once the pointer leaves a toolbar that was not dragged, starts the fade-out, which
 * closes the form. ShowAt places the toolbar and records that spot, and close stops every timer
 * before unloading.
 */
#include "appearance/frmToolbar.h"

#include "platform/forms/Twips.h"
#include "platform/system/Services.h"
#include "ui/TopmostRegistry.h"
#include "workspace/Services.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using workspace::Option;

namespace appearance {

namespace {
// Must match the rows of kToolbar and the entries of commandOf's list; indexes 0 to 10 address all
// three.
constexpr int kButtons = 11;
// The opacity a faded-in toolbar rests at, on setLayered's scale where 0 is invisible.
constexpr int kRestingOpacity = 220;
// Added on each tick and then rounded, so each step moves the counter by 13: nearbyint(13 + 12.8)
// = 26.
constexpr double kFadeStep = 12.8;

// The buttons by index: left edge and tip; commandOf gives the command a click runs.
struct ToolbarButton {
    // In twips from the toolbar's left. Each button is 240 wide, so the eleven lefts tile 0 to
    // 2640, the client width set in buildControls.
    double left;
    const char *tip;
};
// Ordered by index, not by position: New RSS is index 10 yet sits at 240, between the first two
// buttons. The same index picks the glyph and, through commandOf, the command.
const ToolbarButton kToolbar[kButtons] = {
    {0, "New Container | Ctrl+C"},
    {480, "New Note | Ctrl+N"},
    {720, "New Reminder | Ctrl+R"},
    {960, "New Picture | Ctrl+P"},
    {1200, "New File Shortcut | Ctrl+F"},
    {1440, "New Dir Shortcut | Ctrl+D"},
    {1680, "New Web URL | Ctrl+W"},
    {1920, "Display Properties | F4"},
    {2160, "Save Workspace | F8"},
    {2400, "Toggle Transparency | F9"},
    {240, "New RSS | Ctrl+E"},
};

// Index must lie in 0..kButtons-1. The array is read without a check, so callers test the range
// first.
forms::MenuItem &commandOf(const AppearanceMenus &m, int index)
{
    // Same order as kToolbar, so index 10 clicks mnuAddRSS.
    forms::MenuItem *const commands[kButtons] = {
        &m.mnuNew,         &m.mnuNewNote,       &m.mnuAddReminder, &m.mnuAddPicture,
        &m.mnuAddFileLink, &m.mnuAddFolderLink, &m.mnuAddLink,     &m.mnuProperties,
        &m.mnuSave,        &m.mnuTranslucent,   &m.mnuAddRSS,
    };
    return *commands[index];
}

// The buttons' 16 x 16 images, drawn here: light strokes on the black toolbar.
QPixmap glyph(int index)
{
    // Starts transparent, and an index past 10 falls to default, so that index returns a blank
    // image.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 230, 230), 1.2));
    const QColor accent(90, 160, 240);
    switch (index) {
    case 0: // container: a box with a title bar
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.fillRect(QRectF(2, 3, 12, 3), accent);
        break;
    case 1: // note: a page with lines
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        for (double y : {5.0, 8.0, 11.0})
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case 2: // reminder: a clock face
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
        p.drawLine(QPointF(8, 8), QPointF(11, 8));
        break;
    case 3: { // picture: a frame with a hill
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        QPainterPath hill(QPointF(2, 12));
        hill.lineTo(6, 7);
        hill.lineTo(9, 10);
        hill.lineTo(11, 8);
        hill.lineTo(14, 12);
        p.fillPath(hill, accent);
        break;
    }
    case 4: { // file shortcut: a page with a folded corner
        QPainterPath page(QPointF(3.5, 1.5));
        page.lineTo(9.5, 1.5);
        page.lineTo(12.5, 4.5);
        page.lineTo(12.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        p.drawPath(page);
        break;
    }
    case 5: { // folder shortcut: a folder
        QPainterPath folder(QPointF(1.5, 4.5));
        folder.lineTo(6, 4.5);
        folder.lineTo(7.5, 6);
        folder.lineTo(14.5, 6);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        p.fillPath(folder, QColor(230, 190, 80));
        break;
    }
    case 6: // web address: a globe
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawEllipse(QRectF(5, 2, 6, 12));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    case 7: // display properties: four colour squares
        p.fillRect(QRectF(2, 2, 6, 6), QColor(220, 60, 60));
        p.fillRect(QRectF(8, 2, 6, 6), QColor(60, 180, 80));
        p.fillRect(QRectF(2, 8, 6, 6), accent);
        p.fillRect(QRectF(8, 8, 6, 6), QColor(240, 200, 60));
        break;
    case 8: // save: a disk
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.fillRect(QRectF(5, 3, 6, 4), accent);
        p.drawRect(QRectF(5.5, 9.5, 5, 4));
        break;
    case 9: // transparency: two overlapping squares, one see-through
        p.fillRect(QRectF(2, 2, 8, 8), QColor(230, 230, 230));
        p.fillRect(QRectF(6, 6, 8, 8), QColor(90, 160, 240, 140));
        break;
    case 10: // feed: the broadcast arcs
        p.setPen(QPen(QColor(245, 150, 40), 1.8));
        p.drawEllipse(QRectF(2.5, 11.5, 2, 2));
        // Angles are in sixteenths of a degree, so 90 * 16 is a quarter arc. Both rectangles
        // centre near the dot, at (3,12) and (2,12).
        p.drawArc(QRectF(-4, 5, 14, 14), 0, 90 * 16);
        p.drawArc(QRectF(-9, 1, 22, 22), 0, 90 * 16);
        break;
    default:
        break;
    }
    return pixmap;
}
} // namespace

frmToolbar::frmToolbar(workspace::Services &ws, const AppearanceMenus &menus)
    : forms::Form(QStringLiteral("frmToolbar"), forms::FormStyle{true, true, false}),
      lblTip(*this, QStringLiteral("lblTip")), Label1(*this, QStringLiteral("Label1")),
      ShapeSel(*this, QStringLiteral("ShapeSel")), ImgToolbar(*this, QStringLiteral("ImgToolbar")),
      TimerFadeIn(QStringLiteral("TimerFadeIn"), 10),
      TimerFadeOut(QStringLiteral("TimerFadeOut"), 10),
      TimerHideToolbar(QStringLiteral("TimerHideToolbar"), 50), m_ws(ws), m_menus(menus)
{
    buildControls();
    wireEvents();
}

frmToolbar::~frmToolbar()
{
    // The callbacks capture this; disabling and clearing them keeps a pending tick from calling
    // into a destroyed form.
    for (forms::Timer *t : {&TimerFadeIn, &TimerFadeOut, &TimerHideToolbar}) {
        t->setEnabled(false);
        t->onTimer = nullptr;
    }
}

void frmToolbar::buildControls()
{
    // A client area of 2640 x 435 inside a thin frame.
    Move(0, 0, 2640 + 2 * forms::twipsPerPixelX(), 435 + 2 * forms::twipsPerPixelY());
    setBackColor(0);
    setKeyPreview(true);
    QFont small(QStringLiteral("Verdana"));
    small.setPointSizeF(6.75);
    small.setBold(true);
    lblTip.Move(0, 0, 2535, 195);
    lblTip.setBackStyle(forms::vbTransparent);
    lblTip.setForeColor(0xFFFFFF);
    lblTip.setFont(small);
    lblTip.setToolTipText(QStringLiteral("Drag to Keep Open"));
    lblTip.setCaption(tipText(0));
    Label1.Move(2400, -30, 255, 195);
    Label1.setBackStyle(forms::vbTransparent);
    Label1.setForeColor(0x8080FF);
    Label1.setFont(small);
    Label1.setCaption(QStringLiteral("x"));
    Label1.setToolTipText(QStringLiteral("Stop showing the Floating Toolbar (to hide it for now, "
                                         "move the mouse or click the workspace)"));
    // Ten twips left of button 0 and 265 wide, the shape frames a 240-wide button with a margin.
    // ImgToolbar_MouseMove keeps that -10 offset.
    ShapeSel.Move(-10, 180, 265, 280);
    ShapeSel.setBorderColor(0x000000);
    for (int k = 0; k < kButtons; ++k) {
        // The image for slot k. Slot 0 sits 5 twips lower than the rest.
        forms::Image &image = ImgToolbar.Load(k);
        image.setStretch(true);
        image.Move(kToolbar[k].left, k == 0 ? 200 : 195, 240, 240);
        image.setPicture(glyph(k));
        image.setVisible(true);
    }
}

void frmToolbar::wireEvents()
{
    // The adapters drop the arguments the handlers ignore, such as the mouse coordinates.
    events.Load = [this] { Form_Load(); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    ImgToolbar.MouseMove = [this](int k, int, int, double, double) { ImgToolbar_MouseMove(k); };
    ImgToolbar.Click = [this](int k) { ImgToolbar_Click(k); };
    lblTip.events.MouseMove = [this](int b, int, double, double) { lblTip_MouseMove(b); };
    Label1.events.Click = [this] { Label1_Click(); };
    TimerFadeIn.onTimer = [this] { TimerFadeIn_Timer(); };
    TimerFadeOut.onTimer = [this] { TimerFadeOut_Timer(); };
    TimerHideToolbar.onTimer = [this] { TimerHideToolbar_Timer(); };
}

QString frmToolbar::tipText(int Index)
{
    // Any index outside 0..10 gives an empty caption instead of reading past kToolbar.
    return Index >= 0 && Index < kButtons ? QString::fromLatin1(kToolbar[Index].tip) : QString();
}

// Loaded on the first click that shows it: on top of other windows, invisible, fading in.
void frmToolbar::Form_Load()
{
    ui::SetOnTop(this, true, false, false);
    // Opacity 0 hides the toolbar until TimerFadeIn's first tick. The hide timer starts polling at
    // once, while the toolbar is still fading in.
    setLayered(true, 0);
    FadeInCounter = FadeOutCounter = 0;
    TimerFadeIn.setEnabled(true);
    TimerHideToolbar.setEnabled(true);
}

// Any key closes the toolbar and does what it does on the workspace.
void frmToolbar::Form_KeyDown(int &KeyCode, int Shift)
{
    // Cleared before the key is passed on, so the workspace state shows no toolbar while its key
    // handler runs.
    m_ws.state().ToolbarShown = false;
    m_ws.window().Form_KeyDown(KeyCode, Shift);
    close();
}

void frmToolbar::ImgToolbar_MouseMove(int Index)
{
    // Keeps the selection shape 10 twips left of the hovered button, the same offset it starts
    // with in buildControls.
    ShapeSel.setLeft(ImgToolbar[Index].Left() - 10);
    lblTip.setCaption(tipText(Index));
}

void frmToolbar::ImgToolbar_Click(int Index)
{
    // Guards commandOf, which indexes without a check.
    if (Index < 0 || Index >= kButtons) return;
    commandOf(m_menus, Index).Click();
}

// Dragging the tip moves the window as a title bar would, and keeps the workspace in place.
void frmToolbar::lblTip_MouseMove(int Button)
{
    if (Button != forms::vbLeftButton) return;
    // Read by TimerHideToolbar. During the system move, Left and Top still hold the placed spot,
    // so without this flag a dragged toolbar would look unmoved and fade out.
    m_draggedByTip = true;
    startSystemMove();
    m_ws.window().setTimerEnabled(workspace::WindowTimer::Hide, false);
}

void frmToolbar::Label1_Click()
{
    m_ws.options().set(Option::AddNewToolbar, false);
    sys::MsgBox(QStringLiteral("To show again: Right Click Menu >> Settings >> Global Settings >> "
                               "Show Floating Toolbar"),
                sys::vbOKOnly | sys::vbInformation | sys::vbSystemModal,
                QStringLiteral("Floating Toolbar"));
    // ToolbarShown is cleared here as on the other close paths, before close unloads the form.
    m_ws.state().ToolbarShown = false;
    close();
}

// Opacity 13, 26, ... 208, 221, then it rests at 220.
void frmToolbar::TimerFadeIn_Timer()
{
    // The + 1 lets one step land on 221, just past the resting value, before the final tick sets
    // 220: 208 + 12.8 = 220.8 < 221.
    if (FadeInCounter + kFadeStep < kRestingOpacity + 1) {
        FadeInCounter = static_cast<int>(std::nearbyint(FadeInCounter + kFadeStep));
        setLayered(true, FadeInCounter);
        return;
    }
    TimerFadeIn.setEnabled(false);
    // Zeroed so that the next load fades in from the start.
    FadeInCounter = 0;
    setLayered(true, kRestingOpacity);
}

// Opacity 243, 230, ... 9 over 20 ticks, then the toolbar closes; nothing stops it once begun.
void frmToolbar::TimerFadeOut_Timer()
{
    // The counter goes up and the opacity shown is 256 minus it. After 247, 247 + 12.8 = 259.8 is
    // not below 256, so that tick closes the toolbar instead.
    if (FadeOutCounter + kFadeStep < 256) {
        FadeOutCounter = static_cast<int>(std::nearbyint(FadeOutCounter + kFadeStep));
        setLayered(true, 256 - FadeOutCounter);
        return;
    }
    TimerFadeOut.setEnabled(false);
    FadeOutCounter = 0;
    m_ws.state().ToolbarShown = false;
    close();
}

// The pointer off the toolbar fades it out where it was placed; dragged away, it stays.
void frmToolbar::TimerHideToolbar_Timer()
{
    // With no native window yet there is no screen position to compare with.
    if (!widget()) return;
    const QPoint pointer = sys::services().cursor->pos();
    const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
    // Width and Height are in twips, so dividing by twips per pixel gives the screen extent; for
    // example, 2670 twips at 15 a pixel is 178 pixels.
    const QPoint corner =
        origin + QPoint(static_cast<int>(std::lround(Width() / forms::twipsPerPixelX())),
                        static_cast<int>(std::lround(Height() / forms::twipsPerPixelY())));
    // The edges count as inside, so a pointer on the border keeps the toolbar up.
    if (pointer.x() >= origin.x() && pointer.x() <= corner.x() && pointer.y() >= origin.y() &&
        pointer.y() <= corner.y())
        return;
    // Unmoved and not taken by its tip, the toolbar fades out. Moved by any means, it stays and
    // ToolbarShown is set instead; this test repeats on each tick.
    if (Left() == ToolbarX && Top() == ToolbarY && !m_draggedByTip)
        TimerFadeOut.setEnabled(true);
    else
        m_ws.state().ToolbarShown = true;
}

void frmToolbar::ShowAt(double X, double Y)
{
    const forms::Form &main = m_ws.window().form();
    // The offsets put the clicked point 100 twips in from the left and 250 down. With the main
    // form at 0,0 and X, Y = 3000, 2000, the toolbar goes to 2900, 1750, so the pointer lies
    // inside button 0 (0..240 across, 200..440 down).
    Move(main.Left() + X - 100, main.Top() + Y - 250);
    Show();
    // Read back after Show from the toolbar's own numbers, so the hide timer compares like with
    // like.
    ToolbarX = Left();
    ToolbarY = Top();
    m_draggedByTip = false;
}

void frmToolbar::FadeOut()
{
    // A toolbar that is not loaded is left alone and no fade is started.
    if (Loaded()) TimerFadeOut.setEnabled(true);
}

void frmToolbar::close()
{
    // Stopping the timers first keeps a tick from arriving after Unload. The zeroed counters make
    // the next Form_Load start both fades afresh.
    for (forms::Timer *t : {&TimerFadeIn, &TimerFadeOut, &TimerHideToolbar})
        t->setEnabled(false);
    FadeInCounter = FadeOutCounter = 0;
    Unload();
}

} // namespace appearance
