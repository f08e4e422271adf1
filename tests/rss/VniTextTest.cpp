/*
 * Checks VNIToUnicode, which turns a digit typed after a letter into a mark on that letter and
 * leaves digits the letter cannot take. It also checks StripVietnameseMarks, which reduces marked
 * letters to their base letter in the same case. The last test runs every base letter with every
 * ordered pair of digits through both and requires the first character to come back as the base
 * letter.
 */
#include "rss/VniText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *in;
    const char *out;
};

TEST(VNIToUnicode, PutsTheMarkOfEachDigitOnTheLetterBeforeIt)
{
    // "a61" and "a16" give the same letter, so two digits can combine in either order, while in
    // "a11" the second digit stays. "a9" stays unchanged though "d9" converts. In "Panda51" both
    // digits follow the final letter, and the one it cannot take stays behind it. A digit with no
    // letter before it, as in "10a", is kept.
    const TextCase cases[] = {
        {"Nha4n Tie61ng Vie65t", "Nhãn Tiếng Việt"},
        {"d9", "đ"},
        {"D9", "Đ"},
        {"D9a6u", "Đâu"},
        {"a9", "a9"},
        {"a0", "a0"},
        {"A1", "Á"},
        {"Panda51", "Pandạ1"},
        {"a61", "ấ"},
        {"a16", "ấ"},
        {"a11", "á1"},
        {"a8", "ă"},
        {"A81", "Ắ"},
        {"a86", "ă6"},
        {"o7", "ơ"},
        {"U71", "Ứ"},
        {"e7", "e7"},
        {"y4 i5 I3", "ỹ ị Ỉ"},
        {"O62", "Ồ"},
        {"é6", "ế"},
        {"ê6", "ê6"},
        {"b1", "b1"},
        {"10a", "10a"},
        {"1a1", "1á"},
        {"Hello World", "Hello World"},
        {"", ""},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rss::VNIToUnicode(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(StripVietnameseMarks, GivesTheBaseLetterInTheSameCase)
{
    const TextCase cases[] = {
        {"Nhãn Tiếng Việt", "Nhan Tieng Viet"},
        {"Đâu đó", "Dau do"},
        {"ƯỚC MƠ", "UOC MO"},
        {"Ặ ặ Ỵ ỵ", "A a Y y"},
        {"ñ € 1 @~", "ñ € 1 @~"},
        {"", ""},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(rss::StripVietnameseMarks(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(StripVietnameseMarks, UndoesEveryMarkTheConversionPuts)
{
    const QString bases = QStringLiteral("aAeEiIoOuUyYdD");
    const QString digits = QStringLiteral("123456789");
    // 14 base letters times 81 digit pairs makes 1,134 conversions.
    for (const QChar base : bases) {
        for (const QChar first : digits) {
            for (const QChar second : digits) {
                const QString typed = QString(base) + first + second;
                const QString converted = rss::VNIToUnicode(typed);
                // Digits the letter did not take stay behind it; the letter loses its marks.
                EXPECT_EQ(rss::StripVietnameseMarks(converted).at(0), base) << typed.toStdString();
            }
        }
    }
}

} // namespace
