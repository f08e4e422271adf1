#pragma once

#include "TwinFiles.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QWidget;

namespace startup {

// What the two plain-Qt twins share: reading a data folder into widgets where both make the
// same ones, and the small conversions of its values.

constexpr int TwinIconSide = 32;

int px(double twips);
// A colour as the data files keep it (0x00BBGGRR); fallback where it is none.
QColor windowsColor(const QString &value, QColor fallback);
// Fills w's background (and, with `base`, its views' and editors') with color.
void paintBackground(QWidget &w, QColor color, bool base = false);

// The key of a shortcut's icon: one per kind of file (its MIME type's icon name, "folder", or
// "text-html" for an address); empty for a file that does not exist. info is the file's.
QString iconKey(const QString &path, int type, QFileInfo &info);
// The icon of that key from the theme, else the style's file or folder icon.
QPixmap themeIcon(const QString &key, const QFileInfo &info);

void addPicture(const TwinRecord &r, QWidget &holder);
void addReminder(const TwinRecord &r, QWidget &holder);

// Sizes and paints the window from the settings file, which it returns; `base` as for
// paintBackground.
TwinFile setUpWindow(const QDir &folder, QWidget &window, bool base = false);
// Every container file in the order of its number, each added to its parent's frame (or the
// window) by `add`, which returns the container's frame.
void addContainers(const QDir &folder, QWidget &window,
                   const std::function<QWidget *(const TwinFile &, QWidget &)> &add);
// The headlines of a downloaded feed: its titles but the channel's.
QStringList headlineTitles(const QByteArray &feed);

} // namespace startup
