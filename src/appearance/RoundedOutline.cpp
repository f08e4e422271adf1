/*
 * Draws a one-pixel antialiased rounded outline along a window's edge on each of its paint events.
 * The filter is parented to the window it watches and lets every event go on to it.
 */
#include "appearance/RoundedOutline.h"

#include "platform/forms/Colors.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace appearance {

namespace {
constexpr forms::WinColor kDesktopColor = static_cast<forms::WinColor>(0x80000001);
}

RoundedOutline::RoundedOutline(QWidget *window, int cornerPixels)
    : QObject(window), m_corner(cornerPixels)
{
    window->installEventFilter(this);
}

bool RoundedOutline::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint) return false;
    auto *w = static_cast<QWidget *>(watched);
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(forms::toQColor(kDesktopColor), 1));
    // The half-pixel inset keeps the pen inside the rect; the radius is half of cornerPixels, so 8
    // gives 4.
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_corner / 2.0,
                      m_corner / 2.0);
    return false;
}

} // namespace appearance
