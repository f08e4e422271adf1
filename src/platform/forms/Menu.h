#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace forms {

// A caption as shown: a single "&" marks the access key, "&&" shows one ampersand.
QString captionText(const QString &caption);

// One row of a menu table: its depth (0 = top-level menu), name, caption ("-" is a
// separator; "&" marks the access key, "&&" shows one ampersand), the key text shown beside
// it (no shortcut is installed: the window's key handler runs the commands), and its state.
struct MenuRow {
    int level = 0;
    QString name;
    QString caption;
    QString keyText;
    bool checked = false;
    bool visible = true;
    bool isArray = false; // element 0 of an item array grown at run time
    bool enabled = true;
    bool plainText = false; // captions from the user or a file: "&" is shown as it is
};

// A menu item; its check mark is state the program reads.
class MenuItem {
public:
    QString Name;
    int Index = -1; // element number inside an item array, -1 otherwise
    QString Caption;
    QString KeyText;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    // The caption is text from the user or a file: every "&" is shown, none is an access key.
    bool PlainText = false;

    bool isSeparator() const { return Caption == QLatin1String("-"); }
    MenuItem *parent() const { return m_parent; }
    const std::vector<MenuItem *> &children() const { return m_children; }
    // The caption as shown: "&&" becomes "&", a single "&" marks the access key (a plain-text
    // caption as it is).
    QString displayText() const;
    // The caption in the form a Qt menu reads it, where "&" marks the access key.
    QString menuText() const;

    // Runs the item's command as a click on it.
    void Click();
    std::function<void()> onClick;
    // Whether a click runs a command: its own, or its item array's.
    bool hasCommand() const;
    // Shown enabled when its menu opens: an item without a command is greyed, so a command
    // wired at any time enables it everywhere.
    bool shownEnabled() const { return Enabled && (!m_children.empty() || hasCommand()); }

private:
    friend class MenuTree;
    friend class MenuArray;
    class MenuArray *m_array = nullptr;
    MenuItem *m_parent = nullptr;
    std::vector<MenuItem *> m_children;
};

// An item array: element 0 from the table, further elements loaded at run time right after
// the highest loaded one, as copies of element 0 (caption included). Unlike control arrays,
// loaded elements can be unloaded again; element 0 stays.
class MenuArray {
public:
    MenuItem &operator[](int i);
    bool exists(int i) const;
    MenuItem &Load(int i);
    // Removes a loaded element from its menu; element 0 and missing elements are refused.
    bool Unload(int i);
    int UBound() const { return static_cast<int>(m_items.size()) - 1; }
    int Count() const;
    std::function<void(int index)> onClick;

private:
    friend class MenuTree;
    class MenuTree *m_tree = nullptr;
    std::vector<MenuItem *> m_items;
};

class MenuTree {
public:
    explicit MenuTree(const std::vector<MenuRow> &rows);
    MenuTree(const MenuTree &) = delete;
    MenuTree &operator=(const MenuTree &) = delete;

    // The item of that name (element 0 for an array); throws std::out_of_range when unknown.
    MenuItem &item(const QString &name);
    bool has(const QString &name) const;
    MenuArray &array(const QString &name);
    const std::vector<MenuItem *> &topLevel() const { return m_topLevel; }
    const std::vector<std::unique_ptr<MenuItem>> &all() const { return m_items; }

private:
    friend class MenuArray;
    MenuItem *insertAfter(MenuItem *sibling, const MenuItem &copy);
    void remove(MenuItem *item);
    std::vector<std::unique_ptr<MenuItem>> m_items;
    std::vector<MenuItem *> m_topLevel;
    std::map<QString, MenuItem *> m_byName;
    std::map<QString, MenuArray> m_arrays;
};

// Pops up the submenu of menu at the pointer, with defaultItem drawn bold.
void PopupMenu(MenuItem &menu, MenuItem *defaultItem = nullptr);
class Holder;
// Pops the submenu of menu up with its top-left corner at x, y: twips of where's inner area.
void PopupMenu(MenuItem &menu, Holder &where, double x, double y);

} // namespace forms
