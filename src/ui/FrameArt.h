#pragma once

#include <QPixmap>

// The 16 x 16 pictures of the frame buttons and the two pointer images, drawn in code.
namespace ui::frameart {
QPixmap shrinkAll();
QPixmap foldAll();
QPixmap rss();
QPixmap locked();
QPixmap unlocked();
QPixmap dock();
QPixmap clickPointer();
QPixmap dragPointer();
} // namespace ui::frameart
