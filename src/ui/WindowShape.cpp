#include "ui/WindowShape.h"

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"

#include <QPainterPath>
#include <QRegion>

// A rim framed on the drawing would be wiped by the clear that follows at once, so nWidth
// and nHeight leave no mark; only the region and the clear remain.

void MakeControlRound(forms::Control &obj, long lCorner, int WidthHeight, int nWidth, int nHeight)
{
    Q_UNUSED(nWidth);
    Q_UNUSED(nHeight);
    const int w = forms::twipsToPixelsX(obj.Width()) - WidthHeight;
    const int h = forms::twipsToPixelsY(obj.Height()) - WidthHeight;
    if (w < 1 || h < 1) {
        obj.setShape(QRegion()); // nothing is left to show
    } else {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, w, h), lCorner / 2.0, lCorner / 2.0);
        obj.setShape(QRegion(path.toFillPolygon().toPolygon()));
    }
    if (auto *box = qobject_cast<forms::PictureBox *>(&obj)) box->Cls();
}

void MakeControlRound(forms::Form &obj, long lCorner, int WidthHeight, int nWidth, int nHeight)
{
    Q_UNUSED(nWidth);
    Q_UNUSED(nHeight);
    obj.setRoundRegion(static_cast<int>(lCorner), WidthHeight);
}
