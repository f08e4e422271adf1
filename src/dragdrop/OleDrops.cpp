/*
 * Turns files and text dropped on a container's border into that container's content: each file
 * becomes a shortcut, and text is appended to the container's note. grpBorder_OLEDragOver picks
 * the effect while the pointer moves and shows lblPath as "Copy to" or "Move to" the container's
 * name. grpBorder_OLEDragDrop adds one shortcut per path through addDroppedLink and skips paths
 * LinkExistsInContainer already finds. Where the container has a CopyPath, it also copies each
 * file there through copyIntoFolderLink. Every way out of a drop hides lblPath again.
 */
#include "core/dragdrop/DropRules.h"
#include "dragdrop/DragDrop.h"
#include "dragdrop/DropOffers.h"
#include "dragdrop/ShellFileOperation.h"

#include "core/ui/FileText.h"
#include "platform/system/FileCopy.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

#include <QFileInfo>

#include <cmath>

namespace dragdrop {

namespace {
// Shift carries Shift = 1, Ctrl = 2 and Alt = 4, and the callers mask it with 7, so only Ctrl held
// alone counts: Ctrl+Alt gives 6, which is not 2 and so is a copy.
constexpr int KeyCtrl = 2;

void showError(const QString &text)
{
    sys::MsgBox(text, sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal);
}
} // namespace

// Only visible shortcuts in this exact holder with LinkType 2 count, and the paths must match
// character for character. Labels without a record are skipped.
bool DragDrop::LinkExistsInContainer(const forms::Holder &Container, const QString &Path) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    const forms::ControlArray<forms::Label> &labels = s.linkLabels();
    for (int i = 0; i <= labels.UBound(); ++i) {
        if (!labels.exists(i) || i >= s.links().size()) continue;
        const forms::Label &label = labels[i];
        if (label.Container() != &Container || !label.Visible()) continue;
        if (s.links()[i].LinkType == 2 && s.links()[i].LinkPath == Path) return true;
    }
    return false;
}

// AddLink can decline. Success is seen as LinkCount growing by exactly one, which makes the new
// shortcut the last record; otherwise the result is -1.
int DragDrop::addDroppedLink(const QString &path, forms::Holder &Container, double X, double Y)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const int before = m_ws.records().LinkCount;
    QString target = path;
    s.AddLink(target, Container);
    if (m_ws.records().LinkCount != before + 1) return -1; // no shortcut was made
    const int n = m_ws.records().LinkCount - 1;
    s.setLinkCaption(n, droppedCaption(s.links()[n].Caption));
    s.placeLink(n, X, Y);
    s.MoveLinkIcon(Container, n);
    // Selecting it lets SortSelectedShortcuts arrange the new shortcuts after the drop.
    s.selectLink(n, true);
    return n;
}

void DragDrop::grpBorder_OLEDragOver(int Index, forms::OleData &Data, int &Effect, int, int Shift,
                                     double X, double Y, int)
{
    workspace::ContainerOps &c = m_ws.containers();
    if (!c.exists(Index) || c.records()[Index].IsRSS) return;
    if (!filesToDecide(Data, Effect)) return;
    // Files dropped here are only linked: the source keeps them.
    if (c.records()[Index].CopyPath.isEmpty()) {
        Effect = forms::vbDropEffectCopy;
        return;
    }
    // The effect is a move only when Ctrl is held alone.
    const bool move = (Shift & 7) == KeyCtrl;
    Effect = move ? forms::vbDropEffectMove : forms::vbDropEffectCopy;
    // The hint sits on the container's inner area, 330 by 60 to the lower right of the pointer,
    // and ZOrder(0) keeps it in front of the shortcuts.
    lblPath.setContainer(c.innerArea(Index));
    lblPath.setCaption((move ? QStringLiteral("Move to ") : QStringLiteral("Copy to ")) +
                       c.records()[Index].Name);
    lblPath.setForeColor(c.records()[Index].ForeColor);
    lblPath.Move(X + 330, Y + 60);
    lblPath.ZOrder(0);
    lblPath.setVisible(true);
}

