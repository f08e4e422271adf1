/*
 * Restarts a program once a given process has ended. parseArguments turns a pid and a program path
 * into a Request, and run waits through waitForExit, which polls processAlive, before starting the
 * program detached in its own folder. A process counts as ended when it is gone or is a zombie.
 */
#include "Restart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <limits>

namespace reloader {

std::optional<Request> parseArguments(const QStringList &arguments)
{
    if (arguments.size() != 2) return std::nullopt;
    bool ok = false;
    const qlonglong pid = arguments[0].toLongLong(&ok);
    // Pid 0 and negative pids are refused because kill would treat them as process groups; the
    // upper bound keeps the cast to pid_t exact.
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
    const QFileInfo program(arguments[1]);
    if (!program.isFile() || !program.isExecutable()) return std::nullopt;
    return Request{static_cast<pid_t>(pid), program.absoluteFilePath()};
}

namespace {
// The state letter of /proc/<pid>/stat, after the parenthesised name (which may hold spaces).
char procState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // lastIndexOf is used because the name may itself hold ')'; in "42 (a) b) S 1" the state
    // letter sits two past the last one, giving S. An unreadable or too-short line gives 0.
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}
} // namespace

bool processAlive(pid_t pid)
{
    // EPERM: the process exists but belongs to someone else.
    if (::kill(pid, 0) != 0 && errno != EPERM) return false;
    const char state = procState(pid);
    // A 0 from procState, as when /proc is unreadable, counts as alive.
    return state != 'Z' && state != 'X';
}

bool waitForExit(pid_t pid, std::chrono::milliseconds limit, std::chrono::milliseconds interval)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (processAlive(pid)) {
        // Time is checked only between sleeps, so giving up can come up to one interval after the
        // limit.
        if (elapsed.elapsed() >= limit.count()) return false;
        QThread::msleep(static_cast<unsigned long>(interval.count()));
    }
    return true;
}

ExitCode run(const Request &request, std::chrono::milliseconds limit)
{
    if (!waitForExit(request.pid, limit)) return StillRunning;
    const QString folder = QFileInfo(request.program).absolutePath();
    return QProcess::startDetached(request.program, {}, folder) ? Restarted : StartFailed;
}

} // namespace reloader
