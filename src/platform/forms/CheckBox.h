#pragma once

#include "platform/forms/Control.h"

class QCheckBox;

namespace forms {

enum CheckValue { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// A check box with Value 0 unchecked, 1 checked, 2 grayed. A click by the user checks an
// unchecked or grayed box and unchecks a checked one; Click follows. Setting Value from code
// to a different value raises Click as well.
class CheckBox : public Control {
    Q_OBJECT
public:
    CheckBox(Holder &holder, const QString &name);

    int Value() const { return m_value; }
    void setValue(int value);
    // "&" marks the access key, "&&" shows one ampersand.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    void copyLookFrom(const Control &other) override;

private:
    friend class CheckWidget;
    QCheckBox *box();
    const QCheckBox *box() const;
    void showValue(int value);
    QString m_caption;
    int m_value = vbUnchecked;
};

} // namespace forms
