#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// Pictures from files that the user, a theme or a desktop entry names. Only a regular file is
// read, opened without blocking, so a FIFO or a device under such a name never holds the
// window; a file larger than any picture of ours is not read.

// The file's first picture; null when it holds none.
QImage readImageFile(const QString &path);

// Every picture of the file (an icon file holds several sizes); null when it holds none.
QIcon readIconFile(const QString &path);
