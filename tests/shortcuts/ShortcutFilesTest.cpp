/*
 * Tests the shortcut-file readers. shortcutFileKind sorts a path by its ending, GetShortcutTarget
 * reads a target from a file on disk, and readShellLinkLocalPath parses the raw bytes of a shell
 * link. Fixture files come from the "shortcuts" folder of the directory named by
 * QUILLFERN_TEST_DATA.
 */
#include "core/shortcuts/ShortcutFiles.h"

#include "shortcuts/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace shortcuts;

namespace {
QString fixture(const QString &name)
{
    // If QUILLFERN_TEST_DATA is unset, QDir of an empty string is the current directory, so
    // fixtures are looked up there.
    return QDir(qEnvironmentVariable("QUILLFERN_TEST_DATA")).filePath("shortcuts/" + name);
}
} // namespace

TEST(ShortcutFiles, KindIsTheNameEndingWithItsDot)
{
    // The rows show that case is ignored ("News.URL", "a.Url") and the dot is required:
    // "/usr/bin/curl" ends in "url" yet is None. The suffix must also come last, so "x.lnk.txt" is
    // None, while a bare ".url" still counts.
    const std::pair<const char *, ShortcutFileKind> table[] = {
        {"/home/u/Desktop/Editor.lnk", ShortcutFileKind::ShellLink},
        {"/home/u/News.URL", ShortcutFileKind::InternetShortcut},
        {"/home/u/a.Url", ShortcutFileKind::InternetShortcut},
        {"/usr/bin/curl", ShortcutFileKind::None}, // ends in "url" without the dot
        {"/home/u/kiln", ShortcutFileKind::None},
        {"/home/u/x.lnk.txt", ShortcutFileKind::None},
        {".url", ShortcutFileKind::InternetShortcut},
        {"", ShortcutFileKind::None},
    };
    for (const auto &[path, kind] : table)
        EXPECT_EQ(shortcutFileKind(path), kind) << path;
}

// Good, truncated and hostile files: a good one gives its target, any other nothing.
TEST(ShortcutFiles, TargetsOfFixtureFiles)
{
    // An empty expected string means the file must yield no target at all.
    const std::pair<const char *, const char16_t *> table[] = {
        {"Editor.lnk", uR"(C:\Windows\notepad.exe)"},
        {"Report.lnk", uR"(C:\Data\report 2024.doc)"},
        {"Notes.lnk", u"C:\\Users\\Zo\u00eb\\Notes \u2713.txt"},
        {"NoLinkInfo.lnk", u""},
        {"Truncated.lnk", u""},
        {"EmptyFile.lnk", u""},
        {"IdListPastEnd.lnk", u""},
        {"LinkInfoPastEnd.lnk", u""},
        {"BaseOffsetOutside.lnk", u""},
        {"BaseOffsetInHeader.lnk", u""},
        {"Unterminated.lnk", u""},
        {"WrongClass.lnk", u""},
        {"ControlChars.lnk", u""},
        {"SuffixInsideBase.lnk", u""},
        {"UnicodeSuffixInsideBase.lnk", u""},
        {"SuffixAtBaseEnd.lnk", uR"(C:\Data\reports\2024)"},
        {"News.URL", u"https://news.example.org/today"},
        {"Sections.url", u"https://right.example.org/a b"},
        {"LocalFile.url", u"file:///usr/share/doc"},
        {"Latin1.url", u"https://example.org/caf\u00e9"},
        {"NoSection.url", u""},
        {"NoAddress.url", u""},
        {"TruncatedKey.url", u""},
        {"Controls.url", u""},
        {"Missing.lnk", u""},
    };
    for (const auto &[name, target] : table) {
        const QString got = GetShortcutTarget(fixture(name));
        EXPECT_EQ(got, QString::fromUtf16(target)) << name;
        // The fuzz target's rule: never more characters than the file has bytes.
        EXPECT_LE(got.size(), QFileInfo(fixture(name)).size()) << name;
    }
}

TEST(ShortcutFiles, EveryCutOfAGoodLinkReadsAsNothingOrItsTarget)
{
    QFile f(fixture("Notes.lnk"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    const QString target = readShellLinkLocalPath(good);
    ASSERT_FALSE(target.isEmpty());
    // Every prefix length from 0 up to one byte short is tried, so a cut may give nothing or the
    // whole target, never a partial path.
    for (qsizetype n = 0; n < good.size(); ++n) {
        const QString got = readShellLinkLocalPath(good.left(n));
        EXPECT_TRUE(got.isEmpty() || got == target) << n;
    }
}

TEST(ShortcutFiles, OnlyRegularFilesAreRead)
{
    // QTemporaryDir deletes the directory, with the FIFO inside it, when it goes out of scope.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.url");
    // The ".url" name makes the FIFO pass the check by name alone, so only a file-type check keeps
    // it from being read.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(GetShortcutTarget(fifo), "") << "a FIFO would block the read";
    // Nothing is created at this path, so it names no file on disk.
    EXPECT_EQ(GetShortcutTarget(dir.path() + "/folder.lnk"), "");
}
