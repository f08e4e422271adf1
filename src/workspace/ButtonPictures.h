#pragma once

#include <QPixmap>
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

} // namespace appearance
