#include "platform/forms/Image.h"

#include "platform/forms/Twips.h"

#include <QPainter>
#include <QWidget>

namespace forms {

class ImageView : public QWidget {
public:
    explicit ImageView(Image *image) : m_image(image) {}
    Image *m_image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_image || m_image->m_picture.isNull()) return;
        QPainter painter(this);
        if (m_image->m_stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(rect(), m_image->m_picture);
        } else {
            painter.drawPixmap(0, 0, m_image->m_picture);
        }
    }
};

Image::Image(Holder &holder, const QString &name) : Control(holder, new ImageView(this), name) {}

void Image::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    fitToPicture();
    if (widget()) widget()->update();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    fitToPicture();
    if (widget()) widget()->update();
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
