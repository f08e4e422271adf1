#pragma once

#include "core/shortcuts/LinkInfo.h"
#include "core/ui/ScreenRules.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "ui/DetachedHotkeyTarget.h"

#include <QList>

#include <memory>
#include <optional>

namespace workspace {
class DetachedFeedPart;
class Services;
class WorkspaceWindow;
} // namespace workspace

namespace containers {

class Containers;

// The window of one detached container: a frameless tool window off the taskbar, always on
// top, with copies of the container's title, colours and note or shortcuts. It docks at the
// left, right or top screen edge by itself. The container on the workspace stays the one that
// is saved; the window only writes the container's detached position, attaches it back or
// deletes it.
class frmContainer : public forms::Form, public ui::DetachedHotkeyTarget {
    Q_OBJECT
public:
    frmContainer(workspace::Services &ws, Containers &containers);
    ~frmContainer() override;

    forms::PictureBox GroupBorder;
    forms::Label lblName;
    forms::Label lblClose;
    forms::TextBox txtNote;
    forms::ControlArray<forms::Label> Link;
    forms::ControlArray<forms::PictureBox> PicIcon;
    forms::Timer TimerHide{QStringLiteral("TimerHide"), 1000, false};
    forms::Timer TimerSlide{QStringLiteral("TimerSlide"), 5, false};

    forms::MenuTree menus;
    forms::MenuItem &mnuMain, &mnuAttach, &mnuSep, &mnuCloseAndDelete;
    forms::MenuItem &mnuLink, &mnuStartSelected, &mnuStartAllWTag;

    int DockWhere = 0;
    int GroupIndex = -1;

    // An RSS container's headline list, reader and refresh controls; the feeds set it up.
    workspace::DetachedFeedPart *feedPart() const { return m_feedPart.get(); }
    void setFeedPart(std::unique_ptr<workspace::DetachedFeedPart> part);

    void CopyLinkArray(int i);
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void MouseHWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void PreLaunch();
    bool Undock() override;
    // Brings the window back within reach after the screens changed from `before` to `now`.
    void KeepOnScreen(const ui::ScreenList &before, const ui::ScreenList &now);
    // While the screens change, where the window lay before (true) or nothing (false).
    void rememberPlaceForScreens(bool remember);

    // The window's own shortcut records, indexed like Link.
    const QList<shortcuts::LinkInfo> &windowLinks() const { return WindowLinks; }
    int windowLinkCount() const { return WindowLinkCount; }

    void Form_Load();
    void Form_Unload(int &Cancel);
    void Form_KeyDown(int &KeyCode, int Shift);
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void GroupBorder_MouseDown(int Button, int Shift, double X, double Y);
    void GroupBorder_MouseMove(int Button, int Shift, double X, double Y);
    void GroupBorder_MouseUp(int Button, int Shift, double X, double Y);
    void lblName_MouseDown(int Button, int Shift, double X, double Y);
    void lblClose_MouseUp(int Button, int Shift, double X, double Y);
    void mnuAttach_Click();
    void mnuCloseAndDelete_Click();
    void Link_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Link_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Link_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Link_DblClick(int Index);
    void mnuStartSelected_Click();
    void mnuStartAllWTag_Click();
    void TimerHide_Timer();
    void TimerSlide_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void wireEvents();
    void LoadLinkToGlobal(int i);
    void GetSelectedLink();
    void SetTimerHide(bool Enable);
    void DockAtEdge(bool Animate);
    void launch(int Index);
    ui::WindowBounds bounds() const;
    // Every move the program makes itself; a move by the user after a title drag is recorded
    // as the container's detached position instead.
    void moveTo(const ui::WindowBounds &b);
    void recordUserPosition();

    workspace::Services &m_ws;
    Containers &m_containers;
    workspace::WorkspaceWindow &m_window;
    QList<shortcuts::LinkInfo> WindowLinks;
    int WindowLinkCount = 0;
    int PressedLink = 0;
    bool m_followUserMove = false;
    // The window manager moves windows off a screen that goes before the change is reported.
    std::optional<ui::WindowBounds> m_placeBeforeScreens;
    // Last, so that its controls go before the holders they lie on.
    std::unique_ptr<workspace::DetachedFeedPart> m_feedPart;
};

} // namespace containers
