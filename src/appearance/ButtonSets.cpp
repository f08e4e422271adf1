/*
 * Finds a button set's folder below the data folder and reads its pictures, each file looked up
 * ignoring case. buildButtonSetFolder is not used; buttonSetFolder gives the folder,
 * loadButtonPicture reads one image from it, and loadButtonPictures fills every field of a
 * ButtonPictures from one folder. A step that finds nothing gives an empty string or no picture
 * instead of failing.
 */
#include "appearance/ButtonSets.h"

#include "core/appearance/SkinPaths.h"

#include <QFileInfo>
#include <QImageReader>

namespace appearance {

QString buttonSetFolder(const QString &dataPath, const QString &name)
{
    if (dataPath.isEmpty()) return QString();
    return findIgnoringCase(dataPath, {QStringLiteral("Skin"), QStringLiteral("Buttons"), name});
}

std::optional<QPixmap> loadButtonPicture(const QString &folder, const QString &file)
{
    if (folder.isEmpty()) return std::nullopt;
    const QString path = findIgnoringCase(folder, {file});
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt; // no FIFO or folder
    QImageReader reader(path);
    const QImage image = reader.read();
    // A file that exists but does not decode as a picture counts the same as a missing one.
    if (image.isNull()) return std::nullopt;
    return QPixmap::fromImage(image);
}

ButtonPictures loadButtonPictures(const QString &folder)
{
    ButtonPictures p;
    // With no folder, the default-constructed set comes back and no file is looked up.
    if (folder.isEmpty()) return p;
    auto load = [&](const char *file) {
        return loadButtonPicture(folder, QString::fromLatin1(file));
    };
    p.shrinkAll = load("shrinkall.gif");
    p.foldAll = load("foldall.gif");
    p.rss = load("rss.gif");
    p.lock = load("lock.gif");
    p.unlock = load("unlock.gif");
    p.dock = load("dock.gif");
    p.shrink = load("shrink.gif");
    p.folderOff = load("folderoff.gif");
    p.folderOn = load("folderon.gif");
    p.noteShow = load("noteshow.gif");
    p.noteHide = load("notehide.gif");
    p.fold = load("fold.gif");
    p.unfold = load("unfold.gif");
    return p;
}

} // namespace appearance
