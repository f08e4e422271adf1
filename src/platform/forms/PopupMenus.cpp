/*
 * Builds Qt popup menus from a MenuItem tree and shows them modally at the cursor or at a given
 * screen point. Callers reach the shower through popupMenus(), which starts as the desktop one. A
 * ScopedPopupMenus puts another shower in place for its own lifetime and puts back the one it
 * found, so nested scopes must end in reverse order.
 */
#include "platform/forms/Menu.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QMenu>

namespace forms {

namespace {
class DesktopPopupMenus : public PopupMenus {
public:
    void popup(MenuItem &menu, MenuItem *defaultItem) override;
    void popupAt(MenuItem &menu, const QPoint &screenPixels) override;
};

// Both statics are made at the first call; the reference returned lets ScopedPopupMenus reassign
// the pointer itself.
PopupMenus *&installedPopupMenus()
{
    static DesktopPopupMenus desktop;
    static PopupMenus *current = &desktop;
    return current;
}
} // namespace

void fillPopupMenu(QMenu *menu, MenuItem &item, MenuItem *defaultItem)
{
    // Recurses with the same defaultItem, so the bold default may sit in any submenu.
    for (MenuItem *child : item.children()) {
        if (!child->Visible) continue;
        if (child->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QString text = child->menuText();
        // QMenu shows text after a tab as the shortcut column.
        if (!child->KeyText.isEmpty()) text += QLatin1Char('\t') + child->KeyText;
        if (!child->children().empty()) {
            QMenu *sub = menu->addMenu(text);
            // A submenu uses Enabled, while a leaf uses shownEnabled().
            sub->setEnabled(child->Enabled);
            fillPopupMenu(sub, *child, defaultItem);
            continue;
        }
        QAction *action = menu->addAction(text);
        action->setEnabled(child->shownEnabled());
        // Only a checked item is checkable, so an unchecked one shows no check box.
        action->setCheckable(child->Checked);
        action->setChecked(child->Checked);
        if (child == defaultItem) {
            QFont f = action->font();
            f.setBold(true);
            action->setFont(f);
            menu->setDefaultAction(action);
        }
        // The action is the connection's context, so the handler goes when the menu and its
        // actions are destroyed.
        QObject::connect(action, &QAction::triggered, action, [child] { child->Click(); });
    }
}

void DesktopPopupMenus::popup(MenuItem &menu, MenuItem *defaultItem)
{
    QMenu popup;
    fillPopupMenu(&popup, menu, defaultItem);
    // exec blocks until the menu closes; a click's Click runs inside it, before the menu on the
    // stack is destroyed.
    popup.exec(QCursor::pos());
}

void DesktopPopupMenus::popupAt(MenuItem &menu, const QPoint &screenPixels)
{
    QMenu popup;
    fillPopupMenu(&popup, menu, nullptr);
    popup.exec(screenPixels);
}

PopupMenus &popupMenus()
{
    return *installedPopupMenus();
}

ScopedPopupMenus::ScopedPopupMenus(PopupMenus &replacement) : m_saved(installedPopupMenus())
{
    installedPopupMenus() = &replacement;
}

ScopedPopupMenus::~ScopedPopupMenus()
{
    installedPopupMenus() = m_saved;
}

} // namespace forms