// The source hears of a move only where every file dropped was moved here: a source told so
// may delete what it offered.
void DragDrop::grpBorder_OLEDragDrop(int Index, forms::OleData &Data, int &Effect, int, int Shift,
                                     double X, double Y)
{
    workspace::ContainerOps &c = m_ws.containers();
    // Copy is the default effect, so every path reports a copy unless the whole drop turns out to
    // be a move.
    Effect = forms::vbDropEffectCopy;
    if (!c.exists(Index)) return;
    m_state.CurrentContainer = Index;
    bool allAdded = true;
    workspace::attempt([&] { m_window.BrieflyUnlock(); });
    forms::Holder &inner = c.innerArea(Index);

    if (offersFiles(Data)) {
        const QStringList paths = Data.Files();
        if (isOwnLinkComingBack(paths.first(), inner)) {
            lblPath.setVisible(false);
            Effect = forms::vbDropEffectNone;
            return;
        }
        const int keys = Shift & 7;
        workspace::ShortcutOps &s = m_ws.shortcuts();
        // Clearing the selection first leaves only this drop's shortcuts selected for the sort
        // below.
        workspace::attempt([&] { s.mnuUnselectAll_Click(); });
        // allMoved can start true only with Ctrl held. A duplicate, a failed add, a container
        // without a folder, or a failed copy or trash leaves one file unmoved and turns the whole
        // drop into a copy. Example: of three files, the second is already present, so Effect
        // stays copy.
        bool allMoved = keys == KeyCtrl;
        for (const QString &path : paths) {
            bool moved = false;
            workspace::attempt([&] {
                if (LinkExistsInContainer(inner, path)) {
                    allAdded = false;
                    return;
                }
                const int n = addDroppedLink(path, inner, X, Y);
                if (n < 0) return;
                // The size comes from the container's newest other shortcut, so the new one is
                // passed as excluded.
                s.setFontSizeOf(n, GetContainerLinkFontSize(Index, n));
                const QString folder = c.records()[Index].CopyPath;
                if (!folder.isEmpty()) moved = copyIntoFolderLink(n, path, folder, keys == KeyCtrl);
            });
            allMoved = allMoved && moved;
        }
        if (allMoved) Effect = forms::vbDropEffectMove;
        workspace::attempt([&] { s.SortSelectedShortcuts(true); });
        if (!allAdded)
            sys::MsgBox(QStringLiteral("Duplicate items were not added"),
                        sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
    } else if (offersText(Data)) {
        // No text to read (its source went before the drop was fetched) leaves the note as it is.
        const QString text = Data.GetText();
        if (!text.isEmpty()) workspace::attempt([&] { c.appendToNote(Index, text); });
    }
    workspace::attempt([&] { m_ws.changes().changed(); });
    lblPath.setVisible(false);
}

// The drag of a folder-link shortcut ending where it started.
bool DragDrop::isOwnLinkComingBack(const QString &firstPath, const forms::Holder &inner) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    const int j = m_state.CurrentLink;
    // A shortcut that is missing, or that lies in another container, is never taken as coming
    // back.
    if (!s.exists(j) || s.linkLabels()[j].Container() != &inner) return false;
    const QString &stored = s.links()[j].LinkPath;
    // The stored path may be in its app-drive form, so both it and its resolved form are accepted.
    return firstPath == stored || firstPath == s.ResolveAppDrivePath(stored);
}

// The dropped file is copied into the container's folder (and then trashed where it was, for
// a move) unless a file of that name lies there already; the shortcut follows the copy.
bool DragDrop::copyIntoFolderLink(int n, const QString &path, const QString &folder, bool move)
{
    if (!QFileInfo(folder).isDir()) return false;
    const QString existing = folder + QLatin1Char('/') + GetFileName(path);
    // Only a file of that name blocks the copy. A folder of that name does not, and
    // FOF_RENAMEONCOLLISION then gives the copy a new name.
    if (sys::pathTaken(existing) && !QFileInfo(existing).isDir()) return false;

    SHFILEOPSTRUCT copy;
    copy.wFunc = FO_COPY;
    copy.pFrom = path;
    copy.pTo = folder;
    copy.fFlags = FOF_SIMPLEPROGRESS | FOF_RENAMEONCOLLISION;
    copy.lpszProgressTitle = QStringLiteral("File Copy in Progress..");
    const qint32 copied = ShellFileOperation(copy);
    if (copied != 0) {
        showError(QString::number(copied));
        return false;
    }
    if (copy.fAnyOperationsAborted || copy.copiedTo.isEmpty()) {
        showError(QStringLiteral("Copy Operation Failed"));
        return false;
    }
    // The shortcut points at the copy even for a plain copy, but false is returned so the source
    // is never told of a move.
    m_ws.shortcuts().setLinkPath(n, copy.copiedTo);
    if (!move) return false;

    SHFILEOPSTRUCT remove;
    remove.wFunc = FO_DELETE;
    remove.pFrom = path;
    remove.fFlags = FOF_SIMPLEPROGRESS | FOF_ALLOWUNDO;
    remove.lpszProgressTitle = QStringLiteral("Moving...");
    const qint32 removed = ShellFileOperation(remove);
    if (removed != 0)
        showError(QString::number(removed));
    else if (remove.fAnyOperationsAborted)
        showError(QStringLiteral("Move Operation Failed"));
    // True only when the trash succeeded and nothing was cancelled.
    return removed == 0 && !remove.fAnyOperationsAborted;
}

} // namespace dragdrop
