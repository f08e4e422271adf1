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
        painter.drawPixmap(0, 0, m_picture);
    }
}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    fitToPicture();
    updateLook();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    fitToPicture();
    updateLook();
}

void Image::fitToPicture()
{
    if (m_stretch || m_picture.isNull()) return;
    setAutoSizedWidth(pixelsToTwipsX(m_picture.width()));
    setAutoSizedHeight(pixelsToTwipsY(m_picture.height()));
    applyGeometry();
}

void Image::copyLookFrom(const Control &other)
{
    Control::copyLookFrom(other);
    if (auto *o = qobject_cast<const Image *>(&other)) {
        m_stretch = o->m_stretch;
        setPicture(o->m_picture);
    }
}

} // namespace forms
