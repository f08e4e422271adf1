#pragma once

#include "platform/forms/Control.h"

#include <QStringList>

class QComboBox;
class QStringListModel;

namespace forms {

// A drop-down combo box with an edit field. Click is raised when the selected item changes
// (by the user or by setting ListIndex); Change when the text is typed or set by code.
// Typing text that is not the selected item's leaves no item selected (ListIndex -1); text
// that matches an item selects it, without a Click, only when the list opens on it. Enter and
// Esc in the open list only take the item or close the list.
class ComboBox : public Control {
    Q_OBJECT
public:
    ComboBox(Holder &holder, const QString &name);

    // Adds at the end, or at index when it is given.
    void AddItem(const QString &item, int index = -1);
    // Adds several at the end at once.
    void AddItems(const QStringList &items);
    void RemoveItem(int index);
    // Removes every item the test picks, at once; the others keep their order.
    void RemoveItemsWhere(const std::function<bool(const QString &)> &remove);
    // Every item, in list order.
    QStringList Items() const;
    void Clear();
    // The item's text; "" outside the list.
    QString List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    QString Text() const;
    void setText(const QString &text);
    int SelStart() const;
    void setSelStart(int start);

    void copyLookFrom(const Control &other) override;

private:
    QComboBox *combo();
    const QComboBox *combo() const;
    QStringListModel *list() const;
    void replaceItems(const QStringList &items, int selected);
    void selectSilently(int index);
    bool m_updating = false;
};

} // namespace forms
