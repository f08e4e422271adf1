#pragma once

// What launching a shortcut does, decided apart from any window so that it can be checked as a
// table. Nothing from a shortcut is ever pasted into a shell string: a target is opened by the
// desktop, or a program is started with its arguments as a list; only a command shortcut's own
// command line runs through /bin/sh, as one argument.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace shortcuts {

// The shell's result numbers that the error texts are keyed by; 33 and above is success.
namespace ShellResult {
inline constexpr int Failed = 1; // our own: a program that exists could not be started
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int NoAssociation = 31;
inline constexpr int Started = 42;
} // namespace ShellResult

// The message for a shell result, "" for a success (33 and above).
QString launchErrorText(int result);

// What the disk says about a local target.
struct TargetFacts {
    bool exists = false;
    bool isDir = false;
    bool readable = false;
    bool isProgram = false;    // a regular executable file the system runs itself (ELF, "#!")
    bool folderExists = false; // the folder the target would lie in
    QString resolved;          // the path to use: absolute; a bare program name found on PATH
};
// Looks a target up on disk. A bare name (no "/") is looked for on PATH, as the shell finds
// programs; any other relative path names nothing.
TargetFacts probeTarget(const QString &path);

struct LaunchRequest {
    float linkType = 2;
    QString path; // LinkPath, perhaps in the "@" form
    QString param;
    qint16 command = 0;
    QString appRoot; // the program's drive: the mount root of its folder
};

enum class LaunchKind { Refused, OpenUrl, OpenLocalFile, ExecProgram, RunCommandLine };

struct LaunchPlan {
    LaunchKind kind = LaunchKind::Refused;
    QString target;        // the URL, the local path or the program
    QStringList arguments; // ExecProgram, RunCommandLine
    QString workingFolder; // "" is the program's own current folder
    int error = 0;         // Refused: the shell result to report

    bool operator==(const LaunchPlan &) const = default;
};

// The plan for a launch; probe is asked about local targets only.
LaunchPlan planLaunch(const LaunchRequest &request,
                      const std::function<TargetFacts(const QString &)> &probe);

// Text that QProcess::splitCommand reads back as exactly one argument (quotes tripled).
QString quoteArgument(const QString &argument);

} // namespace shortcuts
