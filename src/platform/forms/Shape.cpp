/*
 * Paints a lightweight shape into its holder. Line and fill style numbers map to Qt pen and brush
 * styles. Square kinds are fitted into the largest centred square. The background, the fill
 * pattern and the outline are then drawn in that order over the same inset geometry. Each setter
 * stores its value and calls updateLook to redraw.
 */
#include "platform/forms/Shape.h"

#include <QPainter>

namespace forms {

namespace {
// vbBSSolid, vbBSInsideSolid and any unknown number draw solid.
Qt::PenStyle penStyleFor(int style)
{
    switch (style) {
    case vbTransparentLine:
        return Qt::NoPen;
    case vbBSDash:
        return Qt::DashLine;
    case vbBSDot:
        return Qt::DotLine;
    case vbBSDashDot:
        return Qt::DashDotLine;
    case vbBSDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// vbFSTransparent and unknown numbers give no brush, though paint skips transparent fills before
// asking.
Qt::BrushStyle brushStyleFor(int style)
{
    switch (style) {
    case vbFSSolid:
        return Qt::SolidPattern;
    case vbHorizontalLine:
        return Qt::HorPattern;
    case vbVerticalLine:
        return Qt::VerPattern;
    case vbUpwardDiagonal:
        return Qt::BDiagPattern;
    case vbDownwardDiagonal:
        return Qt::FDiagPattern;
    case vbCross:
        return Qt::CrossPattern;
    case vbDiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}
} // namespace

Shape::Shape(Holder &holder, const QString &name) : Control(holder, name)
{
    setBackColor(vbWindowBackground);
}

void Shape::paintLightweight(QPainter &painter) const
{
    // The bounds start at the origin with the control's pixel size.
    paint(painter, QRect(QPoint(0, 0), pixelRect().size()));
}

void Shape::paint(QPainter &painter, const QRect &bounds) const
{
    QRectF r = bounds;
    // Example: bounds 100 by 40 become a 40 by 40 square at x 30 to 70.
    if (m_shape == vbShapeSquare || m_shape == vbShapeCircle || m_shape == vbShapeRoundedSquare) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // The outline lies inside the bounds, whatever its width.
    const int pen = m_borderStyle == vbTransparentLine ? 0 : std::max(1, m_borderWidth);
    // Example: pen 3 on bounds 0..40 gives inner 1.5..38.5; the stroke, centred on it, spans
    // exactly 0..40.
    const QRectF inner = r.adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    // The radius is a sixth of the fitted shape's shorter side: 60 gives 10.
    const double radius = std::min(r.width(), r.height()) / 6.0;
    auto draw = [&](const QRectF &shape) {
        if (m_shape == vbShapeOval || m_shape == vbShapeCircle)
            painter.drawEllipse(shape);
        else if (m_shape == vbShapeRoundedRectangle || m_shape == vbShapeRoundedSquare)
            painter.drawRoundedRect(shape, radius, radius);
        else
            painter.drawRect(shape);
    };
    // Background and fill are drawn without a pen, so only the outline step strokes.
    painter.setPen(Qt::NoPen);
    // Back style 1 is opaque; any other value leaves the background unpainted.
    if (m_backStyle == 1) {
        painter.setBrush(toQColor(BackColor()));
        draw(inner);
    }
    if (m_fillStyle != vbFSTransparent) {
        painter.setBrush(QBrush(toQColor(m_fillColor), brushStyleFor(m_fillStyle)));
        draw(inner);
    }
    // A transparent line style gives pen 0, so no outline is drawn; a width of zero or less still
    // draws 1 pixel.
    if (pen > 0) {
        QPen outline(toQColor(m_borderColor), pen, penStyleFor(m_borderStyle));
        // Miter joins keep rectangle corners sharp.
        outline.setJoinStyle(Qt::MiterJoin);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        draw(inner);
    }
}

void Shape::setShape(int shape)
{
    m_shape = shape;
    updateLook();
}
void Shape::setBorderColor(WinColor color)
{
    m_borderColor = color;
    updateLook();
}
void Shape::setBorderWidth(int pixels)
{
    m_borderWidth = pixels;
    updateLook();
}
void Shape::setBorderStyle(int style)
{
    m_borderStyle = style;
    updateLook();
}
void Shape::setFillStyle(int style)
{
    m_fillStyle = style;
    updateLook();
}
void Shape::setFillColor(WinColor color)
{
    m_fillColor = color;
    updateLook();
}
void Shape::setBackStyle(int style)
{
    m_backStyle = style;
    updateLook();
}

void Shape::copyLookFrom(const Control &other)
{
    // A Shape source gives its own fields; any source then gives the base look.
    if (auto *o = qobject_cast<const Shape *>(&other)) {
        m_shape = o->m_shape;
        m_borderColor = o->m_borderColor;
        m_borderWidth = o->m_borderWidth;
        m_borderStyle = o->m_borderStyle;
        m_fillStyle = o->m_fillStyle;
        m_fillColor = o->m_fillColor;
        m_backStyle = o->m_backStyle;
    }
    Control::copyLookFrom(other);
}

} // namespace forms
