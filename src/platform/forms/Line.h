#pragma once

#include "platform/forms/Control.h"

namespace forms {

// A line control from (X1, Y1) to (X2, Y2), twips of its holder. It takes no mouse input.
// The control's Left/Top/Width/Height follow the end points. Lightweight: its holder draws it.
class Line : public Control {
    Q_OBJECT
public:
    Line(Holder &holder, const QString &name);

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    WinColor BorderColor() const { return m_borderColor; }
    void setBorderColor(WinColor color);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);

    void copyLookFrom(const Control &other) override;
    void paintLightweight(QPainter &painter) const override;
    bool takesMouse() const override { return false; }

private:
    void place();
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    WinColor m_borderColor = vbWindowText;
    int m_borderWidth = 1;
};

} // namespace forms
