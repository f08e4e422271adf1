/*
 * Makes a Qt rubber band as a child of the holder's widget, with mouse events passing through it.
 * Its border colour goes into the palette.
 */
#include "platform/forms/RubberBand.h"

#include <QPalette>
#include <QRubberBand>

namespace forms {

namespace {
QRubberBand *makeBand(Holder &holder)
{
    auto *band = new QRubberBand(QRubberBand::Rectangle, holder.holderWidget());
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    return band;
}
} // namespace

RubberBand::RubberBand(Holder &holder, const QString &name)
    : Control(holder, makeBand(holder), name)
{
}

// The style draws the band in the palette's highlight colour.
void RubberBand::setBorderColor(WinColor color)
{
    m_borderColor = color;
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Highlight, toQColor(color));
    widget()->setPalette(palette);
}

} // namespace forms
