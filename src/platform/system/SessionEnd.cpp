#include "platform/system/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sys {

namespace {

int endPipe[2] = {-1, -1};
volatile std::sig_atomic_t endSignalled = 0;
constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Only async-signal-safe calls here. The first signal starts the grace period; later ones
// (a logout sends SIGHUP and SIGTERM) do not stretch it.
extern "C" void onEndSignal(int)
{
    const int saved = errno;
    if (!endSignalled) {
        endSignalled = 1;
        alarm(SessionEnd::GraceSeconds);
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

void setFlags(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

} // namespace

SessionEnd::SessionEnd(QObject *parent) : QObject(parent)
{
    if (endPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, endPipe) != 0) {
            endPipe[0] = endPipe[1] = -1;
            return;
        }
        setFlags(endPipe[0]);
        setFlags(endPipe[1]);
    }
    m_notifier = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readPipe);

    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : endSignals)
        sigaction(s, &action, nullptr);

    // The session manager saves the session, at a logout or as a checkpoint: the program saves
    // and runs on; the end, if it comes, quits the application.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &) { emit saveRequested(); });
}

SessionEnd::~SessionEnd()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : endSignals)
        sigaction(s, &action, nullptr);
}

void SessionEnd::readPipe()
{
    char bytes[16];
    while (::read(endPipe[0], bytes, sizeof bytes) > 0) {
    }
    announce();
}

void SessionEnd::announce()
{
    if (m_announced) return;
    m_announced = true;
    emit endRequested();
}

} // namespace sys
