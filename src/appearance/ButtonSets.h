#pragma once

#include "workspace/ButtonPictures.h"

#include <QPixmap>
#include <QString>
#include <optional>

namespace appearance {

// The folder of set `name` below the data folder's button sets, found ignoring case; "" when
// there is none.
QString buttonSetFolder(const QString &dataPath, const QString &name);
// One image of a set's folder, found ignoring case; nothing when it cannot be read.
std::optional<QPixmap> loadButtonPicture(const QString &folder, const QString &file);
ButtonPictures loadButtonPictures(const QString &folder);

} // namespace appearance
