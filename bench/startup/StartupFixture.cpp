/*
 * Writes the data folder a start-up benchmark run opens, and copies it for each run.
 * writeStartupFixture draws the images first, because their paths go into the options the stress
 * workspace is built from. Feed addresses come from a callback that routes each feed on the
 * FeedServer. It then creates every file and folder the shortcuts point at, and only after that
 * makes a final save through DataFolder. It returns the data folder, or an empty string with the
 * error set.
 */
#include "StartupFixture.h"

#include "FeedServer.h"
#include "StressWorkspace.h"

#include "storage/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace startup {

namespace {
constexpr int HeadlinesPerFeed = 200;
constexpr int ImageFiles = 10;

// Ten 640×480 PNGs, each hue 36° from the last, with the ellipse 20 px further right each time. A
// single failed save returns an empty list, which the caller treats as failure.
QStringList writeImages(const QDir &folder)
{
    QStringList paths;
    for (int i = 0; i < ImageFiles; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(36 * i, 160, 220));
        QPainter painter(&image);
        painter.drawEllipse(40 + 20 * i, 40, 300, 300);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("picture-%1.png").arg(i));
        if (!image.save(path)) return {};
        paths.append(path);
    }
    return paths;
}

bool writeTargets(const stress::Workspace &w)
{
    for (const stress::FileTarget &t : stress::fileTargets(w)) {
        if (t.folder) {
            if (!QDir().mkpath(t.path)) return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(t.path).absolutePath())) return false;
        QFile f(t.path);
        if (!f.open(QIODevice::WriteOnly) || f.write("Some words.\n") < 0) return false;
    }
    return true;
}
} // namespace

QString writeStartupFixture(const QString &root, int shortcuts, int perContainer,
                            FeedServer &server, QString &error, bool shortcutsOnly)
{
    const QDir dir(root);
    const QString images = dir.filePath(QStringLiteral("images"));
    QDir().mkpath(images);
    stress::FullOptions o;
    // Shortcuts are split into whole containers, with at least one: 1000 shortcuts by 50 gives 20,
    // and 30 by 50 gives 1.
    o.containers = std::max(1, shortcuts / perContainer);
    o.shortcutsPerContainer = perContainer;
    o.filesFolder = dir.filePath(QStringLiteral("files"));
    o.imageFiles = writeImages(QDir(images));
    o.feedAddress = [&server](int feed) {
        const QString path = QStringLiteral("/feed/%1.xml").arg(feed);
        // Each feed asked for gets its own path, served with 200 generated headlines. The server
        // is captured by reference.
        server.route(path, generatedFeed(feed, HeadlinesPerFeed));
        return server.url(path);
    };
    if (o.imageFiles.isEmpty()) {
        error = QStringLiteral("cannot write the images into ") + images;
        return {};
    }
    if (shortcutsOnly) {
        o.pictures = 0;
        o.reminders = 0;
        o.feedContainers = 0;
    }
    const stress::Workspace w = stress::makeFullWorkspace(o);
    if (!writeTargets(w)) {
        error = QStringLiteral("cannot write the shortcuts' files under ") + o.filesFolder;
        return {};
    }
    const QString data = dir.filePath(QStringLiteral("data"));
    storage::DataFolder folder(data);
    const storage::SaveResult saved =
        folder.saveDesktop(storage::SaveMode::Final, w.settings, w.containers);
    if (!saved.ok()) {
        error = saved.errors.join(QLatin1Char('\n'));
        return {};
    }
    return data;
}

bool copyDataFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    const QDir target(to);
    // QFile::copy does not overwrite, so `to` must not already hold these files. Only the settings
    // file and the .con files are copied.
    if (!QDir().mkpath(target.filePath(QStringLiteral("Containers")))) return false;
    if (!QFile::copy(source.filePath(QStringLiteral("Quillfern.ini")),
                     target.filePath(QStringLiteral("Quillfern.ini"))))
        return false;
    const QDir containers(source.filePath(QStringLiteral("Containers")));
    for (const QString &name : containers.entryList({QStringLiteral("*.con")}, QDir::Files))
        if (!QFile::copy(containers.filePath(name),
                         target.filePath(QStringLiteral("Containers/") + name)))
            return false;
    return true;
}

} // namespace startup
