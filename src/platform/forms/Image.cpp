/*
 * Draws the picture and keeps the control sized to it. Setting the picture or Stretch refits the
 * control and then repaints it. Without Stretch, the control takes the natural size in twips and
 * the pixmap is drawn scaled into that many pixels. With Stretch, the pixmap fills the control's
 * rectangle.
 */
#include "platform/forms/Image.h"

#include "platform/forms/Twips.h"

#include <QPainter>

namespace forms {

Image::Image(Holder &holder, const QString &name) : Control(holder, name) {}

void Image::paintLightweight(QPainter &painter) const
{
    if (m_picture.isNull()) return;
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(0, 0), pixelRect().size()), m_picture);
    } else {
        painter.drawPixmap(QRect(QPoint(0, 0), naturalSize()), m_picture);
    }
}

void Image::setPicture(const QPixmap &picture)
{
    setPicture(picture, QSize());
}

void Image::setPicture(const QPixmap &picture, QSize natural)
{
    m_picture = picture;
    m_natural = natural;
    fitToPicture();
    updateLook();
}

QSize Image::naturalSize() const
{
    return m_natural.isValid() ? m_natural : m_picture.size();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    fitToPicture();
    updateLook();
}

void Image::fitToPicture()
{
    const QSize size = naturalSize();
    // With Stretch the control keeps its size, and an empty natural size, as of a null pixmap,
    // also leaves the size as it is.
    if (m_stretch || size.isEmpty()) return;
    setAutoSizedWidth(pixelsToTwipsX(size.width()));
    setAutoSizedHeight(pixelsToTwipsY(size.height()));
    applyGeometry();
}

void Image::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    // Stretch is copied before the picture, so the refit inside setPicture sees the copied
    // setting.
    if (auto *o = qobject_cast<const Image *>(&other)) {
        m_stretch = o->m_stretch;
        setPicture(o->m_picture, o->m_natural);
    }
}

} // namespace forms
