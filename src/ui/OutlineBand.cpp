/*
 * A frameless window that stays on top and marks a rectangle with a Thickness-pixel outline in the
 * highlight colour. On each resize a mask leaves only the frame as window, so input passes through
 * the band.
 */
#include "ui/OutlineBand.h"

#include <QPainter>
#include <QRegion>

namespace ui {

OutlineBand::OutlineBand()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void OutlineBand::place(const QRect &screenRect)
{
    setGeometry(screenRect.normalized());
}

void OutlineBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Highlight));
}

void OutlineBand::resizeEvent(QResizeEvent *)
{
    const QRect inside = rect().adjusted(Thickness, Thickness, -Thickness, -Thickness);
    // A band no more than four pixels wide or high has no inside, so the whole rectangle stays.
    setMask(inside.isEmpty() ? QRegion(rect()) : QRegion(rect()).subtracted(QRegion(inside)));
}

} // namespace ui
