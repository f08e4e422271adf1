#include "app/frmMain.h"
#include "platform/forms/Events.h"

#include <cstddef>

namespace app {

namespace {

constexpr int kShift = forms::vbShiftMask, kCtrl = forms::vbCtrlMask, kAlt = forms::vbAltMask;
constexpr int F1 = forms::vk::F1, F2 = F1 + 1, F3 = F1 + 2, F4 = F1 + 3, F5 = F1 + 4, F8 = F1 + 7,
              F9 = F1 + 8, F11 = F1 + 10, F12 = forms::vk::F12;

struct KeyCommand {
    int key;
    const char *menu;
};

// Ctrl+key: the menu item that carries the command.
constexpr KeyCommand kCtrlCommands[] = {
    {'S', "mnuRSSSearch"},   {'E', "mnuAddRSS"},        {'W', "mnuAddLink"},
    {'F', "mnuAddFileLink"}, {'D', "mnuAddFolderLink"}, {'P', "mnuAddPicture"},
    {'V', "mnuPaste"},       {'A', "mnuSelectAll"},     {'R', "mnuAddReminder"},
    {'U', "mnuUnselectAll"}, {'C', "mnuNew"},           {'L', "mnuLock"},
    {'N', "mnuNewNote"},     {F1, "mnuShrinkAll"},      {F2, "mnuFoldAll"},
    {F3, "mnuAttachAll"},
};

// Function keys without modifiers (or with two or more) whose command is a menu item alone.
constexpr KeyCommand kPlainCommands[] = {
    {F1, "mnuTips"},           {F8, "mnuSave"},       {F9, "mnuTranslucent"},
    {F11, "mnuRSSRefreshAll"}, {F12, "mnuRSSViewer"},
};

template <std::size_t N> const char *commandFor(const KeyCommand (&table)[N], int key)
{
    for (const KeyCommand &c : table)
        if (c.key == key) return c.menu;
    return nullptr;
}

bool isLetterOrDigit(int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

template <class R, class... A> R ask(const std::function<R(A...)> &f, R otherwise, A... args)
{
    return f ? f(args...) : otherwise;
}

} // namespace

void frmMain::Form_KeyDown(int &KeyCode, int Shift)
{
    const int M = Shift & 7;
    const KeyboardTargets &t = keyboardTargets;
    auto click = [this](const char *name) { menu(QLatin1String(name)).Click(); };
    const int current = m_state.CurrentLink;
    const bool panelShown = ask(t.jumpPanelVisible, false);

    if (NoteHasFocus) {
        if (M == kCtrl && KeyCode == 'A' && t.selectNoteText)
            t.selectNoteText(m_state.CurrentContainer);
        return;
    }

    if (M == kCtrl) {
        if (KeyCode == 'Z')
            UndoContainerMove();
        else if (const char *name = commandFor(kCtrlCommands, KeyCode))
            click(name);
        return;
    }
    if (M == kAlt) {
        if (KeyCode == F4) click("mnuExitMainWin");
        return;
    }
    if (M == kShift) {
        if (KeyCode == forms::vk::Delete) {
            click("mnuDeleteSelected");
        } else if (KeyCode == F5) {
            RefreshLinks();
        } else if (KeyCode == forms::vk::Space && !panelShown) {
            const int lists = ask(t.feedListCount, 0);
            // With no feed lists there is nothing to step back to.
            if (lists <= 0) return;
            if (RSSJumpIndex == 0) RSSJumpIndex = lists;
            RSSJumpIndex -= 1;
            JumpToNextRSSFeed();
        }
        return;
    }

    // No modifier, or two or more together.
    const bool ctrlAlt = M == (kCtrl | kAlt);
    if (const char *name = commandFor(kPlainCommands, KeyCode)) {
        click(name);
        return;
    }
    switch (KeyCode) {
    case F2:
        if (ask(t.getSelection, false, current)) {
            HideJumpToLink();
            click("mnuLinkEdit");
        }
        return;
    case F4:
        HideJumpToLink();
        click("mnuProperties");
        return;
    case F5:
        if (ask(t.focusedIsRSS, false) && ask(t.focusedVisible, false) && t.refreshFocusedFeed)
            t.refreshFocusedFeed();
        return;
    case forms::vk::Return:
        if (m_state.HoveredHeadline != -1 && ask(t.focusedIsRSS, false)) {
            if (t.openFocusedHeadline)
                t.openFocusedHeadline(m_state.HoveredHeadline,
                                      checked(QStringLiteral("mnuRSSOpenDirectly")));
            return;
        }
        HideJumpToLink();
        if (ask(t.getSelection, false, current) && ask(t.linkVisible, false, current))
            LinkClick(current);
        return;
    case forms::vk::Delete:
        if (ask(t.getSelection, false, current) && ask(t.linkVisible, false, current))
            click("mnuDeleteSelected");
        return;
    case forms::vk::Escape:
        if (panelShown) {
            if (!ask(t.searchText, QString()).isEmpty()) {
                if (t.clearSearchText) t.clearSearchText();
            } else {
                HideJumpToLink();
            }
        } else if (DraggedLink == -1) {
            HideToDockedEdge();
        }
        return;
    case forms::vk::Space:
        if (panelShown) return;
        RSSJumpIndex += 1;
        if (RSSJumpIndex >= ask(t.feedListCount, 0)) RSSJumpIndex = 0;
        JumpToNextRSSFeed();
        return;
    case forms::vk::Up:
    case forms::vk::Down:
        if (ctrlAlt || panelShown) return;
        if (ask(t.focusedIsRSS, false) && ask(t.focusedVisible, false) &&
            ask(t.focusedHeadlineCount, 0) >= 1 && t.focusedFeedKey)
            t.focusedFeedKey(KeyCode == forms::vk::Down);
        return;
    default:
        // AltGr arrives as Ctrl+Alt: the characters it types are not search text.
        if (isLetterOrDigit(KeyCode) && !ctrlAlt && !panelShown)
            ShowJumpToLink(QString(QChar(KeyCode)));
        return;
    }
}

void frmMain::UndoContainerMove()
{
    if (keyboardTargets.undoContainerMove) keyboardTargets.undoContainerMove();
}

void frmMain::RefreshLinks()
{
    if (refreshLinks) refreshLinks();
}

void frmMain::JumpToNextRSSFeed()
{
    if (keyboardTargets.jumpToNextRSSFeed) keyboardTargets.jumpToNextRSSFeed();
}

void frmMain::ShowJumpToLink(const QString &Text)
{
    if (keyboardTargets.showJumpToLink) keyboardTargets.showJumpToLink(Text);
}

void frmMain::LinkClick(int Index)
{
    if (keyboardTargets.linkClick) keyboardTargets.linkClick(Index);
}

} // namespace app
