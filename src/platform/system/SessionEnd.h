#pragma once

#include <QObject>

class QSocketNotifier;

namespace sys {

// The end of the program asked from outside it: SIGTERM (a logout, a shutdown, kill), SIGHUP
// (the terminal or session went away) and SIGINT (Ctrl+C), announced once on the event loop as
// `endRequested`; and the session manager's request to save, as `saveRequested`. The signal
// handler only writes a byte to a pipe and arms an alarm, so that a program stuck in its
// shutdown still ends within `GraceSeconds`.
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
    // The session manager asks for the program's data to be saved now.
    void saveRequested();

private:
    void readPipe();
    void announce();
    QSocketNotifier *m_notifier = nullptr;
    bool m_announced = false;
};

} // namespace sys
