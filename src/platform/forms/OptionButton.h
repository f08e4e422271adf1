#pragma once

#include "platform/forms/Control.h"

class QRadioButton;

namespace forms {

// An option button: of the option buttons lying in one holder, one at most is chosen. A click
// by the user chooses it; setting Value to true from code does too. Either way the others of
// the holder lose their choice and Click follows, once per change.
class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(Holder &holder, const QString &name);

    bool Value() const { return m_value; }
    void setValue(bool value);
    // "&" marks the access key, "&&" shows one ampersand.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    void copyLookFrom(const Control &other) override;

private:
    QRadioButton *button();
    const QRadioButton *button() const;
    void choose(bool raiseClick);
    QString m_caption;
    bool m_value = false;
};

} // namespace forms
