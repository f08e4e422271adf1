#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

namespace appearance {

// The pictures of one button set. An entry whose file is missing or unreadable stays empty:
// its buttons keep the picture they have.
struct ButtonPictures {
    // the workspace's title bar
    std::optional<QPixmap> shrinkAll, foldAll, rss, lock, unlock, dock;
    // every container's title bar
    std::optional<QPixmap> shrink, folderOff, folderOn, noteShow, noteHide, fold, unfold;
};

// The folder of set `name` below the data folder's button sets, found ignoring case; "" when
// there is none.
QString buttonSetFolder(const QString &dataPath, const QString &name);
// One image of a set's folder, found ignoring case; nothing when it cannot be read.
std::optional<QPixmap> loadButtonPicture(const QString &folder, const QString &file);
ButtonPictures loadButtonPictures(const QString &folder);

} // namespace appearance
