/*
 * Tests that a mouse click on a real popup menu row runs the command of the subsystem that handles
 * that row. clickRow builds the popup the way the program fills it, pops it up and clicks the
 * row's centre. Each table row pairs a click with a reading of its effect: a flipped check, the
 * last message box text, or the last dialog asked.
 */
#include "support/WorkspaceTest.h"

#include "containers/Containers.h"
#include "platform/forms/Menu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <functional>

namespace {

// Opens the menu under `parent` as the program fills it and clicks `row` with the mouse; false
// when the row is missing or greyed.
bool clickRow(forms::MenuItem &parent, forms::MenuItem &row)
{
    QMenu menu;
    forms::fillPopupMenu(&menu, parent, nullptr);
    QAction *target = nullptr;
    for (QAction *action : menu.actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == row.menuText()) target = action;
    if (!target || !target->isEnabled()) return false;
    menu.popup(QPoint(20, 20));
    // The popup must be shown on screen before its action geometry can give a point to click.
    if (!QTest::qWaitForWindowExposed(&menu)) return false;
    const QPoint at = menu.actionGeometry(target).center();
    QTest::mouseMove(&menu, at);
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

} // namespace

// The window wires the rows whose work a subsystem does: a click on such a row runs that
// subsystem's command.
TEST_F(WorkspaceTest, AClickOnARowRunsTheCommandOfTheSubsystemBehindIt)
{
    // Returns a reader that runs after the click, whereas flipped is worked out when the table is
    // built, before any click, as the opposite state.
    auto checked = [](forms::MenuItem &item) {
        return [&item] { return item.Checked ? QStringLiteral("on") : QStringLiteral("off"); };
    };
    auto flipped = [](const forms::MenuItem &item) {
        return item.Checked ? QStringLiteral("off") : QStringLiteral("on");
    };
    auto lastMessage = [this] { return fakes.msgBox.lastText(); };
    // value() gives an empty string when no dialog was asked yet.
    auto lastDialog = [this] { return fakes.dialogs.asked.value(fakes.dialogs.asked.size() - 1); };

    struct Row {
        forms::MenuItem &parent;
        forms::MenuItem &row;
        std::function<QString()> outcome;
        QString expected;
    };
    const Row rows[] = {
        {main->mnuMain, main->mnuPaste, [this] { return ws.containers().txtNote[0].Text(); },
         "pasted text"},
        {main->mnuContainers, main->mnuHideNote, checked(main->mnuHideNote),
         flipped(main->mnuHideNote)},
        {main->mnuLink, main->mnuRefreshOnExpand, checked(main->mnuRefreshOnExpand),
         flipped(main->mnuRefreshOnExpand)},
        {main->mnuShortcuts, main->mnuShowShortcutTags, checked(main->mnuShowShortcutTags),
         flipped(main->mnuShowShortcutTags)},
        {main->mnuGlobalSettings, main->mnuDropShadow, checked(main->mnuDropShadow),
         flipped(main->mnuDropShadow)},
        {main->mnuRSSRecentSearches, main->mnuClearRecentSearchTerms, lastMessage,
         "Clear the Recent Search Terms list?"},
        {main->mnuReminders, main->mnuRemindersDelete, lastMessage,
         "Are you sure you want to clear all reminders?"},
        {main->mnuNewMenu, main->mnuAddPicture, lastDialog, "open:Add Picture"},
    };
    // Paste needs text on the clipboard, and its row starts hidden, so it is made visible to be
    // found and clicked.
    fakes.clipboard.setText(QStringLiteral("pasted text"));
    main->mnuPaste.Visible = true;
    for (const Row &r : rows) {
        SCOPED_TRACE(qPrintable(r.row.Name));
        ASSERT_TRUE(clickRow(r.parent, r.row));
        EXPECT_EQ(r.outcome(), r.expected);
    }
}
