/*
 * Draws a straight line between two end points held in twips and keeps the control's own rectangle
 * covering them. Each setter for an end point or the width stores the value and then calls place,
 * which moves the control to the points' bounding box plus a pen margin and asks for a repaint.
 * Painting converts the end points to pixels relative to that rectangle's corner.
 */
#include "platform/forms/Line.h"

#include "platform/forms/Twips.h"

#include <QPainter>

namespace forms {

Line::Line(Holder &holder, const QString &name) : Control(holder, name)
{
    place();
}

void Line::paintLightweight(QPainter &painter) const
{
    painter.setPen(
        QPen(toQColor(m_borderColor), std::max(1, m_borderWidth), Qt::SolidLine, Qt::RoundCap));
    // End points in the control's pixels: it starts at its Left/Top.
    const QPoint origin = pixelRect().topLeft();
    painter.drawLine(QPoint(twipsToPixelsX(m_x1), twipsToPixelsY(m_y1)) - origin,
                     QPoint(twipsToPixelsX(m_x2), twipsToPixelsY(m_y2)) - origin);
}

void Line::place()
{
    // The control covers the end points with room for the pen on every side.
    const double marginX = pixelsToTwipsX(m_borderWidth / 2 + 1);
    const double marginY = pixelsToTwipsY(m_borderWidth / 2 + 1);
    const double left = std::min(m_x1, m_x2) - marginX, top = std::min(m_y1, m_y2) - marginY;
    // With a 3-pixel pen the margin is 3/2+1 = 2 pixels on each side in integer division. The
    // extra pixel in the size covers the last pixel row and column, so a horizontal line still
    // gets a height.
    Move(left, top, std::abs(m_x2 - m_x1) + 2 * marginX + pixelsToTwipsX(1),
         std::abs(m_y2 - m_y1) + 2 * marginY + pixelsToTwipsY(1));
    updateLook();
}

void Line::setX1(double v)
{
    m_x1 = v;
    place();
}
void Line::setY1(double v)
{
    m_y1 = v;
    place();
}
void Line::setX2(double v)
{
    m_x2 = v;
    place();
}
void Line::setY2(double v)
{
    m_y2 = v;
    place();
}

void Line::setBorderColor(WinColor color)
{
    m_borderColor = color;
    updateLook();
}

void Line::setBorderWidth(int pixels)
{
    m_borderWidth = std::max(1, pixels);
    place();
}

void Line::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const Line *>(&other)) {
        m_x1 = o->m_x1;
        m_y1 = o->m_y1;
        m_x2 = o->m_x2;
        m_y2 = o->m_y2;
        m_borderColor = o->m_borderColor;
        m_borderWidth = o->m_borderWidth;
        place();
        setVisible(false);
    }
}

} // namespace forms
