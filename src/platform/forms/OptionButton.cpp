/*
 * Wraps a QRadioButton whose exclusive choice is kept by the control instead of by Qt. choose
 * turns this button on, then clears m_value and the check of every other option button among the
 * direct children of the same parent widget. It raises Click only when this button was not already
 * on, and both a user click and setValue(true) go through it.
 */
#include "platform/forms/OptionButton.h"

#include "platform/forms/Guard.h"

#include <QRadioButton>

namespace forms {

OptionButton::OptionButton(Holder &holder, const QString &name)
    : Control(holder, new QRadioButton, name)
{
    setNativeInput(true);
    // The choice is kept here, one per holder as the run-time groups them.
    button()->setAutoExclusive(false);
    button()->setAutoFillBackground(true);
    connect(button(), &QRadioButton::clicked, this,
            [this] { runGuarded("option button click", [this] { choose(true); }); });
}

QRadioButton *OptionButton::button()
{
    return static_cast<QRadioButton *>(widget());
}

const QRadioButton *OptionButton::button() const
{
    return static_cast<const QRadioButton *>(widget());
}

void OptionButton::choose(bool raiseClick)
{
    const bool changed = !m_value;
    m_value = true;
    if (button()) button()->setChecked(true);
    if (QWidget *holder = widget() ? widget()->parentWidget() : nullptr)
        for (QRadioButton *b : holder->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
            auto *other = qobject_cast<OptionButton *>(controlOf(b));
            if (!other || other == this) continue;
            other->m_value = false;
            b->setChecked(false);
        }
    // A click on an already chosen button therefore raises no Click.
    if (changed && raiseClick && events.Click) events.Click();
}

void OptionButton::setValue(bool value)
{
    if (value) {
        choose(true);
        return;
    }
    // Turning a button off changes no other button, so a group can be left with none chosen.
    m_value = false;
    if (button()) button()->setChecked(false);
}

void OptionButton::setCaption(const QString &caption)
{
    m_caption = caption;
    if (button()) button()->setText(caption);
}

void OptionButton::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const OptionButton *>(&other)) setCaption(o->m_caption);
}

} // namespace forms
