#pragma once

#include "platform/forms/Control.h"

#include <QPixmap>

namespace forms {

// An image control: shows its Picture, stretched to the control or, without Stretch, at its
// own size with the control sized to it. Transparent where the picture is. Lightweight: its
// holder draws it.
//
// The picture's own size may differ from the pixels it holds: a large picture is decoded at
// the size it is shown at, and one that cannot be read now still has the size it will have.
class Image : public Control {
    Q_OBJECT
public:
    Image(Holder &holder, const QString &name);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // A picture whose own size, in pixels, is `natural` (the pixmap's size when invalid).
    void setPicture(const QPixmap &picture, QSize natural);
    QSize naturalSize() const;
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);

    void copyLookFrom(const Control &other) override;
    void paintLightweight(QPainter &painter) const override;

private:
    void fitToPicture();
    QPixmap m_picture;
    QSize m_natural;
    bool m_stretch = false;
};

} // namespace forms
