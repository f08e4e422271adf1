#include "containers/Containers.h"

#include "containers/frmContainer.h"
#include "platform/system/Services.h"
#include "ui/Screens.h"
#include "ui/TopmostRegistry.h"
#include "ui/WindowShape.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <algorithm>

using workspace::Option;

namespace containers {

namespace {
constexpr int MsgBoxRefusal = sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal;

qint32 roundTwips(double v)
{
    return static_cast<qint32>(qRound64(v));
}
} // namespace

QPointF Containers::surfaceOnScreen() const
{
    const forms::Form &window = m_window.form();
    const forms::PictureBox &surface = m_window.surfaceBox();
    return {window.Left() + surface.Left(), window.Top() + surface.Top()};
}

frmContainer *Containers::detachedWindow(int Index) const
{
    for (const auto &w : m_windows)
        if (w->Loaded() && w->GroupIndex == Index) return w.get();
    return nullptr;
}

int Containers::detachedContainerOf(const forms::Form &form) const
{
    const auto *window = dynamic_cast<const frmContainer *>(&form);
    return window ? window->GroupIndex : -1;
}

void Containers::PreLaunchDetached(int Index)
{
    if (frmContainer *w = detachedWindow(Index)) w->PreLaunch();
}

void Containers::UndockDetached(int Index)
{
    if (frmContainer *w = detachedWindow(Index)) w->Undock();
}

forms::Label *Containers::detachedLink(int Index, int j)
{
    frmContainer *w = detachedWindow(Index);
    return w && w->Link.exists(j) ? &w->Link[j] : nullptr;
}

namespace {
bool closedWindow(const std::unique_ptr<frmContainer> &w)
{
    return !w->Loaded();
}
} // namespace

// Windows are deleted only here and by TimerDisposeWindows, away from their own handlers, which
// unload them.
void Containers::purgeUnloadedWindows()
{
    std::erase_if(m_windows, closedWindow);
}

bool Containers::mayDetach(int Index)
{
    auto refuse = [this](const char *text) {
        m_window.EnableDisableTimerHide(false);
        sys::MsgBox(QString::fromLatin1(text), MsgBoxRefusal, QStringLiteral("Quillfern"));
        m_window.EnableDisableTimerHide(true);
        return false;
    };
    // Reminders never refuse; a deleted picture neither.
    if (m_ws.pictures().holdsPicture(Index))
        return refuse("The option to detach containers that include pictures is currently not "
                      "available");
    if (!m_ws.options().value(Option::CaptureContainers)) return true;
    // A nested container stays in its parent's inner area after it was deleted (hidden), so
    // its parent stays refused.
    for (int i = 0; i <= Group.UBound() && i < m_records.count(); ++i) {
        if (!Group.exists(i) || m_records[i].ParentIndex != Index) continue;
        return refuse("The option to detach containers that include other nested containers is "
                      "currently not available");
    }
    return true;
}

void Containers::DetachContainer(int Index, qint32 X, qint32 Y)
{
    if (!exists(Index) || detachedWindow(Index)) return;
    if (!mayDetach(Index)) return;
    if (lblName[Index].FontBold()) UnselectGroup(Index);
    purgeUnloadedWindows();

    auto owned = std::make_unique<frmContainer>(m_ws, *this);
    frmContainer &w = *owned;
    w.Load();
    const ContainerInfo &r = m_records[Index];

    w.setBackColor(Group[Index].BackColor());
    w.GroupBorder.setBackColor(r.BackColor);
    w.setForeColor(r.ForeColor);
    w.GroupBorder.setForeColor(r.ForeColor);
    w.lblName.setCaption(r.Name);
    w.lblName.setForeColor(r.ForeColor);
    w.txtNote.setBackColor(txtNote[Index].BackColor());
    w.txtNote.setForeColor(txtNote[Index].ForeColor());

    w.GroupBorder.Move(30, 30, r.OldWidth, r.OldHeight);
    w.setWidth(r.OldWidth + 30);
    w.setHeight(r.OldHeight + 30);
    MakeControlRound(w, 12, 0, 1, 1);
    MakeControlRound(w.GroupBorder, 12, 2, 3, 3);
    w.lblName.setWidth(w.GroupBorder.Width());
    w.lblClose.setLeft(w.GroupBorder.Width() - 350);
    w.lblClose.setForeColor(r.ForeColor);

    // The window shows the container open; attaching folds it again.
    m_records.edit(Index)->FoldedOnDetach = r.Folded;
    if (r.FoldedOnDetach) chkUnfold_MouseDown(Index, 1, 0, 0, 0);

    if (r.NoteShown) {
        w.txtNote.Move(w.txtNote.Left(), w.txtNote.Top(), r.Width - 190, r.Height - 480);
        w.txtNote.setText(r.Note);
        w.txtNote.setVisible(true);
        m_records.edit(Index)->NoteOn = true;
    } else if (!r.IsRSS) {
        workspace::ShortcutOps &s = m_ws.shortcuts();
        int n = 0;
        const forms::ControlArray<forms::Label> &labels = s.linkLabels();
        for (int j = 0; j <= labels.UBound(); ++j) {
            if (!labels.exists(j) || j >= s.links().size()) continue;
            const forms::Label &from = labels[j];
            const shortcuts::LinkInfo &rec = s.links()[j];
            if (!from.Visible() || rec.Caption.isEmpty() || s.containerOf(j) != Index) continue;
            w.CopyLinkArray(j);
            forms::Label &label = w.Link.Load(n);
            forms::PictureBox &icon = w.PicIcon.Load(n);
            label.setCaption(rec.Caption);
            label.setFontBold(from.FontBold());
            label.setFontName(from.FontName());
            label.setFontSize(rec.Size);
            const qint32 own = rec.Color;
            label.setForeColor(own == -1 ? r.ForeColor : own);
            label.Move(rec.Left, rec.Top, from.Width(), from.Height());
            const int k = s.links()[j].IconIndex;
            if (s.linkIcons().exists(k)) {
                const forms::PictureBox &box = s.linkIcons()[k];
                icon.Move(box.Left(), box.Top(), box.Width(), box.Height());
                icon.setBackColor(box.BackColor());
                icon.PaintPicture(box.Image(), 0, 0, icon.ScaleWidth(), icon.ScaleHeight());
            }
            label.setVisible(true);
            icon.setVisible(true);
            label.ZOrder(0);
            ++n;
        }
    }
    if (r.IsRSS) w.setFeedPart(m_ws.feeds().DetachFeed(w, w.GroupBorder, Index));

    ui::SetOnTop(&w, true, true, false);
    w.GroupIndex = Index;
    // Only (0, 0), the position of a window never dragged, leaves the place to the default;
    // a window against the left or top edge keeps its 0. A place on screens that are gone
    // comes back onto the present ones; one partly on a screen opens there and docks when put
    // away.
    if (X != 0 || Y != 0) {
        w.Move(X, Y);
        const ui::ScreenList screens = ui::presentScreens();
        if (ui::coveredFraction(ui::boundsOf(w), screens) == 0) w.KeepOnScreen(screens, screens);
    }
    // Restored at the start, the window leaves the keys with the workspace.
    const bool restoring = m_state.Loading;
    if (restoring) w.widget()->setAttribute(Qt::WA_ShowWithoutActivating, true);
    w.Show();
    if (restoring) w.widget()->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // The window manager may slip a new window in below the active one (the workspace, in
    // the same top layer): the window the user has just detached comes on top.
    w.ZOrder(0);
    // Where the window opened is its place until the user drags it: a window never dragged
    // opens there again at the next start.
    {
        auto e = m_records.edit(Index);
        e->DetachedX = roundTwips(w.Left());
        e->DetachedY = roundTwips(w.Top());
        e->Detached = true;
    }
    Group[Index].setVisible(false);
    m_windows.push_back(std::move(owned));
    if (r.IsRSS && w.feedPart()) m_ws.feeds().detachedWindowShown(*w.feedPart(), Index);
}

// Where the container lies on the screen now, counting the workspace surface's offset in
// its window and every container holding it.
void Containers::DetachSelectedContainer(int Index)
{
    if (!exists(Index)) return;
    const QPointF at = surfaceOnScreen() + surfacePosition(Group[Index]);
    DetachContainer(Index, roundTwips(at.x()), roundTwips(at.y()));
}

void Containers::mnuDetachContainer_Click()
{
    SelectGroup(m_state.CurrentContainer);
    for (int i = 0; i <= Group.UBound(); ++i) {
        if (!exists(i) || !Group[i].Visible() || !lblName[i].FontBold()) continue;
        UnselectGroup(i);
        DetachSelectedContainer(i);
    }
}

void Containers::AttachAllContainers()
{
    for (const auto &w : m_windows)
        if (w->Loaded() && exists(w->GroupIndex) && m_records[w->GroupIndex].Detached) w->Unload();
    for (int i = 0; i <= Group.UBound() && i < m_records.count(); ++i) {
        const ContainerInfo &r = m_records[i];
        if (!r.Detached) continue;
        Group[i].setVisible(true);
        m_records.edit(i)->Detached = false;
        if (r.FoldedOnDetach) chkFold_MouseDown(i, 1, 0, 0, 0);
    }
    TimerDisposeWindows.setEnabled(true);
}

void Containers::TimerDisposeWindows_Timer()
{
    const auto closed = std::find_if(m_windows.begin(), m_windows.end(), closedWindow);
    if (closed == m_windows.end())
        TimerDisposeWindows.setEnabled(false);
    else
        m_windows.erase(closed);
}

void Containers::KeepDetachedOnScreen(const ui::ScreenList &before, const ui::ScreenList &now)
{
    for (const auto &w : m_windows)
        if (w->Loaded()) w->KeepOnScreen(before, now);
}

void Containers::rememberDetachedPlacesForScreens(bool remember)
{
    for (const auto &w : m_windows)
        if (w->Loaded()) w->rememberPlaceForScreens(remember);
}

void Containers::mnuAttachAll_Click()
{
    AttachAllContainers();
}

} // namespace containers
