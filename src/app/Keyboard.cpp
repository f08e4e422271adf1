/*
 * Turns the main window's key presses into commands. A focused note takes every key; otherwise the
 * exact modifier combination picks a branch. Most branches click a menu item looked up in a small
 * table, so the key runs the same code as the menu. Keys left over with no modifier open or steer
 * the quick-search panel and the feed selection.
 */
#include "app/Subsystems.h"
#include "app/frmMain.h"
#include "containers/Containers.h"
#include "dragdrop/DragDrop.h"
#include "feeds/Feeds.h"
#include "platform/forms/Events.h"
#include "shortcuts/Shortcuts.h"

#include <array>
#include <cstddef>

namespace app {

namespace {

constexpr int kShift = forms::vbShiftMask, kCtrl = forms::vbCtrlMask, kAlt = forms::vbAltMask;
// F2 to F11 are counted from F1, so the function key codes must be consecutive.
constexpr int F1 = forms::vk::F1, F2 = F1 + 1, F3 = F1 + 2, F4 = F1 + 3, F5 = F1 + 4, F8 = F1 + 7,
              F9 = F1 + 8, F11 = F1 + 10, F12 = forms::vk::F12;

struct KeyCommand {
    int key;
    forms::MenuItem *item;
};

// Ctrl+key: the menu item that carries the command.
std::array<KeyCommand, 16> ctrlCommands(frmMain &w)
{
    return {{
        {'S', &w.mnuRSSSearch},
        {'E', &w.mnuAddRSS},
        {'W', &w.mnuAddLink},
        {'F', &w.mnuAddFileLink},
        {'D', &w.mnuAddFolderLink},
        {'P', &w.mnuAddPicture},
        {'V', &w.mnuPaste},
        {'A', &w.mnuSelectAll},
        {'R', &w.mnuAddReminder},
        {'U', &w.mnuUnselectAll},
        {'C', &w.mnuNew},
        {'L', &w.mnuLock},
        {'N', &w.mnuNewNote},
        {F1, &w.mnuShrinkAll},
        {F2, &w.mnuFoldAll},
        {F3, &w.mnuAttachAll},
    }};
}

// Function keys without modifiers (or with two or more) whose command is a menu item alone.
std::array<KeyCommand, 5> plainCommands(frmMain &w)
{
    return {{
        {F1, &w.mnuTips},
        {F8, &w.mnuSave},
        {F9, &w.mnuTranslucent},
        {F11, &w.mnuRSSRefreshAll},
        {F12, &w.mnuRSSViewer},
    }};
}

// The first match wins; nullptr when the key has no entry, so callers ignore unknown keys.
template <std::size_t N>
forms::MenuItem *commandFor(const std::array<KeyCommand, N> &table, int key)
{
    for (const KeyCommand &c : table)
        if (c.key == key) return c.item;
    return nullptr;
}

} // namespace

void frmMain::Form_KeyDown(int &KeyCode, int Shift)
{
    // Only the Shift, Ctrl and Alt bits are kept, and each branch below wants exactly one of them.
    // Ctrl+Shift+F8 skips all of those branches and still saves through the plain table.
    const int M = Shift & 7;
    // Every key belongs to a note that has the focus, but Ctrl+A takes its whole text.
    if (NoteHasFocus) {
        if (M == kCtrl && KeyCode == 'A')
            m_ws.containers().SelectNoteText(m_state.CurrentContainer);
        return;
    }

    if (M == kCtrl) {
        // Ctrl+Z is handled before the table, which has no entry for it.
        if (KeyCode == 'Z') {
            m_ws.dragDrop().UndoContainerMove();
            return;
        }
        if (forms::MenuItem *item = commandFor(ctrlCommands(*this), KeyCode)) item->Click();
        return;
    }
    if (M == kAlt) {
        if (KeyCode == F4) mnuExitMainWin.Click();
        return;
    }
    if (M == kShift) {
        // Shift+Space passes true to the feed jump and plain Space passes false; both are skipped
        // while the search panel shows.
        if (KeyCode == forms::vk::Space && !m_ws.shortcuts().PicJumpToLink.Visible())
            m_ws.feeds().jumpFromKey(true);
        if (KeyCode == forms::vk::Delete) mnuDeleteSelected.Click();
        // Shift+F5 refreshes the shortcuts, while plain F5 refreshes the focused feed.
        if (KeyCode == F5) m_ws.shortcuts().RefreshLinks();
        return;
    }

    // No modifier, or two or more together.
    if (forms::MenuItem *item = commandFor(plainCommands(*this), KeyCode)) {
        item->Click();
        return;
    }
    shortcuts::Shortcuts &s = m_ws.shortcuts();
    const int current = m_state.CurrentLink;
    // Selection is read only for an existing shortcut. currentShown also requires its label to be
    // visible before Return or Delete act on it.
    const bool currentSelected = s.exists(current) && s.GetSelection(s.Link[current]);
    const bool currentShown = currentSelected && s.Link[current].Visible();
    const bool searching = s.PicJumpToLink.Visible();
    switch (KeyCode) {
    case F2:
        if (currentSelected) {
            s.HideJumpToLink();
            mnuLinkEdit.Click();
        }
        return;
    case F4:
        s.HideJumpToLink();
        mnuProperties.Click();
        return;
    case F5:
        m_ws.feeds().refreshFocusedFeed();
        return;
    case forms::vk::Return:
        // A hovered headline takes Return first, and then the shortcut is left alone.
        if (m_ws.feeds().openHoveredHeadline()) return;
        s.HideJumpToLink();
        if (currentShown) s.LinkClick(current, *this);
        return;
    case forms::vk::Delete:
        if (currentShown) mnuDeleteSelected.Click();
        return;
    case forms::vk::Escape:
        // The search text first, then the panel, then the workspace.
        if (searching) {
            s.EscapeJumpToLink();
        } else if (m_ws.dragDrop().DraggedLink == -1) {
            HideToDockedEdge();
        }
        return;
    case forms::vk::Space:
        if (!searching) m_ws.feeds().jumpFromKey(false);
        return;
    case forms::vk::Up:
    case forms::vk::Down:
        // Ctrl+Alt with an arrow key does nothing here.
        if (!searching && M != (kCtrl | kAlt))
            m_ws.feeds().moveKeySelection(KeyCode == forms::vk::Down);
        return;
    default:
        break;
    }
    // A letter or digit opens the quick-search panel with that character; while it is open,
    // typing goes to its box.
    const bool letterOrDigit =
        (KeyCode >= 'A' && KeyCode <= 'Z') || (KeyCode >= '0' && KeyCode <= '9');
    // Only the range checks above admit a key, so the first character given to the panel is always
    // an uppercase letter or a digit.
    if (letterOrDigit && M != (kCtrl | kAlt) && !searching) {
        s.StartJumpToLink(QString(QChar(KeyCode)));
    }
}

} // namespace app
