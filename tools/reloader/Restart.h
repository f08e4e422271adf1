#pragma once

#include <QString>
#include <chrono>
#include <optional>
#include <sys/types.h>

namespace reloader {

enum ExitCode { Restarted = 0, BadArguments = 1, StillRunning = 2, StartFailed = 3 };

struct Request {
    pid_t pid = 0;
    QString program;
};

// The running instance's pid and the program to start again; nullopt when either is unusable.
std::optional<Request> parseArguments(const QStringList &arguments);

// Alive means the process exists and has not yet ended; a zombie has ended already.
bool processAlive(pid_t pid);

// Polls until the process has ended; false when it still runs at the limit.
bool waitForExit(pid_t pid, std::chrono::milliseconds limit,
                 std::chrono::milliseconds interval = std::chrono::milliseconds(100));

// Waits for the instance, then starts the program detached in its own folder.
ExitCode run(const Request &request, std::chrono::milliseconds limit);

} // namespace reloader
