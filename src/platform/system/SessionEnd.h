#pragma once

#include <QObject>

class QSocketNotifier;

namespace sys {

// The end of the program asked from outside it: SIGTERM (a logout, a shutdown, kill), SIGHUP
// (the terminal or session went away), SIGINT (Ctrl+C), and the session manager's end of the
// session. Each is announced once on the event loop as `endRequested`. The signal handler only
// writes a byte to a pipe and arms an alarm, so that a program stuck in its shutdown still
// ends within `GraceSeconds`.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned GraceSeconds = 15;

    explicit SessionEnd(QObject *parent = nullptr);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd &) = delete;
    SessionEnd &operator=(const SessionEnd &) = delete;

    // The handlers are installed (a pipe could be made).
    bool watching() const { return m_notifier != nullptr; }

signals:
    void endRequested();

private:
    void readPipe();
    void announce();
    QSocketNotifier *m_notifier = nullptr;
    bool m_announced = false;
};

} // namespace sys
