#pragma once

#include "platform/forms/Control.h"

class QComboBox;

namespace forms {

// A drop-down combo box with an edit field. Click is raised when the selected item changes
// (by the user or by setting ListIndex); Change when the text is typed or set by code.
// Typing text that is not the selected item's leaves no item selected (ListIndex -1).
class ComboBox : public Control {
    Q_OBJECT
public:
    ComboBox(Holder &holder, const QString &name);

    // Adds at the end, or at index when it is given.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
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
    QComboBox *combo() const;
    void selectSilently(int index);
    bool m_updating = false;
};

} // namespace forms
