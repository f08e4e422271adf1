/*
 * Wraps a tristate Qt check box whose cycle the control decides: m_value holds 0, 1 or 2,
 * showValue puts it on the widget, and a user click or setValue leads to Click. CheckWidget
 * reaches back to its owner to read and store the value.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/Guard.h"

#include <QCheckBox>

namespace forms {

class CheckWidget : public QCheckBox {
public:
    // Tristate lets showValue display the grayed state; the override below keeps a click from ever
    // choosing it.
    explicit CheckWidget(CheckBox *owner) : m_owner(owner) { setTristate(true); }
    CheckBox *m_owner;

protected:
    void nextCheckState() override
    {
        // Checked goes to unchecked, and unchecked or grayed goes to checked, so Value 2 becomes
        // 1. Without an owner a click always checks.
        const int next = m_owner && m_owner->m_value == vbChecked ? vbUnchecked : vbChecked;
        if (m_owner) m_owner->m_value = next;
        setCheckState(next == vbChecked ? Qt::Checked : Qt::Unchecked);
    }
};

CheckBox::CheckBox(Holder &holder, const QString &name)
    : Control(holder, new CheckWidget(this), name)
{
    setNativeInput(true);
    box()->setAutoFillBackground(true);
    // Qt calls nextCheckState before it emits clicked, so Click already sees the new m_value.
    connect(box(), &QCheckBox::clicked, this, [this] {
        runGuarded("check box click", [this] {
            if (events.Click) events.Click();
        });
    });
}

QCheckBox *CheckBox::box()
{
    return static_cast<QCheckBox *>(widget());
}

const QCheckBox *CheckBox::box() const
{
    return static_cast<const QCheckBox *>(widget());
}

void CheckBox::showValue(int value)
{
    if (!box()) return;
    box()->setCheckState(value == vbChecked  ? Qt::Checked
                         : value == vbGrayed ? Qt::PartiallyChecked
                                             : Qt::Unchecked);
}

void CheckBox::setValue(int value)
{
    // An out-of-range value such as 3, or the value already held, changes nothing and raises no
    // Click.
    if (value < vbUnchecked || value > vbGrayed || value == m_value) return;
    m_value = value;
    showValue(value);
    if (events.Click) events.Click();
}

void CheckBox::setCaption(const QString &caption)
{
    m_caption = caption;
    if (box()) box()->setText(caption);
}

void CheckBox::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const CheckBox *>(&other)) {
        setCaption(o->m_caption);
        // The value is stored directly rather than through setValue, so copying raises no Click.
        m_value = o->m_value;
        showValue(m_value);
    }
}

} // namespace forms
