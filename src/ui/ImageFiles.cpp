#include "ui/ImageFiles.h"

#include "ui/core/RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <memory>

namespace {

constexpr qint64 MaxImageFileBytes = 32 * 1024 * 1024;
// An icon file holds a few sizes; an animation's frames beyond these are not wanted.
constexpr int MaxPictures = 64;

// Reads every picture of the file at path, as QImageReader(path) would, from its bytes.
template <typename Each> void readPictures(const QString &path, Each each)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, MaxImageFileBytes);
    if (!bytes || bytes->isEmpty()) return;
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The bytes tell the format; where they do not (some formats have no mark of their own),
    // the name's ending does.
    auto reader = std::make_unique<QImageReader>(&buffer);
    if (!reader->canRead()) {
        buffer.seek(0);
        reader = std::make_unique<QImageReader>(&buffer, QFileInfo(path).suffix().toLatin1());
    }
    for (int n = 0; n < MaxPictures; ++n) {
        const QImage image = reader->read();
        if (image.isNull() || !each(image) || !reader->jumpToNextImage()) return;
    }
}

} // namespace

QImage readImageFile(const QString &path)
{
    QImage first;
    readPictures(path, [&](const QImage &image) {
        first = image;
        return false;
    });
    return first;
}

QIcon readIconFile(const QString &path)
{
    QIcon icon;
    readPictures(path, [&](const QImage &image) {
        icon.addPixmap(QPixmap::fromImage(image));
        return true;
    });
    return icon;
}
