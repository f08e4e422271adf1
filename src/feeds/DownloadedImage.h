#pragma once

#include <QByteArray>
#include <QImage>

namespace feeds {

// Downloaded bytes decoded only as an image, and only when neither side exceeds largestSide;
// a null image otherwise.
QImage downloadedImage(const QByteArray &bytes, int largestSide);

} // namespace feeds
