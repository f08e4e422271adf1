/*
 * Wraps QScrollBar, keeping Min, Max and the steps itself. Qt's range needs its low end first, so
 * a Min above Max is mapped to an ordered range shown inverted. Change follows valueChanged,
 * except during a thumb drag. After a drag it is raised once, at the release, and only if the
 * value differs from the one at the press.
 */
#include "platform/forms/ScrollBar.h"

#include "platform/forms/Guard.h"

#include <QScrollBar>

namespace forms {

ScrollBar::ScrollBar(Holder &holder, const QString &name, Qt::Orientation orientation)
    : Control(holder, new QScrollBar(orientation), name)
{
    setNativeInput(true);
    QScrollBar *b = bar();
    // With tracking on, the value follows the thumb while it is dragged; the handler below skips
    // those changes.
    b->setTracking(true);
    applyRange();
    b->setSingleStep(m_smallChange);
    b->setPageStep(m_largeChange);
    b->setValue(m_min);
    connect(b, &QScrollBar::valueChanged, this, [this](int) {
        if (!bar()->isSliderDown() && events.Change) runGuarded("scroll bar change", events.Change);
    });
    connect(b, &QScrollBar::sliderPressed, this, [this] { m_valueAtPress = Value(); });
    connect(b, &QScrollBar::sliderReleased, this, [this] {
        if (Value() != m_valueAtPress && events.Change)
            runGuarded("scroll bar change", events.Change);
    });
}

QScrollBar *ScrollBar::bar()
{
    return static_cast<QScrollBar *>(widget());
}

const QScrollBar *ScrollBar::bar() const
{
    return static_cast<const QScrollBar *>(widget());
}

void ScrollBar::applyRange()
{
    QScrollBar *b = bar();
    if (!b) return;
    // Example: Min 100, Max 0 gives range 0..100, inverted in look and in keys and wheel, so 100
    // sits at the start.
    const bool reversed = m_min > m_max;
    b->setInvertedAppearance(reversed);
    b->setInvertedControls(reversed);
    b->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
}

int ScrollBar::Value() const
{
    // Without a widget the value reads as Min.
    return bar() ? bar()->value() : m_min;
}

void ScrollBar::setValue(int v)
{
    if (!bar()) return;
    // Clamps between the ordered ends: Min 10, Max 0 and setValue(20) give 10.
    bar()->setValue(std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max)));
}

void ScrollBar::setMin(int v)
{
    m_min = v;
    applyRange();
}

void ScrollBar::setMax(int v)
{
    m_max = v;
    applyRange();
}

void ScrollBar::setSmallChange(int v)
{
    // A step of zero or less is ignored and the old one kept.
    if (v <= 0) return;
    m_smallChange = v;
    if (bar()) bar()->setSingleStep(v);
}

void ScrollBar::setLargeChange(int v)
{
    if (v <= 0) return;
    m_largeChange = v;
    if (bar()) bar()->setPageStep(v);
}

void ScrollBar::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const ScrollBar *>(&other)) {
        m_min = o->m_min;
        m_max = o->m_max;
        applyRange();
        setSmallChange(o->m_smallChange);
        setLargeChange(o->m_largeChange);
        // Set after the new range, so the value is clamped to it. If the value differs,
        // valueChanged raises Change.
        bar()->setValue(o->Value());
    }
}

} // namespace forms
