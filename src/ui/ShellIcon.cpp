#include "ui/ShellIcon.h"

#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "ui/core/ShellIconNames.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>

namespace MainModule {

namespace {

QIcon iconFor(const QString &path)
{
    const QStringList names = shellIconNames(path);
    if (names.isEmpty()) return QIcon();
    for (const QString &name : names) {
        const QIcon icon = QDir::isAbsolutePath(name) ? QIcon(name) : QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    // Without an icon theme the style still has file and folder icons.
    return QFileIconProvider().icon(QFileInfo(path));
}

// BackColor, or the part of the backdrop that the box covers.
QImage backgroundOf(forms::PictureBox &box, forms::PictureBox *backdrop)
{
    const QSize size(std::max(1, forms::twipsToPixelsX(box.ScaleWidth())),
                     std::max(1, forms::twipsToPixelsY(box.ScaleHeight())));
    QImage image(size, QImage::Format_RGB32);
    image.fill(forms::toQColor(box.BackColor()));
    if (!backdrop) return image;
    const int left = forms::twipsToPixelsX(box.Left());
    const int top = forms::twipsToPixelsY(box.Top());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const forms::WinColor c =
                backdrop->Point(forms::pixelsToTwipsX(left + x), forms::pixelsToTwipsY(top + y));
            if (c != -1) image.setPixel(x, y, forms::toQColor(c).rgb());
        }
    }
    return image;
}

} // namespace

void DrawShellIcon(const QString &path, forms::PictureBox &box, bool Large,
                   const ShellIconStock &stock)
{
    forms::PictureBox *backdrop = stock.backdrop;
    if (backdrop && box.Container() != static_cast<forms::Holder *>(backdrop)) backdrop = nullptr;
    const QImage background = backgroundOf(box, backdrop);
    box.setPicture(backdrop ? QPixmap::fromImage(background) : QPixmap());

    // The box's drawing method overwrites transparent pixels, so the icon is laid over what
    // lies under it first.
    QImage composed = background;
    QPainter painter(&composed);
    const QIcon icon = iconFor(path);
    if (!icon.isNull()) {
        const int side = Large ? stock.largeSize : 16;
        painter.drawPixmap(0, 0, icon.pixmap(QSize(side, side)));
    } else {
        painter.drawPixmap(composed.rect(), Large ? stock.NoIconBig : stock.NoIconSmall);
    }
    painter.end();
    box.PaintPicture(QPixmap::fromImage(composed), 0, 0);
}

} // namespace MainModule
