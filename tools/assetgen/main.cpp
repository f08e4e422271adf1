// Writes the default button set, the reminders' alarm images, the empty face icon, the feed
// icons and the sounds into files/ of the folder given as argument (assets), the program's
// icon into its icons/ in the icon theme's layout, and checks every GIF and WAV file by reading
// it back.
#include "AppIcon.h"
#include "Drawings.h"
#include "GifWriter.h"
#include "Sounds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>
#include <utility>

namespace {

const char *const kButtonFiles[] = {
    "shrinkall.gif", "foldall.gif", "rss.gif",       "lock.gif",     "unlock.gif",
    "dock.gif",      "shrink.gif",  "folderoff.gif", "folderon.gif", "noteshow.gif",
    "notehide.gif",  "fold.gif",    "unfold.gif"};

// Compares both images as non-premultiplied ARGB32. A drawn pixel with alpha below 128 must come
// back fully transparent. Any other must come back with nonzero alpha and the same RGB, its alpha
// ignored. For example, drawn 0x80336699 matches read 0xFF336699, while drawn 0x7F336699 needs a
// read alpha of 0.
bool samePixels(const QImage &drawn, const QImage &read)
{
    if (drawn.size() != read.size()) return false;
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = read.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const bool clear = qAlpha(p) < 128;
            if (clear != (qAlpha(q) == 0)) return false;
            if (!clear && (p | 0xFF000000) != (q | 0xFF000000)) return false;
        }
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Fails when the file cannot be opened or fewer bytes are written; an existing file is
    // truncated.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform so the tool runs without a display. It must be set before
    // QGuiApplication is built, and a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is built, which strips Qt's own options from argc and argv, so
    // only the folder argument counts.
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const QDir out(assets.filePath(QStringLiteral("files")));
    const QString setFolder = out.filePath(QStringLiteral("Skin/Buttons/Plain White on Blue"));
    // mkpath creates files/ and the set folder together and succeeds when they already exist;
    // without them nothing can be written.
    if (!QDir().mkpath(setFolder)) return 1;

    // Each failed asset is reported and counted while the rest are still written, so one run lists
    // every problem.
    int failures = 0;
    for (const char *name : kButtonFiles) {
        const QString file = QString::fromLatin1(name);
        const QImage image = assetgen::buttonImage(file);
        const QByteArray gif = assetgen::encodeGif(image);
        QBuffer buffer;
        buffer.setData(gif);
        // A failed decode yields a null image, whose size then fails samePixels.
        const QImage back = QImageReader(&buffer, "gif").read();
        // Short-circuiting means a GIF that is empty or does not match its drawing is never
        // written.
        if (gif.isEmpty() || !samePixels(image, back) ||
            !writeFile(QDir(setFolder).filePath(file), gif)) {
            std::fprintf(stderr, "failed: %s\n", name);
            ++failures;
        }
    }

    for (const char *name :
         {"alarmclock.gif", "alarmclockbl.gif", "alarmclockgr.gif", "alarmclockrd.gif"}) {
        const QString file = QString::fromLatin1(name);
        const QImage image = assetgen::alarmClock(file);
        const QByteArray gif = assetgen::encodeGif(image);
        QBuffer buffer;
        buffer.setData(gif);
        const QImage back = QImageReader(&buffer, "gif").read();
        // Alarm images go straight into files/, not into the button set.
        if (gif.isEmpty() || !samePixels(image, back) || !writeFile(out.filePath(file), gif)) {
            std::fprintf(stderr, "failed: %s\n", name);
            ++failures;
        }
    }

    for (const QString &file : assetgen::soundFiles()) {
        const QByteArray wav = assetgen::soundWav(file);
        // At 22050 Hz the check needs more than 220 and fewer than 44100 samples. The WAV is
        // parsed from memory first, so one that fails is never written.
        const assetgen::WavInfo info = assetgen::readWav(wav);
        // Every sound is short: a fraction of a second, the alarm under two seconds.
        const bool sane = info.valid && info.samples > info.sampleRate / 100 &&
                          info.samples < info.sampleRate * 2;
        if (!sane || !writeFile(out.filePath(file), wav)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(file));
            ++failures;
        }
    }

    const std::pair<const char *, QImage> icons[] = {
        {"emptyicon.ico", assetgen::emptyIcon(32)},
        {"rss.ico", assetgen::rssIcon(32)},
        {"rss-small.ico", assetgen::rssIcon(16)},
    };
    // ICO files are not read back; the writer's error text goes to stderr.
    for (const auto &[name, image] : icons) {
        QImageWriter ico(out.filePath(QString::fromLatin1(name)), "ico");
        if (!ico.write(image)) {
            std::fprintf(stderr, "failed: %s (%s)\n", name, qPrintable(ico.errorString()));
            ++failures;
        }
    }

    const QDir theme(assets.filePath(QStringLiteral("icons/hicolor")));
    // QStringLiteral requires QUILLFERN_APP_ID to expand to a string literal.
    const QString iconName = QStringLiteral(QUILLFERN_APP_ID);
    for (const int size : assetgen::AppIconSizes) {
        // Size 48 gives icons/hicolor/48x48/apps/<app id>.png.
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = QDir(folder).filePath(iconName + QStringLiteral(".png"));
        if (!QDir().mkpath(folder) || !assetgen::appIcon(size).save(file, "png")) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(file));
            ++failures;
        }
    }
    const QString scalable = theme.filePath(QStringLiteral("scalable/apps"));
    if (!QDir().mkpath(scalable) ||
        !writeFile(QDir(scalable).filePath(iconName + QStringLiteral(".svg")),
                   assetgen::appIconSvg())) {
        std::fprintf(stderr, "failed: the scalable icon\n");
        ++failures;
    }
    // Exit status is 0 when everything was written, 1 when anything failed, and 2 for wrong usage.
    return failures == 0 ? 0 : 1;
}
