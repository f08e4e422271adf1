#pragma once

#include "platform/forms/Control.h"

class QScrollBar;

namespace forms {

// A scroll bar. Change is raised when Value changes: at once for a click on an arrow or the
// track and for a Value set by code, but only once, at the release, when the user drags the
// thumb. Min may exceed Max (the bar then runs the other way).
class ScrollBar : public Control {
    Q_OBJECT
public:
    ScrollBar(Holder &holder, const QString &name, Qt::Orientation orientation);

    int Min() const { return m_min; }
    void setMin(int v);
    int Max() const { return m_max; }
    void setMax(int v);
    int Value() const;
    // Kept between Min and Max.
    void setValue(int v);
    int SmallChange() const { return m_smallChange; }
    void setSmallChange(int v);
    int LargeChange() const { return m_largeChange; }
    void setLargeChange(int v);

    void copyLookFrom(const Control &other) override;

private:
    QScrollBar *bar();
    const QScrollBar *bar() const;
    void applyRange();
    int m_min = 0, m_max = 32767, m_smallChange = 1, m_largeChange = 1;
    int m_valueAtPress = 0;
};

class HScrollBar : public ScrollBar {
    Q_OBJECT
public:
    HScrollBar(Holder &holder, const QString &name) : ScrollBar(holder, name, Qt::Horizontal) {}
};

class VScrollBar : public ScrollBar {
    Q_OBJECT
public:
    VScrollBar(Holder &holder, const QString &name) : ScrollBar(holder, name, Qt::Vertical) {}
};

} // namespace forms
