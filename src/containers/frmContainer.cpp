/*
 * Runs the window of a detached container: a borderless tool window shown on every desktop,
 * holding copies of the container's shortcut labels, an optional feed part, and two popup menus.
 * Form_Load gives it a WindowLinks list and hooks the mouse wheel. CopyLinkArray appends the
 * launch fields of workspace shortcuts, and a click copies one back into the workspace's detached
 * link before LinkClick runs. TimerHide docks the window at a screen edge when neither the mouse
 * nor the foreground is on it, either by jumping or by letting TimerSlide move it step by step.
 * Form_Unload sets WindowLinkCount to -1, and the mouse-down, hide-timer, screen and copy paths
 * treat that value as closed.
 */
#include "containers/frmContainer.h"

#include "containers/Containers.h"
#include "core/containers/DetachedDocking.h"
#include "core/ui/DockingRules.h"
#include "platform/forms/Events.h"
#include "platform/forms/Globals.h"
#include "platform/system/Services.h"
#include "ui/MdlHook.h"
#include "ui/Screens.h"
#include "ui/TopmostRegistry.h"
#include "workspace/FeedOps.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QEvent>

#include <utility>

using workspace::Option;

namespace containers {

namespace {

// Two hidden top-level menus: mnuMain for the window and mnuLink for one shortcut, each popped up
// by a right click.
std::vector<forms::MenuRow> windowMenuRows()
{
    return {
        {.level = 0, .name = "mnuMain", .caption = "mnuMain", .visible = false},
        {.level = 1, .name = "mnuAttach", .caption = "&Attach to Workspace"},
        {.level = 1, .name = "mnuSep", .caption = "-"},
        {.level = 1, .name = "mnuCloseAndDelete", .caption = "Close && &Delete"},
        {.level = 0, .name = "mnuLink", .caption = "mnuLink", .visible = false},
        {.level = 1, .name = "mnuStartSelected", .caption = "Sta&rt selected..."},
        {.level = 1, .name = "mnuStartAllWTag", .caption = "Start all with the same &tag..."},
    };
}

constexpr int MsgBoxCloseAndDelete = sys::vbYesNo | sys::vbExclamation | sys::vbSystemModal;

} // namespace

frmContainer::frmContainer(workspace::Services &ws, Containers &containers)
    : forms::Form(QStringLiteral("frmContainer"),
                  forms::FormStyle{.borderless = true, .toolWindow = true, .everyDesktop = true}),
      GroupBorder(*this, QStringLiteral("GroupBorder")),
      lblName(GroupBorder, QStringLiteral("lblName")),
      lblClose(GroupBorder, QStringLiteral("lblClose")),
      txtNote(GroupBorder, QStringLiteral("txtNote")), Link(GroupBorder, QStringLiteral("Link")),
      PicIcon(GroupBorder, QStringLiteral("PicIcon")), menus(windowMenuRows()),
      mnuMain(menus.item(QStringLiteral("mnuMain"))),
      mnuAttach(menus.item(QStringLiteral("mnuAttach"))),
      mnuSep(menus.item(QStringLiteral("mnuSep"))),
      mnuCloseAndDelete(menus.item(QStringLiteral("mnuCloseAndDelete"))),
      mnuLink(menus.item(QStringLiteral("mnuLink"))),
      mnuStartSelected(menus.item(QStringLiteral("mnuStartSelected"))),
      mnuStartAllWTag(menus.item(QStringLiteral("mnuStartAllWTag"))), m_ws(ws),
      m_containers(containers), m_window(ws.window())
{
    buildControls();
    wireEvents();
}

frmContainer::~frmContainer()
{
    // Only a loaded window has running timers and a hook to undo; an unload does the same work in
    // Form_Unload.
    if (Loaded()) {
        TimerHide.setEnabled(false);
        TimerSlide.setEnabled(false);
        ui::MdlHook::UnsubclassContainerWindow(*this);
    }
}

void frmContainer::buildControls()
{
    GroupBorder.setBorderStyle(forms::vbBSNone);
    // A 30-twip margin around a 3000 by 3000 border.
    GroupBorder.Move(30, 30, 3000, 3000);

    lblName.Move(0, 75, 3000, 195);
    lblName.setAlignment(2);
    lblName.setBackStyle(forms::vbTransparent);

    lblClose.Move(2650, 30, 195, 270);
    lblClose.setCaption(QStringLiteral("+"));
    lblClose.setToolTipText(QStringLiteral("Attach to Workspace"));
    lblClose.setBackStyle(forms::vbTransparent);

    txtNote.Move(80, 360, 2800, 2500);
    txtNote.setMultiLine(true);
    txtNote.setLocked(true);
    txtNote.setTabStop(false);
    txtNote.setVisible(false);

    // Each shortcut keeps the size and place it had in its container.
    forms::Label &link = Link[0];
    link.setAutoSize(false);
    link.setBackStyle(forms::vbTransparent);
    link.setVisible(false);
    forms::PictureBox &icon = PicIcon[0];
    icon.setBorderStyle(forms::vbBSNone);
    icon.setAutoRedraw(true);
    icon.setVisible(false);
}

void frmContainer::wireEvents()
{
    events.Load = [this] { Form_Load(); };
    events.Unload = [this](int &cancel) { Form_Unload(cancel); };
    events.KeyDown = [this](int &k, int s) { Form_KeyDown(k, s); };
    events.MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    events.MouseMove = [this](int b, int s, double x, double y) { Form_MouseMove(b, s, x, y); };
    GroupBorder.events.MouseDown = [this](int b, int s, double x, double y) {
        GroupBorder_MouseDown(b, s, x, y);
    };
    GroupBorder.events.MouseMove = [this](int b, int s, double x, double y) {
        GroupBorder_MouseMove(b, s, x, y);
    };
    GroupBorder.events.MouseUp = [this](int b, int s, double x, double y) {
        GroupBorder_MouseUp(b, s, x, y);
    };
    lblName.events.MouseDown = [this](int b, int s, double x, double y) {
        lblName_MouseDown(b, s, x, y);
    };
    lblClose.events.MouseUp = [this](int b, int s, double x, double y) {
        lblClose_MouseUp(b, s, x, y);
    };
    Link.MouseDown = [this](int i, int b, int s, double x, double y) {
        Link_MouseDown(i, b, s, x, y);
    };
    Link.MouseMove = [this](int i, int b, int s, double x, double y) {
        Link_MouseMove(i, b, s, x, y);
    };
    Link.MouseUp = [this](int i, int b, int s, double x, double y) { Link_MouseUp(i, b, s, x, y); };
    Link.DblClick = [this](int i) { Link_DblClick(i); };
    mnuAttach.onClick = [this] { mnuAttach_Click(); };
    mnuCloseAndDelete.onClick = [this] { mnuCloseAndDelete_Click(); };
    mnuStartSelected.onClick = [this] { mnuStartSelected_Click(); };
    mnuStartAllWTag.onClick = [this] { mnuStartAllWTag_Click(); };
    TimerHide.onTimer = [this] { TimerHide_Timer(); };
    TimerSlide.onTimer = [this] { TimerSlide_Timer(); };
}

// The frame and the taskbar button are gone by the window's style (a frameless tool window).
void frmContainer::Form_Load()
{
    // Starts with two empty slots. CopyLinkArray resizes the list to WindowLinkCount + 1, so the
    // first append shrinks it to one slot and fills slot 0. After that the size follows the count.
    WindowLinks = QList<shortcuts::LinkInfo>(2);
    WindowLinkCount = 0;
    ui::MdlHook::SubclassContainerWindow(
        *this, [this](int k, int r, int x, int y) { MouseWheel(k, r, x, y); },
        [this](int k, int r, int x, int y) { MouseHWheel(k, r, x, y); });
    TimerHide.setEnabled(true);
}

// The container's Detached flag is left to the callers that attach or delete.
void frmContainer::Form_Unload(int &)
{
    // -1 marks the window as closing, so appends, mouse presses, the hide timer and screen changes
    // do nothing from here on.
    WindowLinkCount = -1;
    TimerHide.setEnabled(false);
    TimerSlide.setEnabled(false);
    // The feed part unloads before the wheel hook is removed.
    if (m_feedPart) m_feedPart->Form_Unload();
    ui::MdlHook::UnsubclassContainerWindow(*this);
}

namespace {
// What a shortcut needs to start and to look as it does; its place stays the workspace's.
// The kind goes along: an address without a scheme is a web page only as a web shortcut.
void copyLaunchFields(const shortcuts::LinkInfo &from, shortcuts::LinkInfo &to)
{
    to.LinkType = from.LinkType;
    to.LinkPath = from.LinkPath;
    to.LinkParam = from.LinkParam;
    to.Command = from.Command;
    to.Color = from.Color;
    to.Confirm = from.Confirm;
    to.Exclusive = from.Exclusive;
    to.Bold = from.Bold;
    to.FontSize = from.FontSize;
    to.Tags = from.Tags;
}
} // namespace

void frmContainer::setFeedPart(std::unique_ptr<workspace::DetachedFeedPart> part)
{
    m_feedPart = std::move(part);
}

void frmContainer::Form_KeyDown(int &KeyCode, int Shift)
{
    if (m_feedPart) m_feedPart->Form_KeyDown(KeyCode, Shift);
}

void frmContainer::CopyLinkArray(int i)
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    // An append needs a valid workspace index and a window that is not closing; otherwise nothing
    // changes.
    if (i < 0 || i >= s.links().size() || WindowLinkCount < 0) return;
    WindowLinks.resize(WindowLinkCount + 1);
    copyLaunchFields(s.links()[i], WindowLinks[WindowLinkCount]);
    ++WindowLinkCount;
}

