#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace appearance {

inline constexpr char ThemeExtension[] = ".qft";      // below Skin
inline constexpr char ColorThemeExtension[] = ".qfc"; // below Skin/Colors

// The seven colours a colour theme keeps (all of the dialog's but the dock border), as Windows
// colour values.
struct ThemeColors {
    qint32 Background = 0;
    qint32 PictureBorder = 0;
    qint32 ContainerFor = 0;
    qint32 ContainerLabel = 0;
    qint32 ContainerTextBack = 0;
    qint32 ContainerTextFor = 0;
    qint32 Foreground = 0;
};

// A theme adds the wallpaper with its stretch flag and a button set.
struct ThemeExtras {
    QString Wallpaper;
    bool Stretch = false;
    QString Buttons;
};

// The file's text: the version line, the colours and, for a theme, the extras; CR LF line ends.
QByteArray writeThemeFile(const ThemeColors &colors, const std::optional<ThemeExtras> &extras);

// What a theme or colour theme file says. Every entry is optional: a key that is missing, or
// whose value does not convert, leaves the dialog's value as it was; a key given twice counts
// with its later value.
struct ThemeRead {
    bool versionKnown = false; // the first line was the version marker; nothing else is read
    std::optional<qint32> Background, PictureBorder, ContainerFor, ContainerLabel,
        ContainerTextBack, ContainerTextFor, Foreground;
    std::optional<QString> Wallpaper; // trimmed
    std::optional<bool> Stretch;      // with the wallpaper; a value not a number gives none
    std::optional<QString> Buttons;   // trimmed
};
ThemeRead readThemeFile(const QByteArray &bytes);

// A theme holds some twenty short lines: a file is read up to this size, as the data files are
// read up to theirs, and what lies beyond is left.
inline constexpr qint64 MaxThemeFileBytes = 64 * 1024;
// A theme or colour theme file's bytes, at most MaxThemeFileBytes ending at a whole line;
// nothing when it is no regular file or cannot be read.
std::optional<QByteArray> readThemeFileBytes(const QString &path);

// The names of the themes in a listing of file names: the part before the first "." of those
// ending in `extension` (ignoring case), lower-cased first.
QStringList themeNames(const QStringList &fileNames, const QString &extension);

} // namespace appearance
