#pragma once

#include <QByteArray>
#include <QImage>

namespace assetgen {

// A GIF89a file of one frame. Pixels with alpha below 128 become the transparent colour; the
// image may use at most 255 other colours. Returns nothing when it has more.
QByteArray encodeGif(const QImage &image);

} // namespace assetgen
