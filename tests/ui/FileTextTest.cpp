/*
 * Tests the text helpers FormatFileSize, GetFileName and GetFolderPath against tables of inputs
 * and exact expected strings.
 */
#include "core/ui/FileText.h"
#include "QStringPrinter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct SizeCase {
    double size;
    const char *text;
};

TEST(FormatFileSize, UnitsStepsAndDecimals)
{
    // Units step by 1024, so kb through tb are powers of two.
    const double kb = 1024, mb = kb * 1024, gb = mb * 1024, tb = gb * 1024;
    // Three significant digits are kept: 1 gives 1.00, 10 gives 10.0 and 100 gives 100. From 1000
    // on, the next unit is used, so 1000 bytes is 1000/1024 = 0.977, shown as 0.98 KB. Negative,
    // infinite and NaN sizes give empty text, and zero gives a bare 0. From 1000 TB on, the size
    // is written in powers of ten: 1024 TB is 1.126e15, shown as 1.13 x10^15 bytes.
    const SizeCase cases[] = {
        {0, "0"},
        {-1, ""},
        {-0.5, ""},
        {0.5, "0.50 Bytes"},
        {1, "1.00 Bytes"},
        {10, "10.0 Bytes"},
        {100, "100 Bytes"},
        {999, "999 Bytes"},
        {1000, "0.98 KB"},
        {1023, "1.00 KB"},
        {1152, "1.13 KB"}, // 1.125: an exact half rounds up, not to even
        {1536, "1.50 KB"},
        {10 * kb, "10.0 KB"},
        {999 * kb, "999 KB"},
        {mb, "1.00 MB"},
        {1.5 * gb, "1.50 GB"},
        {tb, "1.00 TB"},
        {999 * tb, "999 TB"},
        {1000 * tb, "1.10 x10^15 bytes"},
        {1024 * tb, "1.13 x10^15 bytes"},
        {std::pow(2.0, 62), "4.61 x10^18 bytes"},
        {INFINITY, ""},
        {NAN, ""},
    };
    for (const SizeCase &c : cases)
        EXPECT_EQ(FormatFileSize(c.size), QString::fromUtf8(c.text)) << "size " << c.size;
}

struct PathCase {
    const char *path;
    const char *expected;
};

TEST(GetFileName, LastPartAfterEitherSeparator)
{
    const PathCase cases[] = {
        {"/", "/"},
        {"C:\\", "C:\\"},
        {"C:/", "C:/"},
        {"/ab", "ab"}, // three characters but not a root
        {"a/b/page.html", "page.html"},
        {"C:\\dir\\file.txt", "file.txt"},
        {"C:file.txt", "file.txt"},
        {"file.txt", "file.txt"},
        {"/home/ann/notes.txt", "notes.txt"},
        {"/home/ann/Projects", "Projects"},
        {"C:\\dir/sub\\x.txt", "x.txt"},
        {"a\\b/c", "c"},
        {"http://example.com/feed/", ""},
        {"", ""},
    };
    for (const PathCase &c : cases)
        EXPECT_EQ(GetFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

TEST(GetFolderPath, UpToTheLastSlashAndNoneForWebAddresses)
{
    // Only / separates folders here, and the result keeps the trailing slash. Text with no slash
    // gives empty text, and so do web and mail addresses even though they contain slashes.
    const PathCase cases[] = {
        {"/home/ann/notes.txt", "/home/ann/"},
        {"/home/ann/", "/home/ann/"},
        {"/notes.txt", "/"},
        {"/", "/"},
        {"docs/a.txt", "docs/"},
        {"notes.txt", ""},
        {"", ""},
        {"C:file.txt", ""},
        {"C:\\dir\\file.txt", ""}, // a backslash is an ordinary character in Linux names
        {"http://example.com/a/page.html", ""},
        {"https://example.com/", ""},
        {"mailto:ann@example.com/x", ""},
    };
    for (const PathCase &c : cases)
        EXPECT_EQ(GetFolderPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.path;
}

} // namespace
