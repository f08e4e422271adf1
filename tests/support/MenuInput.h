#pragma once

#include "platform/forms/Menu.h"

#include <QKeyCombination>
#include <QPoint>
#include <QStringList>

class QMenu;

namespace app {
class frmMain;
}
namespace forms {
class Control;
}

// Popup menus as the user meets them: each is a real QMenu shown where the program pops it
// up, and each item is chosen by a mouse click on it as drawn.
namespace menuinput {

// Installs real popup menus for its lifetime. Every menu the program pops up takes the next
// of `choices`: the caption of the item to click, without its '&' and key text ("Sort A to
// Z..."); "Container Shortcuts > Select all" clicks the submenu open first. An empty choice,
// or none left, closes the menu by Escape.
class Chooser : public forms::PopupMenus {
public:
    explicit Chooser(QStringList choices = {});
    ~Chooser() override;
    Chooser(const Chooser &) = delete;
    Chooser &operator=(const Chooser &) = delete;

    void popup(forms::MenuItem &menu, forms::MenuItem *defaultItem) override;
    void popupAt(forms::MenuItem &menu, const QPoint &screenPixels) override;

    // Per menu shown, the captions it offered, enabled ones only, joined by '|'.
    QStringList shown;
    // The choices that were not found enabled in the menu they were meant for.
    QStringList missed;

private:
    void show(forms::MenuItem &menu, forms::MenuItem *defaultItem, const QPoint &at);

    QStringList m_choices;
    forms::ScopedPopupMenus m_installed;
};

// A right click on a control at twips (x, y) as the window system delivers it when a menu opens
// on the press: the release goes to the menu that showed, or to the control when none did.
void rightClick(const forms::Control &control, double x, double y);

// A workspace command as its user gives it: the path through the background's menu, opened by a
// right click at twips (x, y), which must be the one menu shown; or, with no path, the key
// pressed on the workspace with the keyboard on its background.
void workspaceCommand(app::frmMain &main, const char *menuPath, QKeyCombination key, double x,
                      double y);

// The caption of an action as the user reads it: no '&', no key text.
QString readCaption(const QString &text);

} // namespace menuinput
