#include "ui/ShellIcon.h"

#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "ui/ImageFiles.h"
#include "ui/core/ShellIconNames.h"

#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>

namespace MainModule {

namespace {

// Icons by type (the icon names of a file's kind), so that many files of one kind ask the icon
// theme once. The names of a file are kept while the file stays as it was (same time, size
// and kind), so that redrawing a file's icon does not ask the MIME database again.
struct FileStamp {
    QDateTime modified;
    qint64 size = -1;
    bool dir = false, executable = false;
    bool operator==(const FileStamp &) const = default;
};
struct KnownNames {
    FileStamp stamp;
    QStringList names;
};
struct IconCache {
    QHash<QString, QIcon> icons;
    QHash<QString, QPixmap> pixmaps;  // by names and side
    QHash<QString, KnownNames> files; // by path
    QHash<QString, QImage> drawn;     // icons over a colour, by kind, box size and colour
};
IconCache &cache()
{
    static IconCache c;
    return c;
}

QString typeKey(const QStringList &names, const QFileInfo &info)
{
    // The style's fallback tells folders from files; the names usually do already.
    return names.join(QLatin1Char('|')) + (info.isDir() ? QStringLiteral("|/") : QString());
}

QIcon lookUp(const QStringList &names, const QFileInfo &info)
{
    for (const QString &name : names) {
        // A desktop entry may name any file as its icon, a FIFO too: read with care.
        const QIcon icon = QDir::isAbsolutePath(name) ? readIconFile(name) : QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    // Without an icon theme the style still has file and folder icons (asked by kind: asked
    // for the file itself, Qt would open it to learn its type).
    return QFileIconProvider().icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                                 : QAbstractFileIconProvider::File);
}

QStringList namesOf(const QString &path, const QFileInfo &info)
{
    if (!info.exists()) return {};
    const FileStamp stamp{info.lastModified(), info.size(), info.isDir(), info.isExecutable()};
    auto &files = cache().files;
    const auto known = files.constFind(path);
    if (known != files.constEnd() && known->stamp == stamp) return known->names;
    if (files.size() > 50000) files.clear(); // a bound, not a policy: rarely reached
    const QStringList names = shellIconNames(path);
    files.insert(path, {stamp, names});
    return names;
}

struct Icon {
    QPixmap pixmap;
    QString key; // the kind and size, empty when the path names nothing
};

// The icon of path drawn side pixels square; null when the path names nothing.
Icon iconOf(const QString &path, int side)
{
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    const QStringList names = namesOf(path, info);
    if (names.isEmpty()) return {};
    const QString key = typeKey(names, info);
    IconCache &c = cache();
    const QString sized = key + QLatin1Char('#') + QString::number(side);
    const auto hit = c.pixmaps.constFind(sized);
    if (hit != c.pixmaps.constEnd()) return {*hit, sized};
    auto icon = c.icons.constFind(key);
    if (icon == c.icons.constEnd()) icon = c.icons.insert(key, lookUp(names, info));
    const QPixmap pixmap = icon->isNull() ? QPixmap() : icon->pixmap(QSize(side, side));
    c.pixmaps.insert(sized, pixmap);
    return {pixmap, sized};
}

// BackColor, or the part of the backdrop that the box covers.
QImage backgroundOf(forms::PictureBox &box, const forms::PictureBox *backdrop)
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

int shellIconTypesLookedUp()
{
    return static_cast<int>(cache().icons.size());
}

void DrawShellIcon(const QString &path, forms::PictureBox &box, bool Large,
                   const ShellIconStock &stock)
{
    const forms::PictureBox *backdrop = stock.backdrop;
    if (backdrop && box.Container() != static_cast<const forms::Holder *>(backdrop))
        backdrop = nullptr;
    const Icon icon = iconOf(path, Large ? stock.largeSize : 16);
    const QPixmap &missing = Large ? stock.NoIconBig : stock.NoIconSmall;

    // The box's drawing method overwrites transparent pixels, so the icon is laid over what
    // lies under it first.
    const auto compose = [&](QImage image) {
        QPainter painter(&image);
        if (!icon.pixmap.isNull())
            painter.drawPixmap(0, 0, icon.pixmap);
        else
            painter.drawPixmap(image.rect(), missing);
        return image;
    };
    if (backdrop) {
        // What shows through depends on the place: drawn for this box alone.
        const QImage background = backgroundOf(box, backdrop);
        box.setPicture(QPixmap::fromImage(background));
        box.PaintImage(compose(background));
        return;
    }
    // Over BackColor the drawing depends only on the icon, the box's size and its colour:
    // boxes alike share one image.
    box.setPicture(QPixmap());
    const QSize size(std::max(1, forms::twipsToPixelsX(box.ScaleWidth())),
                     std::max(1, forms::twipsToPixelsY(box.ScaleHeight())));
    const QString key =
        (icon.key.isEmpty() ? QStringLiteral("none %1").arg(missing.cacheKey()) : icon.key) +
        QStringLiteral(" %1x%2 %3").arg(size.width()).arg(size.height()).arg(box.BackColor());
    QHash<QString, QImage> &drawn = cache().drawn;
    auto hit = drawn.constFind(key);
    if (hit == drawn.constEnd()) {
        if (drawn.size() > 4096) drawn.clear(); // a bound, not a policy: rarely reached
        hit = drawn.insert(key, compose(backgroundOf(box, nullptr)));
    }
    box.PaintImage(*hit);
}

} // namespace MainModule
