#pragma once

#include <QByteArray>
#include <QImage>

namespace assetgen {

// The program's icon: a blue workspace tile holding two containers, their shortcuts and a
// note. One drawing, given as rounded rectangles on a 256 grid, makes both the bitmaps of the
// icon theme and the scalable SVG, so that they cannot drift apart.
QImage appIcon(int size);
QByteArray appIconSvg();

// The bitmap sizes an icon theme looks for.
inline constexpr int AppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace assetgen
