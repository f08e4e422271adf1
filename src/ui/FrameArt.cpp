/*
 * Paints 16 x 16 pixmaps with QPainter on a transparent background. The button pictures go through
 * draw, which turns on antialiasing, sets a light grey 1.5-pixel pen and runs the given lambda.
 * The two pointer pictures set up their own painter without antialiasing.
 */
#include "ui/FrameArt.h"

#include <QPainter>
#include <QPainterPath>

namespace ui::frameart {

namespace {
template <class Draw> QPixmap draw(Draw &&d)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(235, 235, 235), 1.5));
    d(p);
    return pm;
}
} // namespace

QPixmap shrinkAll()
{
    return draw([](QPainter &p) {
        // The .5 offsets put the stroke's centre on pixel centres.
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.drawRect(QRectF(5.5, 5.5, 5, 5));
    });
}

QPixmap foldAll()
{
    return draw([](QPainter &p) {
        p.drawLine(QPointF(3, 5), QPointF(13, 5));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        p.drawLine(QPointF(3, 11), QPointF(13, 11));
    });
}

QPixmap rss()
{
    return draw([](QPainter &p) {
        p.setPen(QPen(QColor(255, 160, 40), 1.8));
        // Arc angles are in sixteenths of a degree, so 90 * 16 is a quarter circle. Both arcs
        // share the centre (3, 13), next to the dot.
        p.drawArc(QRectF(-6, 4, 18, 18), 0, 90 * 16);
        p.drawArc(QRectF(-11, -1, 28, 28), 0, 90 * 16);
        p.setBrush(QColor(255, 160, 40));
        p.drawEllipse(QPointF(4, 12), 1.5, 1.5);
    });
}

QPixmap locked()
{
    return draw([](QPainter &p) {
        // 180 * 16 draws the upper half of the shackle; the filled body is drawn over its lower
        // ends.
        p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(3.5, 7.5, 9, 7));
    });
}

QPixmap unlocked()
{
    return draw([](QPainter &p) {
        // This shackle is 3 pixels to the right of the locked one, and the body 1 pixel to the
        // left and unfilled, so the shackle stands off to one side.
        p.drawArc(QRectF(7.5, 1.5, 7, 9), 0, 180 * 16);
        p.drawRect(QRectF(2.5, 7.5, 9, 7));
    });
}

QPixmap dock()
{
    return draw([](QPainter &p) {
        QPainterPath arrow;
        arrow.moveTo(3, 8);
        arrow.lineTo(9, 3);
        arrow.lineTo(9, 13);
        arrow.closeSubpath();
        p.setBrush(QColor(235, 235, 235));
        p.drawPath(arrow);
        // A vertical bar beside the filled arrow.
        p.drawLine(QPointF(12.5, 2), QPointF(12.5, 14));
    });
}

QPixmap clickPointer()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QPainterPath hand;
    hand.moveTo(1, 1);
    hand.lineTo(1, 13);
    hand.lineTo(4, 10);
    hand.lineTo(7, 15);
    hand.lineTo(9, 14);
    hand.lineTo(6, 9);
    hand.lineTo(10, 9);
    // The closed outline is stroked in black and filled in white.
    hand.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPath(hand);
    return pm;
}

QPixmap dragPointer()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 3));
    // A 3-pixel black cross is drawn first, then a 1-pixel white cross over it, leaving a white
    // cross with a black edge.
    p.drawLine(8, 1, 8, 15);
    p.drawLine(1, 8, 15, 8);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(8, 1, 8, 15);
    p.drawLine(1, 8, 15, 8);
    return pm;
}

} // namespace ui::frameart
