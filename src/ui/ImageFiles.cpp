#include "ui/ImageFiles.h"

#include "platform/system/core/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <cmath>
#include <memory>
#include <unistd.h>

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

namespace {

// A reader of the picture file at path, opened without blocking; the format told by the bytes,
// else by the name's ending.
std::unique_ptr<QImageReader> openPicture(const QString &path, QFile &file)
{
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    auto reader = std::make_unique<QImageReader>(&file);
    if (!reader->canRead()) {
        file.seek(0);
        reader = std::make_unique<QImageReader>(&file, QFileInfo(path).suffix().toLatin1());
    }
    reader->setAutoTransform(true);
    return reader;
}

bool turned(const QImageReader &reader)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

} // namespace

bool beyondDecodeLimit(QSize pixels)
{
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit > 0 && !pixels.isEmpty() && qint64(pixels.width()) * pixels.height() * 4 > limit;
}

QSize shownPictureSize(QSize natural, QSize shownAt)
{
    if (natural.isEmpty()) return QSize();
    QSize size = natural;
    if (!shownAt.isEmpty()) size = size.boundedTo(shownAt);
    const double pixels = double(size.width()) * size.height();
    const double most = double(MaxShownPictureBytes / 4);
    if (pixels > most) {
        const double f = std::sqrt(most / pixels);
        size = QSize(std::max(1, int(size.width() * f)), std::max(1, int(size.height() * f)));
    }
    return size;
}

ShownPicture readShownPicture(const QString &path, QSize shownAt)
{
    ShownPicture shown;
    QFile file;
    const auto reader = openPicture(path, file);
    if (!reader) return shown;
    QSize stored = reader->size();
    const bool turn = turned(*reader);
    shown.natural = turn ? stored.transposed() : stored;
    if (!stored.isEmpty()) {
        QSize size = shownPictureSize(shown.natural, shownAt);
        if (turn) size.transpose();
        // The handler decodes at that size where it can (JPEG), else Qt scales what it read.
        if (size != stored) reader->setScaledSize(size);
    }
    shown.image = reader->read();
    if (!shown.natural.isValid()) shown.natural = shown.image.size();
    if (shown.image.isNull()) shown.tooLarge = beyondDecodeLimit(stored);
    return shown;
}

QSize readPictureSize(const QString &path)
{
    QFile file;
    const auto reader = openPicture(path, file);
    if (!reader) return {};
    const QSize stored = reader->size();
    return turned(*reader) ? stored.transposed() : stored;
}
