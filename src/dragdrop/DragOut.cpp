#include "dragdrop/DragDrop.h"

#include "platform/forms/ControlDrag.h"
#include "platform/forms/OleDrag.h"
#include "platform/system/FileCopy.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>

namespace dragdrop {

namespace {
constexpr int AllEffects = 7; // copy, move and link
}

// The pressed shortcut's target first, then those of the other selected shortcuts of its
// container by index. byLabel: every shortcut with j's stored target is left out, not j alone.
QStringList DragDrop::dragOutPaths(int j, bool byLabel) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    QStringList paths;
    if (!s.exists(j)) return paths;
    paths << resolvedTarget(j);
    const forms::ControlArray<forms::Label> &labels = s.linkLabels();
    const int holder = s.links()[j].Holder; // -1: the workspace surface
    for (int i = 0; i <= labels.UBound(); ++i) {
        if (!s.exists(i) || i == j || s.links()[i].Holder != holder) continue;
        if (holder == -1 || !s.GetSelection(labels[i])) continue;
        if (byLabel && s.links()[i].LinkPath == s.links()[j].LinkPath) continue;
        paths << resolvedTarget(i);
    }
    return paths;
}

QStringList DragDrop::Link_OLEStartDrag(int Index, int &AllowedEffects)
{
    AllowedEffects = AllEffects;
    return dragOutPaths(Index, true);
}

QStringList DragDrop::PicIcon_OLEStartDrag(int Index, int &AllowedEffects)
{
    AllowedEffects = AllEffects;
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    for (int j = 0; j < s.links().size(); ++j)
        if (s.links()[j].IconIndex == Index && s.exists(j)) return dragOutPaths(j, false);
    return {};
}

// Whatever the other program reports (a move is often reported as a copy, and the files are
// the other program's to move), only the shortcuts whose files are gone are dropped; nothing is
// deleted here.
void DragDrop::Link_OLECompleteDrag(int Index, int)
{
    const int k = m_ws.shortcuts().containerOf(Index);
    if (k >= 0) m_ws.containers().RemoveMovedFolderLinks(k);
}

void DragDrop::PicIcon_OLECompleteDrag(int Index, int)
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    for (int j = 0; j < s.links().size(); ++j) {
        if (s.links()[j].IconIndex != Index || !s.exists(j)) continue;
        const int k = s.containerOf(j);
        if (k >= 0) m_ws.containers().RemoveMovedFolderLinks(k);
    }
}

void DragDrop::dragLinkOut(int Index)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    if (!s.exists(Index)) return;
    int allowed = 0;
    const QStringList paths = Link_OLEStartDrag(Index, allowed);
    const int k = s.containerOf(Index);
    forms::ControlDrag::instance().cancel();
    s.dragFilesOutOfLink(Index, paths, allowed);
    watchDraggedOut(k, paths);
}

void DragDrop::dragIconOut(int Index)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    if (!s.linkIcons().exists(Index)) return;
    int allowed = 0;
    const QStringList paths = PicIcon_OLEStartDrag(Index, allowed);
    const int k = s.containerOf(m_state.CurrentLink);
    s.dragFilesOutOfIcon(Index, paths, allowed);
    watchDraggedOut(k, paths);
}

// The drag returns at the drop; the receiver moves what it was given after that, when it
// pleases (a file manager does so at once, a slow disk takes its time).
void DragDrop::watchDraggedOut(int k, const QStringList &paths)
{
    if (k < 0) return;
    if (m_draggedOutWatch && m_draggedOutSince.hasExpired(DraggedOutWatchMs))
        stopWatchingDraggedOut();
    if (!m_draggedOutWatch) {
        m_draggedOutWatch = std::make_unique<QFileSystemWatcher>();
        QObject::connect(m_draggedOutWatch.get(), &QFileSystemWatcher::directoryChanged,
                         m_draggedOutWatch.get(), [this] { TimerDraggedOut.setEnabled(true); });
    }
    QStringList folders;
    for (const QString &path : paths) {
        if (!sys::pathTaken(path)) continue; // gone already: its shortcut went with the drag
        const auto same = [&](const DraggedOut &d) { return d.container == k && d.path == path; };
        if (std::none_of(m_draggedOut.begin(), m_draggedOut.end(), same))
            m_draggedOut.push_back({k, path});
        const QString folder = QFileInfo(path).absolutePath();
        if (!folders.contains(folder)) folders << folder;
    }
    if (m_draggedOut.empty()) return;
    const QStringList watched = m_draggedOutWatch->directories();
    for (const QString &folder : folders)
        if (!watched.contains(folder)) m_draggedOutWatch->addPath(folder);
    m_draggedOutSince.start();
}

void DragDrop::TimerDraggedOut_Timer()
{
    TimerDraggedOut.setEnabled(false);
    std::vector<int> gone;
    std::erase_if(m_draggedOut, [&](const DraggedOut &d) {
        if (sys::pathTaken(d.path)) return false;
        if (std::find(gone.begin(), gone.end(), d.container) == gone.end())
            gone.push_back(d.container);
        return true;
    });
    for (int k : gone)
        workspace::attempt([&] { m_ws.containers().RemoveMovedFolderLinks(k); });
    if (m_draggedOut.empty() || m_draggedOutSince.hasExpired(DraggedOutWatchMs))
        stopWatchingDraggedOut();
}

void DragDrop::stopWatchingDraggedOut()
{
    m_draggedOut.clear();
    m_draggedOutWatch.reset();
    TimerDraggedOut.setEnabled(false);
}

} // namespace dragdrop