void frmContainer::LoadLinkToGlobal(int i)
{
    // Link control indices double as WindowLinks indices; an index out of range does nothing.
    if (i < 0 || i >= WindowLinks.size()) return;
    // The link is read, patched and written back, so fields that copyLaunchFields leaves alone
    // keep the workspace's values.
    shortcuts::LinkInfo link = m_ws.shortcuts().detachedLink();
    copyLaunchFields(WindowLinks[i], link);
    m_ws.shortcuts().setDetachedLink(link);
}

void frmContainer::GetSelectedLink()
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    for (int i = 0; i <= Link.UBound(); ++i) {
        // Each selected label is copied to the detached link and then unselected. With several
        // selected, the last one copied is what stays.
        if (!Link.exists(i) || !s.GetSelection(Link[i])) continue;
        LoadLinkToGlobal(i);
        s.SetSelection(Link[i], false);
    }
}

void frmContainer::SetTimerHide(bool Enable)
{
    TimerHide.setEnabled(Enable);
}

// A feed's window scrolls its headline list (no zoom there); otherwise the workspace's own
// rule: Ctrl zooms its selected shortcuts.
void frmContainer::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    if (m_feedPart) {
        m_feedPart->MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
        return;
    }
    m_window.MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
}

// A window of shortcuts has nothing to scroll sideways.
void frmContainer::MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    if (m_feedPart) m_feedPart->MouseHWheel(MouseKeys, Rotation, Xpos, Ypos);
}

