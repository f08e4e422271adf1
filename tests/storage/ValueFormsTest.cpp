/*
 * Tests the text forms of stored values: how integers and floats are printed, how text converts
 * back to flags, 16-bit and 32-bit integers and floats, how line breaks are trimmed, and how
 * single-line values are escaped. It also tests how LineReader splits bytes into lines and decodes
 * each line. Each table case is checked on its own, with the input streamed into the failure
 * message.
 */
#include "storage/ValueForms.h"
#include "storage/TextLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace storage;
using namespace Qt::StringLiterals;

// A number prints with a leading blank when not negative, a minus sign otherwise, and always a
// trailing blank.
TEST(PrintForm, IntegerAndLong)
{
    const struct {
        qint64 value;
        const char *printed;
    } cases[] = {{10, " 10 "},
                 {-1, "-1 "},
                 {0, " 0 "},
                 {32767, " 32767 "},
                 {-32768, "-32768 "},
                 {16777215, " 16777215 "},
                 {-2147483647 - 1, "-2147483648 "}};
    for (const auto &c : cases)
        EXPECT_EQ(printInteger(c.value), QByteArray(c.printed)) << c.value;
}

// Floats print without a leading zero before the point and with at most seven significant digits,
// so 12345678 prints as 12345680; negative zero, NaN and infinity all print as " 0 ".
TEST(PrintForm, Single)
{
    const struct {
        float value;
        const char *printed;
    } cases[] = {
        {0.5f, " .5 "},
        {-0.5f, "-.5 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {10.0f, " 10 "},
        {1200.0f, " 1200 "},
        {7560.5f, " 7560.5 "},
        {-100.0f, "-100 "},
        {0.1f, " .1 "},
        {0.25f, " .25 "},
        {2512.75f, " 2512.75 "},
        {1.0f / 3, " .3333333 "},
        {1234567.0f, " 1234567 "},
        {-1234567.0f, "-1234567 "},
        {9999999.0f, " 9999999 "},
        {-999999.5f, "-999999.5 "},
        {12345678.0f, " 12345680 "},
        {1e7f, " 10000000 "},
        {0.000123f, " .000123 "},
        {8.25f, " 8.25 "},
        {std::numeric_limits<float>::quiet_NaN(), " 0 "},
        {std::numeric_limits<float>::infinity(), " 0 "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printSingle(c.value), QByteArray(c.printed)) << c.value;
}

TEST(PrintForm, SingleReadsBackAsTheSameFloatWhenSevenDigitsSuffice)
{
    // For values that seven significant digits pin down, printing and reading back gives the
    // identical float.
    for (float v : {0.5f, 1.1f, 3.14159f, 13.71429f, -12.75f, 1e-3f, 65535.5f, 1.5e-6f})
        EXPECT_EQ(toSingle(QString::fromLatin1(printSingle(v))).value(), v) << v;
}

TEST(Conversion, Flags)
{
    const struct {
        const char *text;
        std::optional<bool> flag;
    } cases[] = {{"1", true},           {"0", false},         {"True", true},
                 {"False", false},      {"true", true},       {"FALSE", false},
                 {" 1 ", true},         {"-1", true},         {"2", true},
                 {".5", true},          {"0.0", false},       {"", std::nullopt},
                 {"yes", std::nullopt}, {"1x", std::nullopt}, {"OFF", std::nullopt}};
    // True and False match in any case; any number converts, and only zero is false, so "-1", "2"
    // and ".5" are true; empty text and other words give no value.
    for (const auto &c : cases)
        EXPECT_EQ(toFlag(QString::fromUtf8(c.text)), c.flag) << c.text;
}

TEST(Conversion, IntegerHalvesToEvenAndRange)
{
    const struct {
        const char *text;
        std::optional<qint16> value;
    } cases[] = {
        {" 10 ", 10},
        {"-1 ", -1},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {"0.5", 0},
        {"1,5", 2},
        {"2,5", 2},
        {"1e2", 100},
        {"32767", 32767},
        {"32767.4", 32767},
        {"32767.5", std::nullopt},
        {"-32768.5", -32768},
        {"-32769", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"x", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,234.5", std::nullopt},
        {"+7", 7},
        {"\t8\t", 8},
        {"1e999", std::nullopt},
        {"1e-999", 0},
    };
    // Fractions round half to even, and a comma counts as the decimal point. The range check comes
    // after rounding: "32767.5" rounds to 32768 and is refused, while "-32768.5" rounds to -32768
    // and is kept. A grouping comma, as in "1,234.5", is refused.
    for (const auto &c : cases)
        EXPECT_EQ(toInteger(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Conversion, LongAndSingle)
{
    EXPECT_EQ(toLong(u" 16777215 "), 16777215);
    EXPECT_EQ(toLong(u"-2147483648"), std::numeric_limits<qint32>::min());
    EXPECT_EQ(toLong(u"2147483647.5"), std::nullopt);
    // The same half-to-even rounding for 32-bit values: 100000.5 goes down to the even 100000 and
    // 100001.5 goes up to 100002; 2147483647.5 rounds past the top and is refused.
    EXPECT_EQ(toLong(u"100000.5"), 100000);
    EXPECT_EQ(toLong(u"100001.5"), 100002);
    EXPECT_EQ(toSingle(u" .5 "), 0.5f);
    EXPECT_EQ(toSingle(u"-.25"), -0.25f);
    EXPECT_EQ(toSingle(u"7560,5"), 7560.5f);
    EXPECT_EQ(toSingle(u"1E+07"), 1e7f);
    // Text beyond float range, the words nan and inf, and a 500-digit number give no value.
    EXPECT_EQ(toSingle(u"1e39"), std::nullopt);
    EXPECT_EQ(toSingle(u"nan"), std::nullopt);
    EXPECT_EQ(toSingle(u"inf"), std::nullopt);
    EXPECT_EQ(toSingle(QString(500, u'1')), std::nullopt);
}

TEST(TrimLineBreaks, TableOfThePart)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"  text  ", "text"},
        {"\r\n\r\ntext\r\n\r\n", "text"},
        {" \r\nline one\r\nline two\r\n ", "line one\r\nline two"},
        {"text \r\n", "text "}, // the blank before the removed break stays
        {"\n\rtext\n\r", "text"},
        {"\r\n  text", "  text"}, // blanks are trimmed once, before the breaks
        {"", ""},
        {"\r\n", ""},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
    };
    // Blanks are trimmed once at each end, then CR and LF in any order are removed from both ends;
    // breaks inside the text stay.
    for (const auto &c : cases)
        EXPECT_EQ(TrimLineBreaks(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TrimLineBreaks, AMillionBreaksIsOnePass)
{
    QString s;
    for (int i = 0; i < 1000000; ++i)
        s += u"\r\n"_s;
    // Two million line breaks around one character must reduce to that character, which a trim
    // that rescans the text for every break would make very slow.
    EXPECT_EQ(TrimLineBreaks(s + u"x"_s + s), u"x"_s);
}

TEST(Escaping, OnlyWhatWouldBreakTheLayoutIsEscaped)
{
    // A value without line breaks is written as it is, backslashes included; one with breaks gets
    // EscapeMark in front, breaks as \r or \n and backslashes doubled.
    EXPECT_EQ(escapeLine(u"C:\\plain path"_s), u"C:\\plain path"_s);
    EXPECT_EQ(escapeLine(u"two\nlines"_s), QString(EscapeMark) + u"two\\nlines"_s);
    EXPECT_EQ(escapeLine(u"a\\b\r\n"_s), QString(EscapeMark) + u"a\\\\b\\r\\n"_s);
    for (const QString &v : {u"two\nlines"_s, u"a\\b\r\nc\\n"_s, QString(EscapeMark) + u"x\\n"_s,
                             u"\\"_s, u""_s, u"[END Note]"_s})
        EXPECT_EQ(unescapeLine(escapeLine(v)), v) << v.toStdString();
    // Lines of the Windows program never begin with the mark: read as they are.
    EXPECT_EQ(unescapeLine(u"C:\\new\\readme.txt"_s), u"C:\\new\\readme.txt"_s);
}

TEST(LineReader, LineEndsAndEncodings)
{
    // CR LF, a lone LF and a lone CR each end a line, so "d\r\r\n" gives "d" and then an empty
    // line; each line picks its own decoding.
    LineReader in(QByteArray("a\r\nb\nc\rd\r\r\ne\xC3\xA9\r\nf\xE9\r\n\xEF\xBB\xBFg"));
    EXPECT_EQ(in.nextRaw(), u"a");
    EXPECT_EQ(in.nextRaw(), u"b");
    EXPECT_EQ(in.nextRaw(), u"c");
    EXPECT_EQ(in.nextRaw(), u"d");
    EXPECT_EQ(in.nextRaw(), u"");
    EXPECT_EQ(in.nextRaw(), u"e\u00e9");   // UTF-8
    EXPECT_EQ(in.nextRaw(), u"f\u00e9");   // not UTF-8: Windows-1252
    EXPECT_EQ(in.nextRaw(), u"\ufeffg"_s); // a BOM only counts at the start of a file
    EXPECT_TRUE(in.atEnd());
    // Reading past the end gives an empty line rather than failing.
    EXPECT_EQ(in.nextRaw(), u""); // past the end: empty
    LineReader bom(QByteArray("\xEF\xBB\xBF[1.05]\r\n"));
    EXPECT_EQ(bom.nextRaw(), u"[1.05]");
    EXPECT_TRUE(bom.atEnd());
}

TEST(LineReader, OverlongAndSurrogateBytesAreNotUtf8)
{
    // Overlong and surrogate sequences are refused as UTF-8, so the whole line falls back to
    // Windows-1252, one character per byte; a valid four-byte sequence decodes to one character
    // beyond 16 bits.
    EXPECT_EQ(decodeLine("\xC0\xAF", 2), QString::fromUtf16(u"\u00c0\u00af"));
    EXPECT_EQ(decodeLine("\xED\xA0\x80", 3), QString::fromUtf16(u"\u00ed\u00a0\u20ac"));
    EXPECT_EQ(decodeLine("\x93q\x94", 3), QString::fromUtf16(u"\u201cq\u201d"));
    EXPECT_EQ(decodeLine("\xF0\x9F\x98\x80", 4), QString::fromUtf16(u"\U0001F600"));
}
