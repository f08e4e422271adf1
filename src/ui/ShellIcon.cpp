#include "ui/ShellIcon.h"

#include "core/ui/FileLookAhead.h"
#include "core/ui/ShellIconNames.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Twips.h"
#include "ui/ImageFiles.h"

#include <QDir>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <utility>
#include <vector>

namespace MainModule {

namespace {

// Icons by type (the icon names of a file's kind), so that many files of one kind ask the icon
// theme once. The names of a file are kept while the file stays as it was (same time, size
// and kind), so that redrawing a file's icon does not ask the MIME database again. Within a
// pass (ShellIconPass) a file is looked at on disk once: redrawing every shortcut draws the
// web page's icon thousands of times.
struct Kind {
    QString key; // typeKey of the names
    QStringList names;
    bool dir = false;
};
struct KnownNames {
    FileFacts stamp;    // what the file was when its names were found
    qsizetype kind = 0; // in IconCache::kindList: one copy of the names for files alike
    quint64 seenIn = 0; // the pass that last looked at the file; 0 none
};
// A drawing over BackColor: the icon's kind and size, the box's size and colour, and the
// picture shown instead when the path names nothing.
struct DrawnKey {
    QString kind;
    int side = 0, width = 0, height = 0;
    qint64 back = 0, missing = 0;
    bool operator==(const DrawnKey &) const = default;
};
size_t qHash(const DrawnKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.kind, k.side, k.width, k.height, k.back, k.missing);
}
struct IconCache {
    QHash<QString, QIcon> icons;
    QHash<std::pair<QString, int>, QPixmap> pixmaps; // by kind and side
    QHash<QString, KnownNames> files;                // by path
    std::vector<Kind> kindList;                      // every kind met, never removed
    QHash<QString, qsizetype> kinds;                 // where each kind is in kindList
    QHash<DrawnKey, QImage> drawn;                   // icons over a colour
    int openPasses = 0;
    quint64 pass = 0; // the pass under way while openPasses > 0
    FileLookAhead lookAhead;
};
IconCache &cache()
{
    static IconCache c;
    return c;
}

QString typeKey(const QStringList &names, bool dir)
{
    // The style's fallback tells folders from files; the names usually do already.
    return names.join(QLatin1Char('|')) + (dir ? QStringLiteral("|/") : QString());
}

QIcon lookUp(const QStringList &names, bool dir)
{
    for (const QString &name : names) {
        // A desktop entry may name any file as its icon, a FIFO too: read with care.
        const QIcon icon = QDir::isAbsolutePath(name) ? readIconFile(name) : QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    // Without an icon theme the style still has file and folder icons (asked by kind: asked
    // for the file itself, Qt would open it to learn its type).
    return QFileIconProvider().icon(dir ? QAbstractFileIconProvider::Folder
                                        : QAbstractFileIconProvider::File);
}

// The kind of path; null when the path names nothing.
const Kind *kindOf(const QString &path)
{
    IconCache &c = cache();
    auto &files = c.files;
    const auto named = [&c](const KnownNames &known) -> const Kind * {
        const Kind &kind = c.kindList[std::size_t(known.kind)];
        return kind.names.isEmpty() ? nullptr : &kind;
    };
    auto known = files.find(path);
    if (c.openPasses > 0 && known != files.end() && known->seenIn == c.pass) return named(*known);
    std::optional<LookedAtFile> ahead = c.lookAhead.take(path);
    const FileFacts stamp = ahead ? ahead->facts : lookAt(path);
    // A path that names nothing is kept too (without names): within a pass it is not looked
    // at again either.
    if (known == files.end() || known->stamp != stamp) {
        if (files.size() > 50000) files.clear(); // a bound, not a policy: rarely reached
        QStringList names = !stamp.exists ? QStringList()
                            : ahead       ? std::move(ahead->names)
                                          : shellIconNames(path, stamp);
        QString key = typeKey(names, stamp.dir);
        auto shared = c.kinds.constFind(key);
        if (shared == c.kinds.constEnd()) {
            c.kindList.push_back({key, std::move(names), stamp.dir});
            shared = c.kinds.insert(std::move(key), qsizetype(c.kindList.size()) - 1);
        }
        known = files.insert(path, {stamp, *shared, 0});
    }
    if (c.openPasses > 0) known->seenIn = c.pass;
    return named(*known);
}

struct Icon {
    QPixmap pixmap;
    QString kind; // empty when the path names nothing
    int side = 0;
};

// The icon of path drawn side pixels square; null when the path names nothing.
Icon iconOf(const QString &path, int side)
{
    if (path.isEmpty()) return {};
    const Kind *kind = kindOf(path);
    if (!kind) return {};
    IconCache &c = cache();
    const std::pair<QString, int> sized(kind->key, side);
    const auto hit = c.pixmaps.constFind(sized);
    if (hit != c.pixmaps.constEnd()) return {*hit, kind->key, side};
    auto icon = c.icons.constFind(kind->key);
    if (icon == c.icons.constEnd())
        icon = c.icons.insert(kind->key, lookUp(kind->names, kind->dir));
    const QPixmap pixmap = icon->isNull() ? QPixmap() : icon->pixmap(QSize(side, side));
    c.pixmaps.insert(sized, pixmap);
    return {pixmap, kind->key, side};
}

// BackColor, or the part of the backdrop that the box covers.
QImage backgroundOf(forms::PictureBox &box, const forms::PictureBox *backdrop)
{
    const QSize size(std::max(1, forms::twipsToPixelsX(box.ScaleWidth())),
                     std::max(1, forms::twipsToPixelsY(box.ScaleHeight())));
    QImage image(size, QImage::Format_RGB32);
    image.fill(forms::toQColor(box.BackColor()));
    if (!backdrop) return image;
    backdrop->copyPoints(forms::twipsToPixelsX(box.Left()), forms::twipsToPixelsY(box.Top()),
                         image);
    return image;
}

} // namespace

ShellIconPass::ShellIconPass()
{
    IconCache &c = cache();
    if (c.openPasses++ == 0) ++c.pass;
}

ShellIconPass::~ShellIconPass()
{
    --cache().openPasses;
}

namespace {
// The window's thread goes on making shortcuts meanwhile: one core is left to it.
int lookAheadThreads()
{
    return std::clamp(QThread::idealThreadCount() - 1, 1, 4);
}

// Grown while the files are drawn, the table of thousands of paths would hold one drawing.
void makeRoomForFiles(qsizetype count)
{
    QHash<QString, KnownNames> &files = cache().files;
    files.reserve(files.size() + count);
}
} // namespace

ShellIconLookAhead::ShellIconLookAhead(const QStringList &paths)
    : ShellIconLookAhead([paths] { return paths; }, paths.size())
{
}

ShellIconLookAhead::ShellIconLookAhead(std::function<QStringList()> paths, qsizetype count)
{
    makeRoomForFiles(count);
    cache().lookAhead.start(std::move(paths), lookAheadThreads());
}

void ShellIconLookAhead::finish()
{
    cache().lookAhead.finish();
}

bool ShellIconLookAhead::stillLooking(const QString &path) const
{
    return cache().lookAhead.pending(path);
}

ShellIconLookAhead::~ShellIconLookAhead()
{
    cache().lookAhead.stop();
}

int shellIconTypesLookedUp()
{
    return static_cast<int>(cache().icons.size());
}

int shellIconDrawingsKept()
{
    return static_cast<int>(cache().drawn.size());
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
    const DrawnKey key{icon.kind,       icon.side,
                       size.width(),    size.height(),
                       box.BackColor(), icon.kind.isEmpty() ? missing.cacheKey() : 0};
    QHash<DrawnKey, QImage> &drawn = cache().drawn;
    auto hit = drawn.constFind(key);
    if (hit == drawn.constEnd()) {
        if (drawn.size() > 4096) drawn.clear(); // a bound, not a policy: rarely reached
        hit = drawn.insert(key, compose(backgroundOf(box, nullptr)));
    }
    box.PaintImage(*hit);
}

} // namespace MainModule