// --- the mouse on the window

void frmContainer::Form_MouseDown(int, int, double, double)
{
    // Ignored once the window is closing.
    if (WindowLinkCount == -1) return;
    // A press on a docked window first brings it out from its edge.
    if (m_window.IsWindowDocked(*this)) Undock();
}

void frmContainer::Form_MouseMove(int, int, double, double)
{
    if (m_feedPart) m_feedPart->Form_MouseMove();
    m_ws.shortcuts().RemoveUnderlines(-1, Link);
}

// The window manager's move starts without waiting for it to end, so a docked window comes
// out first and the move that follows is the user's own.
void frmContainer::GroupBorder_MouseDown(int Button, int Shift, double X, double Y)
{
    // Selections go to the detached link before the undock and before lblName_MouseDown starts the
    // system move.
    GetSelectedLink();
    Form_MouseDown(Button, Shift, X, Y);
    lblName_MouseDown(Button, Shift, X, Y);
}

void frmContainer::GroupBorder_MouseMove(int Button, int Shift, double X, double Y)
{
    Form_MouseMove(Button, Shift, X, Y);
}

void frmContainer::GroupBorder_MouseUp(int Button, int, double, double)
{
    if (Button == forms::vbRightButton) forms::PopupMenu(mnuMain);
}

// The window manager moves the window while the button is held; where the user leaves it is
// recorded as it arrives (eventFilter), since the move does not block here.
void frmContainer::lblName_MouseDown(int Button, int Shift, double, double)
{
    // Any other button goes the mouse-up route, which opens the menu only for the right button.
    if (Button != forms::vbLeftButton) {
        GroupBorder_MouseUp(Button, Shift, 0, 0);
        return;
    }
    // Set before the move starts so that the Move events it produces are recorded. moveTo clears
    // it, so the program's own moves are not recorded.
    m_followUserMove = true;
    startSystemMove();
}

