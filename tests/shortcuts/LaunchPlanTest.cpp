/*
 * Checks planLaunch, which turns a shortcut's type, path, parameter and command flag into a
 * LaunchPlan. fakeDisk stands in for probeTarget, so each case states exactly which target,
 * argument list and working folder would reach the desktop, or which ShellResult refuses the
 * shortcut. linkType 1 is a web shortcut and 2 a file shortcut, and command 1 runs the parameter
 * as a command line. Further tests check quoteArgument against QProcess::splitCommand, the message
 * text for each result code, and probeTarget on a real temporary folder holding a script, a text
 * file and a FIFO.
 */
#include "core/shortcuts/LaunchPlan.h"

#include "shortcuts/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace shortcuts {
// Defined in namespace shortcuts so gtest finds it by argument-dependent lookup and prints failing
// plans field by field; the argument list goes to the global PrintTo overload.
void PrintTo(const LaunchPlan &p, std::ostream *os)
{
    *os << "kind " << int(p.kind) << " target \"" << p.target.toStdString() << "\" args ";
    ::PrintTo(p.arguments, os);
    *os << " folder \"" << p.workingFolder.toStdString() << "\" error " << p.error;
}
} // namespace shortcuts

using namespace shortcuts;

namespace {

// A disk of a few targets, as probeTarget would describe them.
TargetFacts fakeDisk(const QString &path)
{
    // The three flags fill TargetFacts' isDir, readable and isProgram.
    struct Entry {
        bool dir, readable, program;
    };
    static const QHash<QString, Entry> disk = {
        {"/opt/My Tools/run;rm -rf $(id).sh", {false, true, true}},
        {"/opt/tools/-x", {false, true, true}},
        {"/docs/-report \"final\".txt", {false, true, false}},
        {"/docs", {true, true, false}},
        {"/secret/plans.txt", {false, false, false}},
        {"/usr/bin/prog", {false, true, true}},
        {"/media/E/Tools/x.exe", {false, true, true}},
        {"/home/u/page.html", {false, true, false}},
    };
    TargetFacts f;
    QString absolute = path;
    // A path without '/' is a bare name. Only "prog" is found, as /usr/bin/prog, as if on the
    // PATH; any other bare name is missing with folderExists true, so "-rf" is refused as
    // FileNotFound rather than PathNotFound.
    if (!path.contains('/')) {
        if (path != "prog") {
            f.folderExists = true;
            return f;
        }
        absolute = "/usr/bin/prog";
    }
    // Paths under these prefixes have an existing folder, so "/docs/missing.txt" gives
    // FileNotFound while "/nowhere/x" gives PathNotFound.
    f.folderExists = absolute.startsWith("/docs/") || absolute.startsWith("/opt/") ||
                     absolute.startsWith("/usr/bin/");
    const auto it = disk.constFind(absolute);
    // Paths not in the table are reported missing, with only folderExists possibly set.
    if (it == disk.constEnd()) return f;
    f.exists = true;
    f.isDir = it->dir;
    f.readable = it->readable;
    f.isProgram = it->program;
    // resolved carries the absolute path, which is why plain "prog" plans as /usr/bin/prog.
    f.resolved = absolute;
    return f;
}

// appRoot is fixed at /media/E, where "@/Tools/x.exe" resolves to the table's
// /media/E/Tools/x.exe.
LaunchPlan plan(float type, const QString &path, const QString &param = {}, qint16 command = 0)
{
    LaunchRequest r;
    r.linkType = type;
    r.path = path;
    r.param = param;
    r.command = command;
    r.appRoot = "/media/E";
    return planLaunch(r, fakeDisk);
}

LaunchPlan expected(LaunchKind kind, const QString &target, const QStringList &args = {},
                    const QString &folder = {})
{
    LaunchPlan p;
    p.kind = kind;
    p.target = target;
    p.arguments = args;
    p.workingFolder = folder;
    return p;
}

// A refused plan carries only the error code; every other field keeps its default.
LaunchPlan refusal(int error)
{
    LaunchPlan p;
    p.error = error;
    return p;
}

} // namespace

