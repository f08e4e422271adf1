/*
 * Writes and reads theme files as a version line followed by bracketed keys, each with its value
 * lines below it. One table maps each colour key to its ThemeColors field for writing and its
 * ThemeRead field for reading, so both sides keep the same keys in the same order.
 * readThemeFileBytes caps what is read, and themeNames turns a file listing into theme names.
 */
#include "core/appearance/ThemeFiles.h"

#include "platform/system/core/RegularFile.h"
#include "storage/ValueForms.h"

#include <QList>

#include <algorithm>

namespace appearance {

namespace {
constexpr char kVersion[] = "[1.01]";

struct ColorKey {
    const char *key;
    qint32 ThemeColors::*value;
    std::optional<qint32> ThemeRead::*read;
};
// In the order they are written.
constexpr ColorKey kColorKeys[] = {
    {"[Background]", &ThemeColors::Background, &ThemeRead::Background},
    {"[PictureBorder]", &ThemeColors::PictureBorder, &ThemeRead::PictureBorder},
    {"[ContainerFor]", &ThemeColors::ContainerFor, &ThemeRead::ContainerFor},
    {"[ContainerLabel]", &ThemeColors::ContainerLabel, &ThemeRead::ContainerLabel},
    {"[ContainerTextBack]", &ThemeColors::ContainerTextBack, &ThemeRead::ContainerTextBack},
    {"[ContainerTextFor]", &ThemeColors::ContainerTextFor, &ThemeRead::ContainerTextFor},
    {"[Foreground]", &ThemeColors::Foreground, &ThemeRead::Foreground},
};

void line(QByteArray &out, const QByteArray &text)
{
    out += text;
    out += "\r\n";
}

// The file's lines without their ends: CR LF, a bare LF or a bare CR each end one.
QStringList splitLines(const QString &text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF is folded first, so it counts as one line end rather than two.
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // A final line end leaves one empty piece, which is dropped: "a\r\nb\r\n" gives "a" and "b".
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

QByteArray writeThemeFile(const ThemeColors &colors, const std::optional<ThemeExtras> &extras)
{
    QByteArray out;
    line(out, kVersion);
    for (const ColorKey &k : kColorKeys) {
        line(out, k.key);
        line(out, storage::printInteger(colors.*k.value));
    }
    if (extras) {
        line(out, "[Wallpaper]");
        line(out, storage::trimBlanks(extras->Wallpaper).toUtf8());
        line(out, extras->Stretch ? "1" : "0");
        line(out, "[Buttons]");
        line(out, extras->Buttons.toUtf8());
    }
    return out;
}

ThemeRead readThemeFile(const QByteArray &bytes)
{
    ThemeRead r;
    const QStringList lines = splitLines(QString::fromUtf8(bytes));
    if (lines.isEmpty() || lines[0] != QLatin1String(kVersion)) return r;
    r.versionKnown = true;
    // A key consumes the value lines right after it; any other line is skipped by itself.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &key = lines[i];
        // next moves i onto the value it returns, so the loop resumes after the consumed lines; on
        // the last line it returns nothing and leaves i where it is.
        const auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= lines.size()) return std::nullopt;
            return lines[++i];
        };
        bool matched = false;
        for (const ColorKey &k : kColorKeys) {
            if (key != QLatin1String(k.key)) continue;
            matched = true;
            // A value that does not convert is still consumed, so it is never taken for a key.
            if (const std::optional<QString> value = next())
                if (const std::optional<qint32> colour = storage::toLong(*value))
                    r.*k.read = *colour;
        }
        if (matched) continue;
        if (key == QLatin1String("[Wallpaper]")) {
            const std::optional<QString> path = next();
            // A key on the last line has no path, and the loop then ends.
            if (!path) continue;
            r.Wallpaper = storage::trimBlanks(*path);
            // Stretch is read only along with a path, from the line after it; any nonzero number
            // sets it.
            if (const std::optional<QString> stretch = next()) {
                const std::optional<double> n = storage::parseNumber(*stretch);
                if (n) r.Stretch = *n != 0;
            }
        } else if (key == QLatin1String("[Buttons]")) {
            if (const std::optional<QString> name = next()) r.Buttons = storage::trimBlanks(*name);
        }
    }
    return r;
}

QStringList themeNames(const QStringList &fileNames, const QString &extension)
{
    QStringList names;
    for (const QString &file : fileNames) {
        const QString lower = file.toLower();
        // Both sides are compared lower-cased: "Blue.Dark.QFT" with ".qft" gives "blue", the part
        // before the first dot.
        if (!lower.endsWith(extension.toLower()) || lower == u"." || lower == u"..") continue;
        names << lower.section(QLatin1Char('.'), 0, 0);
    }
    return names;
}

std::optional<QByteArray> readThemeFileBytes(const QString &path)
{
    // One byte beyond the limit is asked for, so a file exactly at the limit is kept whole and a
    // longer one is detected.
    std::optional<QByteArray> bytes = readRegularFile(path, MaxThemeFileBytes + 1);
    if (bytes && bytes->size() > MaxThemeFileBytes) {
        // Cut: the line the cut falls in is not read.
        bytes->truncate(MaxThemeFileBytes);
        const qsizetype end = std::max(bytes->lastIndexOf('\n'), bytes->lastIndexOf('\r'));
        // With no line end in the kept bytes, end is -1 and everything is dropped, leaving an
        // empty array.
        bytes->truncate(end + 1);
    }
    return bytes;
}

} // namespace appearance