bool frmContainer::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = forms::Form::eventFilter(watched, event);
    // The base filter always runs and its result is returned unchanged; recording only adds to it.
    if (watched == widget() && event->type() == QEvent::Move && m_followUserMove)
        recordUserPosition();
    return handled;
}

void frmContainer::recordUserPosition()
{
    if (!m_containers.exists(GroupIndex)) return;
    auto r = m_ws.records().containers.edit(GroupIndex);
    // Rounded into the record's qint32 fields.
    r->DetachedX = static_cast<qint32>(qRound64(Left()));
    r->DetachedY = static_cast<qint32>(qRound64(Top()));
}

// --- attach, close and delete

void frmContainer::lblClose_MouseUp(int Button, int, double, double)
{
    if (Button != forms::vbLeftButton) return;
    Containers &c = m_containers;
    // Attaching shows the group again, folds it again when it was folded at detach, and clears
    // Detached. The window unloads even when the container no longer exists.
    if (c.exists(GroupIndex)) {
        c.Group[GroupIndex].setVisible(true);
        if (c.records()[GroupIndex].FoldedOnDetach) c.foldContainer(GroupIndex);
        m_ws.records().containers.edit(GroupIndex)->Detached = false;
    }
    Unload();
}

void frmContainer::mnuAttach_Click()
{
    lblClose_MouseUp(forms::vbLeftButton, 0, 0, 0);
}

void frmContainer::mnuCloseAndDelete_Click()
{
    SetTimerHide(false);
    // Without ConfirmDelete the delete goes ahead as if Yes had been answered.
    int answer = sys::vbYes;
    if (m_ws.state().ConfirmDelete)
        answer = sys::MsgBox(
            QStringLiteral("Close detached container and delete it from the workspace?"),
            MsgBoxCloseAndDelete, QStringLiteral("Close & Delete"));
    if (answer == sys::vbYes) m_containers.DeleteContainer(GroupIndex);
    // The workspace is marked changed even after a No.
    m_ws.changes().changed();
    SetTimerHide(true);
    // The window unloads only after a delete, once the hide timer is back on.
    if (answer == sys::vbYes) Unload();
}

// --- the window's shortcuts

void frmContainer::Link_MouseDown(int Index, int Button, int, double, double)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    // Kept for the shortcut menu's two commands, which act on it later.
    PressedLink = Index;
    // Other selections are handed over and cleared before this link becomes the detached link and
    // the one selected.
    GetSelectedLink();
    LoadLinkToGlobal(Index);
    s.SetSelection(Link[Index], true);
    if (Button == forms::vbRightButton) forms::PopupMenu(mnuLink);
}

void frmContainer::Link_MouseMove(int Index, int, int, double, double)
{
    m_ws.shortcuts().RemoveUnderlines(Index, Link);
    forms::Label &label = Link[Index];
    // With single-click starting, the label shows the drag pointer; with DblClick on, it shows the
    // default pointer. Either pointer is set only when it differs from the current one.
    if (!m_ws.options().value(Option::DblClick)) {
        if (label.MousePointer() != forms::vbCustom) {
            label.setMouseIcon(m_window.dragPointer());
            label.setMousePointer(forms::vbCustom);
        }
    } else if (label.MousePointer() != forms::vbDefault) {
        label.setMousePointer(forms::vbDefault);
    }
    label.setFontUnderline(true);
    // A tooltip only for a label that has a copied entry.
    if (Index < WindowLinks.size()) label.setToolTipText(WindowLinks[Index].LinkPath);
}

void frmContainer::Link_MouseUp(int Index, int Button, int, double, double)
{
    // Starts on release of the left button only when DblClick is off; Link_DblClick handles the
    // other mode.
    if (Button == forms::vbLeftButton && !m_ws.options().value(Option::DblClick)) launch(Index);
}

void frmContainer::Link_DblClick(int Index)
{
    if (m_ws.options().value(Option::DblClick)) launch(Index);
}

void frmContainer::launch(int Index)
{
    LoadLinkToGlobal(Index);
    // The detached link is loaded first, so it holds this shortcut's fields when LinkClick runs.
    m_ws.shortcuts().LinkClick(Index, *this);
}

