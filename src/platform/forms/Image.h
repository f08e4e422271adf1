#pragma once

#include "platform/forms/Control.h"

#include <QPixmap>

namespace forms {

// An image control: shows its Picture, stretched to the control or, without Stretch, at its
// own size with the control sized to it. Transparent where the picture is. Lightweight: its
// holder draws it.
class Image : public Control {
    Q_OBJECT
public:
    Image(Holder &holder, const QString &name);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);

    void copyLookFrom(const Control &other) override;
    void paintLightweight(QPainter &painter) const override;

private:
    void fitToPicture();
    QPixmap m_picture;
    bool m_stretch = false;
};

} // namespace forms
