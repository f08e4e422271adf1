/*
 * Builds a menu tree from a flat table of rows and runs its commands. The constructor turns levels
 * into parent and child links with a stack holding the last item per level, registers named items,
 * and for array rows creates a MenuArray holding element 0. MenuTree owns every item through
 * m_items, while parents, the top-level list, the name map and the arrays hold raw pointers.
 * MenuArray::Load and Unload add and drop copies beside their siblings through insertAfter and
 * remove. The PopupMenu functions show a menu as a popup at the pointer or at a place in a holder.
 */
#include "platform/forms/Menu.h"

#include "platform/forms/Control.h"
#include "platform/forms/Guard.h"
#include "platform/forms/LightLayer.h"
#include "platform/forms/Twips.h"

#include <algorithm>
#include <stdexcept>

namespace forms {

QString captionText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // "a&&b" gives "a&b", "a&b" gives "ab", and a trailing single "&" is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// PlainText and onClick are not copied, so a loaded array element starts with no command of its
// own and with PlainText false.
MenuItem::MenuItem(const MenuItem &other)
    : Name(other.Name), Index(other.Index), Caption(other.Caption), KeyText(other.KeyText),
      Checked(other.Checked), Enabled(other.Enabled), Visible(other.Visible),
      m_array(other.m_array), m_parent(other.m_parent), m_children(other.m_children)
{
}

QString MenuItem::displayText() const
{
    return PlainText ? Caption : captionText(Caption);
}

QString MenuItem::menuText() const
{
    if (!PlainText) return Caption;
    QString escaped = Caption;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void MenuItem::Click()
{
    runGuarded("menu command", [this] {
        // An array element runs the array's handler with its index, never its own onClick.
        if (m_array) {
            if (m_array->onClick) m_array->onClick(Index);
        } else if (onClick) {
            onClick();
        }
    });
}

bool MenuItem::hasCommand() const
{
    return m_array ? bool(m_array->onClick) : bool(onClick);
}

MenuTree::MenuTree(const std::vector<MenuRow> &rows)
{
    std::vector<MenuItem *> stack; // the last item at each level
    for (const MenuRow &row : rows) {
        auto item = std::make_unique<MenuItem>();
        item->Name = row.name;
        item->Caption = row.caption;
        item->KeyText = row.keyText;
        item->Checked = row.checked;
        item->Visible = row.visible;
        item->Enabled = row.enabled;
        item->PlainText = row.plainText;
        MenuItem *raw = item.get();
        // Resizing to the row's level drops deeper entries, so stack.back() is the last item one
        // level up. A row that skips a level finds null there and is left with no parent and
        // outside topLevel.
        stack.resize(static_cast<size_t>(row.level));
        if (row.level == 0) {
            m_topLevel.push_back(raw);
        } else if (!stack.empty() && stack.back()) {
            raw->m_parent = stack.back();
            stack.back()->m_children.push_back(raw);
        }
        stack.push_back(raw);
        if (!row.name.isEmpty()) {
            m_byName[row.name] = raw;
            if (row.isArray) {
                raw->Index = 0;
                MenuArray &array = m_arrays[row.name];
                array.m_tree = this;
                array.m_items.push_back(raw);
                raw->m_array = &array;
            }
        }
        m_items.push_back(std::move(item));
    }
}

MenuItem &MenuTree::item(const QString &name)
{
    auto it = m_byName.find(name);
    if (it == m_byName.end()) throw std::out_of_range("unknown menu item");
    return *it->second;
}

bool MenuTree::has(const QString &name) const
{
    return m_byName.count(name) != 0;
}

MenuArray &MenuTree::array(const QString &name)
{
    auto it = m_arrays.find(name);
    if (it == m_arrays.end()) throw std::out_of_range("unknown menu array");
    return it->second;
}

MenuItem *MenuTree::insertAfter(MenuItem *sibling, const MenuItem &copy)
{
    auto item = std::make_unique<MenuItem>(copy);
    // The copy came with the original's child pointers; clearing them leaves the new element
    // without a submenu.
    item->m_children.clear();
    MenuItem *raw = item.get();
    raw->m_parent = sibling->m_parent;
    auto &list = sibling->m_parent ? sibling->m_parent->m_children : m_topLevel;
    auto pos = std::find(list.begin(), list.end(), sibling);
    // If sibling is not found in its list, the copy goes at the end.
    list.insert(pos == list.end() ? pos : pos + 1, raw);
    m_items.push_back(std::move(item));
    return raw;
}

void MenuTree::remove(MenuItem *item)
{
    auto &list = item->m_parent ? item->m_parent->m_children : m_topLevel;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [item](const auto &owned) { return owned.get() == item; }),
                  m_items.end());
}

bool MenuArray::exists(int i) const
{
    return i >= 0 && i < static_cast<int>(m_items.size()) && m_items[i];
}

MenuItem &MenuArray::operator[](int i)
{
    if (!exists(i)) throw std::out_of_range("menu array element does not exist");
    return *m_items[i];
}

MenuItem &MenuArray::Load(int i)
{
    if (i < 0) throw std::out_of_range("negative menu array index");
    if (exists(i)) return *m_items[i];
    // The new element goes after the highest loaded element, found by scanning. Element 0 is both
    // the fallback position and the template that is copied.
    MenuItem *after = m_items[0];
    for (MenuItem *m : m_items)
        if (m) after = m;
    if (i >= static_cast<int>(m_items.size())) m_items.resize(i + 1, nullptr);
    MenuItem *raw = m_tree->insertAfter(after, *m_items[0]);
    raw->Index = i;
    raw->m_array = this;
    m_items[i] = raw;
    return *raw;
}

bool MenuArray::Unload(int i)
{
    if (i <= 0 || !exists(i)) return false;
    MenuItem *item = m_items[i];
    m_items[i] = nullptr;
    // Trailing empty slots are trimmed so that UBound reports the highest loaded element. For
    // example, unloading 3 from elements 0, 1 and 3 leaves UBound at 1.
    while (!m_items.empty() && !m_items.back())
        m_items.pop_back();
    m_tree->remove(item);
    return true;
}

int MenuArray::Count() const
{
    // Count skips gaps: with elements 0 and 2 loaded, Count is 2 and UBound is also 2.
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](MenuItem *m) { return m != nullptr; }));
}

// A popup takes the mouse: the release of the press that opened it never reaches the control
// pressed.
void PopupMenu(MenuItem &menu, MenuItem *defaultItem)
{
    LightLayer::pressTakenAway();
    popupMenus().popup(menu, defaultItem);
}

void PopupMenu(MenuItem &menu, Holder &where, double x, double y)
{
    LightLayer::pressTakenAway();
    const QPoint at(twipsToPixelsX(x), twipsToPixelsY(y));
    // A holder drawn by its own holder stays so: it is only a place here.
    Control *control = where.asControl();
    if (control && control->isLightweight())
        return popupMenus().popupAt(menu, control->mapToGlobal(at));
    QWidget *area = where.holderWidget();
    if (!area) return;
    popupMenus().popupAt(menu, area->mapToGlobal(at));
}

} // namespace forms