void frmContainer::mnuStartSelected_Click()
{
    launch(PressedLink);
}

void frmContainer::mnuStartAllWTag_Click()
{
    LoadLinkToGlobal(PressedLink);
    m_ws.shortcuts().StartAllWithTag(*this, PressedLink);
}

// --- docking at a screen edge

ui::WindowBounds frmContainer::bounds() const
{
    return {Left(), Top(), Width(), Height()};
}

void frmContainer::moveTo(const ui::WindowBounds &b)
{
    // Moves made here are the program's own, so recording of user moves stops until the next drag
    // by the name label.
    m_followUserMove = false;
    Move(b.left, b.top, b.width, b.height);
}

void frmContainer::TimerHide_Timer()
{
    if (WindowLinkCount == -1) return;
    QWidget *front = sys::services().windows->foreground();
    // Docks only when the mouse is off the window and some other window has the foreground.
    if (!m_window.MouseOnWindow() && front != widget()) DockAtEdge(true);
}

void frmContainer::DockAtEdge(bool Animate)
{
    // A slide needs both Animate and the AnimateDock option; otherwise the window jumps.
    const bool slide = Animate && m_ws.options().value(Option::AnimateDock);
    const DetachedDock d =
        detachedDockAtEdge(bounds(), ui::dockAreaOf(bounds()), slide,
                           m_ws.options().value(Option::WideDockingBorderDetached));
    if (d.startSlide) {
        DockWhere = d.slideEdge;
        TimerSlide.setEnabled(true);
    } else if (d.jump) {
        moveTo(d.moved);
    }
}

void frmContainer::TimerSlide_Timer()
{
    const ui::SlideStep s =
        detachedSlideTick(DockWhere, bounds(), ui::dockAreaOf(bounds()),
                          m_ws.options().value(Option::WideDockingBorderDetached));
    // When DockWhere is not an edge, nothing moves and the timer keeps running.
    if (!s.moves) return;
    moveTo(s.moved);
    if (!s.finished) return;
    // After a reveal by the hotkey the window slides back without taking the top again.
    if (!JustUsedHotKey) ui::SetOnTop(this, true, false, false);
    // The hotkey flag is cleared at every finished slide, whether it was used or not.
    JustUsedHotKey = false;
    TimerSlide.setEnabled(false);
}

bool frmContainer::Undock()
{
    const ui::UndockResult r = ui::decideUndock(bounds(), ui::dockAreaOf(bounds()));
    // When decideUndock leaves the window in place, DockWhere keeps its old edge and false is
    // returned.
    if (!r.moved) return false;
    moveTo(r.bounds);
    DockWhere = r.dockWhere;
    return true;
}

// Out of reach after the screens changed, the window comes back (docked again at its edge when
// it was docked), and that is where it opens at the next start.
void frmContainer::KeepOnScreen(const ui::ScreenList &before, const ui::ScreenList &now)
{
    // A place stored by rememberPlaceForScreens(true) is used once and cleared here, before the
    // early return. Without one, the current bounds stand.
    const ui::WindowBounds was =
        std::exchange(m_placeBeforeScreens, std::nullopt).value_or(bounds());
    if (WindowLinkCount == -1 || now.empty()) return;
    const ui::Placement p =
        ui::keepReachable(was, before, now, true,
                          ui::stripWidth(m_ws.options().value(Option::WideDockingBorderDetached)));
    if (!p.moved) return;
    // A running slide would keep moving the window from its new place, so it is stopped.
    TimerSlide.setEnabled(false);
    moveTo(p.bounds);
    if (p.dockedEdge) {
        DockWhere = p.dockedEdge;
        ui::SetOnTop(this, true, false, false);
    }
    // The new place is written to DetachedX and DetachedY even though moveTo has turned off
    // user-move recording.
    recordUserPosition();
}

void frmContainer::rememberPlaceForScreens(bool remember)
{
    if (remember)
        m_placeBeforeScreens = bounds();
    else
        m_placeBeforeScreens.reset();
}

// Starting something from the window puts it away at once; the foreground stays with the
// program that starts.
void frmContainer::PreLaunch()
{
    // With no animation the window jumps to its edge at once; a window near no edge stays where it
    // is.
    DockAtEdge(false);
}

} // namespace containers
