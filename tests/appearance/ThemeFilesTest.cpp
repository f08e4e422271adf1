/*
 * Tests the theme file helpers. writeThemeFile turns seven colour values, plus optional wallpaper,
 * stretch and button-set extras, into CRLF-separated text: a version line, then a bracketed key
 * line and a value line for each entry. readThemeFile parses that text back into optional fields
 * and leaves unset any field the text lacks or garbles. Further tests cover listing theme names
 * from file names and deciding which names count as plain names of a skin file.
 */
#include "core/appearance/ThemeFiles.h"
#include "core/appearance/SkinPaths.h"

#include <gtest/gtest.h>

namespace {

using appearance::ThemeColors;
using appearance::ThemeExtras;

ThemeColors sample()
{
    // Values go in aggregate order, and the expected text at the next check writes them in that
    // same order: Background, PictureBorder, ContainerFor, ContainerLabel, ContainerTextBack,
    // ContainerTextFor, Foreground.
    return ThemeColors{0x290700, 0x800000, 0x954815, 0xFFFFFF, 0xE1FDFF, 0, -1};
}

TEST(ThemeFiles, AColourThemeIsFifteenLinesAndATheme20)
{
    const QByteArray colours = appearance::writeThemeFile(sample(), std::nullopt);
    // Fifteen lines make up the text: the version line plus a key line and a value line for each
    // of the seven colours. Each value is written in decimal with a space on either side, but the
    // -1 has no leading space.
    EXPECT_EQ(colours, "[1.01]\r\n[Background]\r\n 2688768 \r\n[PictureBorder]\r\n 8388608 \r\n"
                       "[ContainerFor]\r\n 9783317 \r\n[ContainerLabel]\r\n 16777215 \r\n"
                       "[ContainerTextBack]\r\n 14810623 \r\n[ContainerTextFor]\r\n 0 \r\n"
                       "[Foreground]\r\n-1 \r\n");
    // The wallpaper path is passed with spaces around it, and the expected text below shows it
    // written trimmed.
    const QByteArray theme = appearance::writeThemeFile(
        sample(), ThemeExtras{QStringLiteral("  /data/Skin/Wallpaper/Blue.jpg "), true,
                              QStringLiteral("PLAIN WHITE ON BLUE")});
    EXPECT_TRUE(theme.startsWith(colours));
    // The extras add five lines: the Wallpaper key, the trimmed path, the stretch flag as 1, the
    // Buttons key and the set name. That gives 15 + 5 = 20 line ends.
    EXPECT_EQ(theme.mid(colours.size()), "[Wallpaper]\r\n/data/Skin/Wallpaper/Blue.jpg\r\n1\r\n"
                                         "[Buttons]\r\nPLAIN WHITE ON BLUE\r\n");
    EXPECT_EQ(theme.count("\r\n"), 20);
}

TEST(ThemeFiles, WhatIsWrittenReadsBackTheSame)
{
    const ThemeColors c = sample();
    // Here stretch is false, so the round trip must turn the written value back into false rather
    // than leave it unset.
    const auto r = appearance::readThemeFile(appearance::writeThemeFile(
        c, ThemeExtras{QStringLiteral("Blue.jpg"), false, QStringLiteral("Mine")}));
    EXPECT_TRUE(r.versionKnown);
    EXPECT_EQ(r.Background, c.Background);
    EXPECT_EQ(r.PictureBorder, c.PictureBorder);
    EXPECT_EQ(r.ContainerFor, c.ContainerFor);
    EXPECT_EQ(r.ContainerLabel, c.ContainerLabel);
    EXPECT_EQ(r.ContainerTextBack, c.ContainerTextBack);
    EXPECT_EQ(r.ContainerTextFor, c.ContainerTextFor);
    EXPECT_EQ(r.Foreground, c.Foreground);
    EXPECT_EQ(r.Wallpaper, "Blue.jpg");
    EXPECT_EQ(r.Stretch, false);
    EXPECT_EQ(r.Buttons, "Mine");
}

TEST(ThemeFiles, ReadingTakesOnlyWhatTheFileSays)
{
    // Each case pairs input text with the fields it should set; an empty brace means the field
    // must stay unset. A version other than 1.01 sets nothing. Keys match exactly, so a lower-case
    // key or one with a leading space is ignored. A value that is not a number leaves its field
    // unset, but reading goes on. A file that ends right after a key sets nothing for it.
    const struct {
        const char *name;
        QByteArray text;
        std::optional<qint32> background, foreground;
        std::optional<QString> wallpaper;
        std::optional<bool> stretch;
    } cases[] = {
        {"another version", "[1.05]\r\n[Background]\r\n 5 \r\n", {}, {}, {}, {}},
        {"only the foreground", "[1.01]\r\n[Foreground]\r\n 255 \r\n", {}, 255, {}, {}},
        {"later value wins", "[1.01]\n[Background]\n1\n[Background]\n 2 \n", 2, {}, {}, {}},
        {"not a number", "[1.01]\r\n[Background]\r\nblue\r\n[Foreground]\r\n7\r\n", {}, 7, {}, {}},
        {"keys are exact",
         "[1.01]\r\n[background]\r\n 5 \r\n [Foreground]\r\n 6 \r\n",
         {},
         {},
         {},
         {}},
        {"stray lines skipped", "[1.01]\r\nhello\r\n\r\n[Foreground]\r\n 6 \r\n", {}, 6, {}, {}},
        {"wallpaper trimmed",
         "[1.01]\r\n[Wallpaper]\r\n  a b.jpg  \r\n 1 \r\n",
         {},
         {},
         "a b.jpg",
         true},
        {"stretch not a number", "[1.01]\r\n[Wallpaper]\r\nx.jpg\r\nyes\r\n", {}, {}, "x.jpg", {}},
        {"cut off after a key", "[1.01]\r\n[Background]", {}, {}, {}, {}},
        {"empty file", "", {}, {}, {}, {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const auto r = appearance::readThemeFile(k.text);
        EXPECT_EQ(r.Background, k.background);
        EXPECT_EQ(r.Foreground, k.foreground);
        EXPECT_EQ(r.Wallpaper, k.wallpaper);
        EXPECT_EQ(r.Stretch, k.stretch);
        // No case text mentions PictureBorder or Buttons, so both must stay unset in every case.
        EXPECT_FALSE(r.PictureBorder);
        EXPECT_FALSE(r.Buttons);
    }
}

TEST(ThemeFiles, NamesAreTheTextBeforeTheFirstDot)
{
    const QStringList files{"Night.qft", "night.blue.qft", "Dawn.QFT", "notes.txt", "sea.qfc"};
    // Only names ending in the extension count, compared ignoring case, so "Dawn.QFT" is listed.
    // Each name becomes the lower-cased text before its first dot, so "night.blue.qft" also gives
    // "night". Duplicates are kept in file order.
    EXPECT_EQ(appearance::themeNames(files, ".qft"), QStringList({"night", "night", "dawn"}));
    EXPECT_EQ(appearance::themeNames(files, ".qfc"), QStringList({"sea"}));
}

// Names typed or read for themes and sets name an entry of their own folder, nothing else.
TEST(ThemeFiles, OnlyPlainNamesNameASkinFile)
{
    // "..x" is a plain file name and is accepted. Empty, ".", "..", anything holding a forward or
    // back slash, and a name with a tab are all refused.
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"Night", true}, {"night blue.qft", true}, {"..x", true},  {"", false},     {".", false},
        {"..", false},   {"../x", false},          {"a/b", false}, {"a\\b", false}, {"/etc", false},
        {"x\ty", false},
    };
    for (const auto &k : cases)
        EXPECT_EQ(appearance::isPlainSkinName(QString::fromLatin1(k.name)), k.plain) << k.name;
}

} // namespace
