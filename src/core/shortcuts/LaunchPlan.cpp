#include "core/shortcuts/LaunchPlan.h"

#include "core/shortcuts/RelativePaths.h"
#include "core/ui/FileText.h"
#include "platform/system/core/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace shortcuts {

QString launchErrorText(int result)
{
    switch (result) {
    case 0:
    case 8:
        return QStringLiteral("Out of memory");
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Path/file access error");
    case 11:
        return QStringLiteral("The executable file is invalid or corrupt");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("This file type does not have a valid file association.");
    case 28:
        return QStringLiteral(
            "The file could not be opened due to time out. Please try again in a moment.");
    case 29:
        return QStringLiteral("The file could not be opened because the DDE transaction failed. "
                              "Please try again in a moment.");
    case 30:
        return QStringLiteral("The file could not be opened because the target application is "
                              "busy. Please try again in a moment.");
    case 31:
        return QStringLiteral("No application is associated with this file type.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    default:
        break;
    }
    if (result >= 1 && result <= 25)
        return QStringLiteral(
            "An error occurred occurred whilst trying to open or print the selected file.");
    return QString();
}

namespace {

// A program the system runs by itself: an ELF binary or a script with its interpreter line.
// Only regular files are opened (a FIFO would block the read).
bool looksLikeProgram(const QFileInfo &info)
{
    if (!info.isFile() || !info.isExecutable()) return false;
    const QByteArray head = readRegularFile(info.absoluteFilePath(), 4).value_or(QByteArray());
    return head == QByteArray("\x7f"
                              "ELF",
                              4) ||
           head.startsWith("#!");
}

// "scheme:" of two or more characters, so that a drive letter ("C:") is not taken for one.
bool hasScheme(const QString &s)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(s).hasMatch();
}

LaunchPlan refused(int error)
{
    LaunchPlan p;
    p.error = error;
    return p;
}

// A local target: a folder or document is opened by the desktop, a program is started with
// its arguments split from the parameters.
LaunchPlan planLocal(const QString &path, const QString &param, bool mayRun,
                     const std::function<TargetFacts(const QString &)> &probe)
{
    if (path.isEmpty()) return refused(ShellResult::FileNotFound);
    const TargetFacts facts = probe(path);
    if (!facts.exists)
        return refused(facts.folderExists ? ShellResult::FileNotFound : ShellResult::PathNotFound);
    if (!facts.readable && !(mayRun && facts.isProgram)) return refused(ShellResult::AccessDenied);
    LaunchPlan p;
    p.target = facts.resolved.isEmpty() ? path : facts.resolved;
    if (mayRun && facts.isProgram && !facts.isDir) {
        p.kind = LaunchKind::ExecProgram;
        p.arguments = QProcess::splitCommand(param);
        p.workingFolder = GetFolderPath(path);
        return p;
    }
    p.kind = LaunchKind::OpenLocalFile;
    return p;
}

// A web address: its scheme decides, except that a local file named by it is only opened,
// never run.
LaunchPlan planAddress(const QString &address,
                       const std::function<TargetFacts(const QString &)> &probe)
{
    if (address.trimmed().isEmpty()) return refused(ShellResult::FileNotFound);
    if (address.startsWith(QLatin1Char('/'))) return planLocal(address, QString(), false, probe);
    if (hasScheme(address)) {
        QUrl url(address);
        // "file://localhost/..." names this machine as "file:///..." does.
        if (url.isLocalFile() && url.host().compare(u"localhost", Qt::CaseInsensitive) == 0)
            url.setHost(QString());
        if (url.isLocalFile()) return planLocal(url.toLocalFile(), QString(), false, probe);
        if (!url.isValid()) return refused(ShellResult::FileNotFound);
        LaunchPlan p;
        p.kind = LaunchKind::OpenUrl;
        p.target = url.toString(QUrl::FullyEncoded);
        return p;
    }
    // Typed without a scheme ("www.example.org"): a web page.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || url.isLocalFile() || url.host().isEmpty())
        return refused(ShellResult::FileNotFound);
    LaunchPlan p;
    p.kind = LaunchKind::OpenUrl;
    p.target = url.toString(QUrl::FullyEncoded);
    return p;
}

} // namespace

LaunchPlan planLaunch(const LaunchRequest &r,
                      const std::function<TargetFacts(const QString &)> &probe)
{
    if (r.command == 1) {
        LaunchPlan p;
        p.kind = LaunchKind::RunCommandLine;
        p.target = QStringLiteral("/bin/sh");
        // "--": a command line that begins with "-" is the command, not an option of sh.
        p.arguments = {QStringLiteral("-c"), QStringLiteral("--"), r.param};
        return p;
    }
    const QString path =
        isAppDriveRelative(r.path) ? resolveAppDrivePath(r.path, r.appRoot) : r.path;
    if (r.linkType == 1) return planAddress(path, probe);
    if (hasScheme(path)) return planAddress(path, probe);
    return planLocal(path, r.param, true, probe);
}

TargetFacts probeTarget(const QString &path)
{
    TargetFacts f;
    if (path.isEmpty()) return f;
    QString absolute = path;
    if (!path.contains(QLatin1Char('/'))) {
        absolute = QStandardPaths::findExecutable(path);
        if (absolute.isEmpty()) {
            f.folderExists = true; // looked for where programs are
            return f;
        }
    } else if (!QDir::isAbsolutePath(path)) {
        return f;
    }
    const QFileInfo info(absolute);
    f.folderExists = QFileInfo(info.absolutePath()).isDir();
    f.exists = info.exists();
    if (!f.exists) return f;
    f.isDir = info.isDir();
    f.readable = info.isReadable();
    f.isProgram = looksLikeProgram(info);
    f.resolved = absolute;
    return f;
}

QString quoteArgument(const QString &argument)
{
    QString quoted = argument;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace shortcuts
