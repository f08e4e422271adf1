#pragma once

#include "platform/forms/Control.h"

#include <QStringList>

class QListWidget;

namespace forms {

// What the list boxes share: the list, the selection and Click, raised whenever the selected
// item changes (by the user or by setting ListIndex).
class ListControl : public Control {
    Q_OBJECT
public:
    ListControl(Holder &holder, const QString &name);

    // The item's text; "" outside the list.
    virtual QString List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    // The selected item's text, "" when none is selected.
    QString Text() const;

protected:
    QListWidget *list();
    const QListWidget *list() const;
    void insertItem(int index, const QString &item);
    void removeItem(int index);
    void setItems(const QStringList &items);

private:
    bool m_updating = false;
    int m_lastIndex = -1;
};

// A list box filled by code.
class ListBox : public ListControl {
    Q_OBJECT
public:
    ListBox(Holder &holder, const QString &name);

    // Adds at the end, or at index when it is given.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    void Clear();
};

} // namespace forms