// Whatever a path or a parameter holds, it reaches the program as data: programs get argument
// lists, only a command shortcut's own command line meets the shell, as one argument.
TEST(LaunchPlan, TargetsAndParametersNeverBecomeShellText)
{
    using K = LaunchKind;
    // Every row is planned while the array is built, and the loop below only compares the results.
    const struct Case {
        const char *what;
        LaunchPlan got, want;
    } cases[] = {
        {"program with shell characters in its path, parameters split as arguments",
         plan(2, "/opt/My Tools/run;rm -rf $(id).sh", R"(-rf "a b" $(id);x '$HOME')"),
         expected(K::ExecProgram, "/opt/My Tools/run;rm -rf $(id).sh",
                  {"-rf", "a b", "$(id);x", "'$HOME'"}, "/opt/My Tools/")},
        {"program whose name begins with -", plan(2, "/opt/tools/-x", "--help"),
         expected(K::ExecProgram, "/opt/tools/-x", {"--help"}, "/opt/tools/")},
        {"document with quotes and a leading -", plan(2, "/docs/-report \"final\".txt", "-p"),
         expected(K::OpenLocalFile, "/docs/-report \"final\".txt")},
        {"folder", plan(2, "/docs", "ignored"), expected(K::OpenLocalFile, "/docs")},
        {"program found on the PATH starts in the current folder", plan(2, "prog", "a"),
         expected(K::ExecProgram, "/usr/bin/prog", {"a"}, "")},
        {"command line through sh as one argument",
         plan(2, "/docs/old target.txt", R"(echo "$HOME"; ls -x | wc)", 1),
         expected(K::RunCommandLine, "/bin/sh", {"-c", "--", R"(echo "$HOME"; ls -x | wc)"})},
        {"command line that begins with -", plan(2, "", "-x", 1),
         expected(K::RunCommandLine, "/bin/sh", {"-c", "--", "-x"})},
        {"web address", plan(1, "https://example.org/a b?q=$(x)&r=;"),
         expected(K::OpenUrl, "https://example.org/a%20b?q=$(x)&r=;")},
        {"web address typed without scheme", plan(1, "www.example.org"),
         expected(K::OpenUrl, "http://www.example.org")},
        {"web shortcut holding a local page", plan(1, "/home/u/page.html"),
         expected(K::OpenLocalFile, "/home/u/page.html")},
        {"web shortcut holding a program: opened, never run", plan(1, "/usr/bin/prog", "-rf"),
         expected(K::OpenLocalFile, "/usr/bin/prog")},
        {"web shortcut with a file: URL of a program", plan(1, "file:///usr/bin/prog"),
         expected(K::OpenLocalFile, "/usr/bin/prog")},
        {"file: URL naming this machine", plan(1, "file://localhost/docs"),
         expected(K::OpenLocalFile, "/docs")},
        {"file: URL naming this machine in capitals, encoded",
         plan(2, "file://LOCALHOST/docs/-report%20%22final%22.txt"),
         expected(K::OpenLocalFile, "/docs/-report \"final\".txt")},
        {"file: URL of another machine", plan(1, "file://server/docs"),
         refusal(ShellResult::PathNotFound)},
        {"file shortcut holding a web address", plan(2, "https://example.org/"),
         expected(K::OpenUrl, "https://example.org/")},
        {"relative path on the program's drive", plan(2, "@/Tools/x.exe", "-v"),
         expected(K::ExecProgram, "/media/E/Tools/x.exe", {"-v"}, "/media/E/Tools/")},
        {"missing file", plan(2, "/docs/missing.txt"), refusal(ShellResult::FileNotFound)},
        {"missing folder", plan(2, "/nowhere/x"), refusal(ShellResult::PathNotFound)},
        {"unreadable file", plan(2, "/secret/plans.txt"), refusal(ShellResult::AccessDenied)},
        {"a name that is an option, not a program", plan(2, "-rf"),
         refusal(ShellResult::FileNotFound)},
        {"Windows path", plan(2, R"(C:\Windows\notepad.exe)"), refusal(ShellResult::FileNotFound)},
        {"relative path", plan(2, "docs/x.txt"), refusal(ShellResult::PathNotFound)},
        {"empty target", plan(2, ""), refusal(ShellResult::FileNotFound)},
        {"empty address", plan(1, "  "), refusal(ShellResult::FileNotFound)},
    };
    // LaunchPlan's operator== compares whole plans; the row label tells which case failed.
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(LaunchPlan, AQuotedArgumentReadsBackAsItself)
{
    // Each string must survive quoteArgument followed by QProcess::splitCommand unchanged. The
    // strings cover spaces, quotes, backslashes, shell syntax, a leading '-' and runs of quotes.
    for (const char *s : {"/tmp/a b.txt", R"(/tmp/"quoted" name)", "/tmp/x;rm -rf ~", "$(id)",
                          "-rf", R"(\"\\)", "a\"\"\"b"})
        EXPECT_EQ(QProcess::splitCommand(quoteArgument(s)), QStringList{s}) << s;
}

TEST(LaunchPlan, ErrorTextsByShellResult)
{
    // Codes 0 and 8 share one text, 1 and 25 share the generic text, and codes with no text, such
    // as 33 and 42, give an empty string.
    const std::pair<int, const char *> table[] = {
        {0, "Out of memory"},
        {8, "Out of memory"},
        {2, "File not found"},
        {3, "Path not found"},
        {5, "Path/file access error"},
        {11, "The executable file is invalid or corrupt"},
        {26, "A sharing violation occurred."},
        {27, "This file type does not have a valid file association."},
        {28, "The file could not be opened due to time out. Please try again in a moment."},
        {29, "The file could not be opened because the DDE transaction failed. Please try again "
             "in a moment."},
        {30, "The file could not be opened because the target application is busy. Please try "
             "again in a moment."},
        {31, "No application is associated with this file type."},
        {32, "The specified dynamic-link library was not found."},
        {1, "An error occurred occurred whilst trying to open or print the selected file."},
        {25, "An error occurred occurred whilst trying to open or print the selected file."},
        {33, ""},
        {42, ""},
    };
    for (const auto &[result, text] : table)
        EXPECT_EQ(launchErrorText(result), QString::fromUtf8(text)) << result;
}

// The facts come from the disk: a program is an executable the system runs itself, and a
// FIFO is never opened (the read would block).
TEST(LaunchPlan, ProbeTellsProgramsDocumentsAndFoldersApart)
{
    QTemporaryDir dir;
    // Writes the bytes, closes the file, and then adds owner-execute when asked, so each file's
    // permissions are set after its contents are written.
    auto file = [&](const QString &name, const QByteArray &bytes, bool executable) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    };
    const QString script = file("run me.sh", "#!/bin/sh\necho hi\n", true);
    // An executable bit alone does not make a program: probeTarget reports isProgram false for
    // this text file.
    const QString text = file("notes.txt", "just text", true); // executable bit, no program
    const QString fifo = dir.filePath("pipe");
    // mkfifo returns 0 on success. The probe must report the FIFO as existing without opening it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const TargetFacts s = probeTarget(script);
    EXPECT_TRUE(s.exists && s.isProgram && s.readable);
    EXPECT_EQ(s.resolved, script);
    EXPECT_FALSE(probeTarget(text).isProgram);
    const TargetFacts p = probeTarget(fifo);
    EXPECT_TRUE(p.exists);
    EXPECT_FALSE(p.isProgram);
    EXPECT_TRUE(probeTarget(dir.path()).isDir);
    // Both the file and its folder are missing, so folderExists is false; the next line probes
    // "gone" itself, whose parent exists.
    const TargetFacts missing = probeTarget(dir.filePath("gone/x"));
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.folderExists);
    EXPECT_TRUE(probeTarget(dir.filePath("gone")).folderExists);
    const TargetFacts sh = probeTarget("sh");
    EXPECT_TRUE(sh.exists && sh.isProgram) << "a bare name is looked for on the PATH";
    EXPECT_TRUE(QDir::isAbsolutePath(sh.resolved));
    // A name that looks like an option, and a relative path, are both reported missing.
    EXPECT_FALSE(probeTarget("-rf").exists);
    EXPECT_FALSE(probeTarget("relative/x").exists);
}
