// Another program that takes a name at the worst moment for a copy: it holds a lease on a
// file, and when some program opens that file, it first makes another path its own (a file
// holding "theirs") and only then lets the open go on.
//
//   file_claimer WATCHED CLAIMED
//
// Says "ready" once it holds the lease and "claimed" after; "no-lease" when the file system
// gives none.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 3) return 2;
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 2;
    // The lease's break arrives as SIGIO, taken here rather than by a handler.
    sigset_t io;
    sigemptyset(&io);
    sigaddset(&io, SIGIO);
    sigprocmask(SIG_BLOCK, &io, nullptr);
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        std::printf("no-lease %d\n", errno);
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const timespec wait{30, 0};
    if (sigtimedwait(&io, nullptr, &wait) != SIGIO) return 4;
    const int claimed = ::open(argv[2], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (claimed >= 0) {
        if (::write(claimed, "theirs", 6) != 6) return 5;
        ::close(claimed);
    }
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    std::printf(claimed >= 0 ? "claimed\n" : "not-claimed\n");
    return 0;
}
