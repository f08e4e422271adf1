/*
 * Copies the targets of selected shortcuts to the system clipboard and turns what the clipboard
 * holds back into shortcuts or text. mnuCopy_Click gathers the resolved targets and checks that
 * the clipboard took them. mnuPaste_Click lets pasteOf choose what to paste, then routes files to
 * PasteShortcutsFromClipboard, web addresses to pasteWebAddresses and text to the containers. The
 * workspace is marked changed after every paste attempt, whatever the clipboard held.
 */
#include "dragdrop/DragDrop.h"

#include "core/shortcuts/RelativePaths.h"
#include "platform/system/Services.h"
#include "workspace/Services.h"
#include "workspace/ShortcutOps.h"

namespace dragdrop {

bool DragDrop::CopyFilesToClipboard(const QStringList &paths)
{
    sys::Clipboard *clipboard = sys::services().clipboard;
    if (!clipboard) return false;
    clipboard->setFiles(paths, false);
    // Read back: the clipboard took the list only when it hands the same list out again.
    return clipboard->files() == paths;
}

// The list is cleared first, so with no clipboard service the caller gets an empty list and 0.
int DragDrop::GetClipboardFiles(QStringList &files)
{
    files.clear();
    sys::Clipboard *clipboard = sys::services().clipboard;
    if (!clipboard) return 0;
    files = clipboard->files();
    return int(files.size());
}

// j is not checked here, so it must index an existing link. App-drive-relative paths are resolved;
// any other path is returned as stored.
QString DragDrop::resolvedTarget(int j) const
{
    const workspace::ShortcutOps &s = m_ws.shortcuts();
    const QString &path = s.links()[j].LinkPath;
    return shortcuts::isAppDriveRelative(path) ? s.ResolveAppDrivePath(path) : path;
}

void DragDrop::mnuCopy_Click()
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    const int current = m_state.CurrentLink;
    // Selecting the current link first means a right-clicked shortcut is copied even when it was
    // not selected.
    if (s.exists(current)) s.selectLink(current, true);
    QStringList paths;
    const shortcuts::LinkSelection &selected = s.selectedLinks();
    // The selection is 1-based and read from last to first, so paths go out in reverse selection
    // order, and only links with LinkType 2 count.
    for (int p = selected.Count(); p >= 1; --p) {
        const int j = selected.Item(p);
        if (s.exists(j) && s.links()[j].LinkType == 2) paths << resolvedTarget(j);
    }
    // The selection is kept when the copy fails, so the user can try again.
    if (CopyFilesToClipboard(paths))
        s.UnselectAllLinks(true);
    else
        sys::MsgBox(QStringLiteral("Error copying Files or Folders to clipboard"),
                    sys::vbOKOnly | sys::vbCritical | sys::vbSystemModal, QStringLiteral("Error"));
}

namespace {
enum class Paste { Nothing, Files, WebAddresses, Text };

// What the clipboard holds now makes the paste: files win over text, as in a drop, and web
// addresses offered as such become web shortcuts, as a dropped one does.
Paste pasteOf(sys::Clipboard &clipboard)
{
    if (clipboard.hasFiles()) return Paste::Files;
    if (!clipboard.webAddresses().isEmpty()) return Paste::WebAddresses;
    if (clipboard.hasText() && !clipboard.text().trimmed().isEmpty()) return Paste::Text;
    return Paste::Nothing;
}
} // namespace

QString DragDrop::PasteCaption()
{
    sys::Clipboard *clipboard = sys::services().clipboard;
    // With no clipboard service the caption is empty, as when nothing can be pasted.
    switch (clipboard ? pasteOf(*clipboard) : Paste::Nothing) {
    case Paste::Files:
    case Paste::WebAddresses:
        return QStringLiteral("Paste Shortcuts...");
    case Paste::Text:
        return QStringLiteral("Paste Text...");
    case Paste::Nothing:
        break;
    }
    return {};
}

void DragDrop::mnuPaste_Click()
{
    sys::Clipboard *clipboard = sys::services().clipboard;
    workspace::attempt([&] {
        if (!clipboard) return;
        switch (pasteOf(*clipboard)) {
        case Paste::Files:
            PasteShortcutsFromClipboard(m_window.surface());
            break;
        case Paste::WebAddresses:
            pasteWebAddresses(clipboard->webAddresses());
            break;
        case Paste::Text:
            m_ws.containers().PasteTextFromClipboard(clipboard->text(),
                                                     QStringLiteral("Clipboard Text"));
            break;
        case Paste::Nothing:
            break;
        }
    });
    // This runs even when nothing was pasted.
    workspace::attempt([&] { m_ws.changes().changed(); });
}

// Each a web shortcut on the workspace at the last press, captioned with its address.
void DragDrop::pasteWebAddresses(const QStringList &addresses)
{
    workspace::ShortcutOps &s = m_ws.shortcuts();
    for (QString address : addresses)
        workspace::attempt([&] { s.AddURL(address, address, m_window.surface()); });
}

void DragDrop::PasteShortcutsFromClipboard(forms::Holder &Container)
{
    QStringList names;
    // An empty clipboard returns before the unselect, so the current selection is left as it was.
    if (GetClipboardFiles(names) == 0) return;
    workspace::ShortcutOps &s = m_ws.shortcuts();
    bool allAdded = true;
    // Clearing the selection first keeps shortcuts selected earlier out of the sort at the end.
    workspace::attempt([&] { s.mnuUnselectAll_Click(); });
    for (const QString &name : names) {
        workspace::attempt([&] {
            // A name already in the container is skipped and only noted, so one message after the
            // loop covers every duplicate.
            if (LinkExistsInContainer(Container, name))
                allAdded = false;
            else
                addDroppedLink(name, Container, m_state.LastClickX, m_state.LastClickY);
        });
    }
    workspace::attempt([&] { s.SortSelectedShortcuts(true); });
    if (!allAdded)
        sys::MsgBox(QStringLiteral("Duplicate items were not added"),
                    sys::vbOKOnly | sys::vbExclamation | sys::vbSystemModal);
}

} // namespace dragdrop
