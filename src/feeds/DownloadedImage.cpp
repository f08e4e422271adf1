#include "feeds/DownloadedImage.h"

#include <QBuffer>
#include <QImageReader>

namespace feeds {

QImage downloadedImage(const QByteArray &bytes, int largestSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    // The size from the header first: a huge picture is never decoded.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > largestSide || size.height() > largestSide)) return {};
    const QImage image = reader.read();
    if (image.width() > largestSide || image.height() > largestSide) return {};
    return image;
}

} // namespace feeds
