#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures from files that the user, a theme or a desktop entry names. Only a regular file is
// read, opened without blocking, so a FIFO or a device under such a name never holds the
// window; a file larger than any picture of ours is not read.

// The file's first picture; null when it holds none.
QImage readImageFile(const QString &path);

// Every picture of the file (an icon file holds several sizes); null when it holds none.
QIcon readIconFile(const QString &path);

// Pictures shown on the workspace. A picture is kept decoded at the size it is shown at (never
// larger than its own), and what is kept takes at most MaxShownPictureBytes; decoding one
// takes at most what Qt allows an image (QImageReader::allocationLimit(), 128 MB unless set).
// A picture that would need more is refused, and the caller says so.
inline constexpr qint64 MaxShownPictureBytes = 64 * 1024 * 1024;

// Whether a picture of `pixels` takes more than a decoded picture may (the allocation limit).
bool beyondDecodeLimit(QSize pixels);

// The size to decode a picture of `natural` pixels at when it is shown stretched over
// `shownAt` pixels (its own size when that is not known).
QSize shownPictureSize(QSize natural, QSize shownAt);

struct ShownPicture {
    QImage image;          // null when there is nothing to show
    QSize natural;         // the picture's own size; invalid when the file holds no picture
    bool tooLarge = false; // a picture, refused: decoding it would take more than allowed
};
// The file's picture decoded at shownPictureSize(its own size, shownAt).
ShownPicture readShownPicture(const QString &path, QSize shownAt);

// The picture's own size as its header tells it, nothing decoded; invalid when the header
// does not tell it or the file holds no picture.
QSize readPictureSize(const QString &path);
